#include "game/levels/vortane_installer.h"

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/meta/currencies.h"

namespace Kestrova::Vortane::Levels {
namespace {

class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) { type.Inject(&Initializer::moneyFactory); }

    void Prepare() override { Meta::RegisterCurrencies(*moneyFactory); }

private:
    Engine::Injected<Services::MoneyFactory> moneyFactory;
};

}  // namespace

std::unique_ptr<Framework::IModuleInitializer> VortaneInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

}  // namespace Kestrova::Vortane::Levels
