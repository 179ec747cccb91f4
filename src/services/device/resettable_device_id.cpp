/*
 * Loads or draws the player id and hands it to its users. The module's initializer calls
 * CreateOrLoad in its prepare step; that reads the stored settings, replaces an unusable id and
 * sets the result on ResettableDeviceId, from which the indicator reads it. GetValue takes the
 * same path when it is asked earlier.
 */
#include "services/device/resettable_device_id.h"

#include <array>
#include <random>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

namespace Kestrova::Vortane::Services {
namespace {

class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) { type.Inject(&Initializer::creator); }

    void Prepare() override { creator->CreateOrLoad(); }

private:
    Engine::Injected<IDeviceIdCreator> creator;
};

// Blanks are trimmed only for the emptiness test; the "!" must be the very first character, so
// "!ab" is replaced and " !ab" is kept.
bool NeedsNewId(std::string_view stored) {
    return Engine::Trim(stored).empty() || stored.starts_with('!');
}

}  // namespace

// The creator returns nothing and writes through its own injected ResettableDeviceId, so the value
// is filled here only if that is this same object. The reference returned follows later SetValue
// calls.
const std::string& ResettableDeviceId::GetValue() {
    if (value.empty()) {
        deviceIdCreator->CreateOrLoad();
    }
    return value;
}

std::string DeviceIdCreator::NewId() {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // 32 digits and one dash.
    id.reserve(33);
    for (int i = 0; i < 32; ++i) {
        if (i == 2) {
            id.push_back('-');
        }
        int value = digit(device);
        // A random GUID: its version digit is 4 and its variant digit one of 8, 9, a and b.
        if (i == 12) {
            value = 4;
        } else if (i == 16) {
            // Keeps the low two random bits above a base of 8: a draw of 13 gives 8 + 1 = 9, and
            // 15 gives 8 + 3 = 11, written "b".
            value = 8 + value % 4;
        }
        id.push_back(digits[static_cast<std::size_t>(value)]);
    }
    return id;
}

void DeviceIdCreator::CreateOrLoad() {
    Engine::StoredSettings& settings = Engine::Application::Current().GetSettings();
    std::string id = settings.GetString(ResettableDeviceId::storedKey);
    if (NeedsNewId(id)) {
        id = NewId();
        settings.SetString(ResettableDeviceId::storedKey, id);
        // Flushed at once, so that the next start finds the same id instead of drawing another.
        settings.Save();
    }
    deviceId->SetValue(id);
    Engine::Log::Info("Resettable device id is {0}", id);
}

void DeviceIdIndicator::Start() {
    if (auto* label = GetComponent<Engine::Text>()) {
        label->SetText(prefix + deviceId->GetValue());
    }
}

std::unique_ptr<Framework::IModuleInitializer> DeviceIdentificationInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

void DeviceIdentificationInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<ResettableDeviceId>();
    container.Bind<DeviceIdCreator, IDeviceIdCreator>();
}

void AddDeviceTypes(Engine::TypeRegistry& registry) {
    registry.Add<DeviceIdIndicator>();
}

}  // namespace Kestrova::Vortane::Services
