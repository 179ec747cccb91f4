#pragma once

#include <string>
#include <vector>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/crystal_pickables.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"
#include "services/configuration/configurable.h"

namespace Kestrova::Vortane::Game {

/// One entry of "crystal_pickables": the crystal that a level drops.
struct CrystalPickableConfig {
    static void Describe(Engine::TypeBuilder<CrystalPickableConfig>& type) {
        type.Field("LevelId", &CrystalPickableConfig::LevelId).Field("CrystalId", &CrystalPickableConfig::CrystalId);
    }

    std::string LevelId;
    /// A crystal currency, which is also the catalogue key of its drop.
    std::string CrystalId;
};

/// The game's own configuration values. An entry of "crystal_pickables" without a level, or whose crystal is no
/// crystal currency (a path, say), is logged by its place and field and left out.
class VortaneConfig final : public Services::IPostProcessable {
public:
    static constexpr std::string_view CrystalPickablesKey = "crystal_pickables";

    static void DescribeConfig(Services::ConfigurableBuilder<VortaneConfig>& type);
    void PostProcess() override;

    std::vector<CrystalPickableConfig> CrystalPickableConfigs;
};

class CrystalPickableProvider final : public ICrystalPickableProvider {
public:
    static void Describe(Engine::TypeBuilder<CrystalPickableProvider>& type) {
        type.Inject(&CrystalPickableProvider::config)
            .Inject(&CrystalPickableProvider::levelConfigs)
            .Inject(&CrystalPickableProvider::levelProvider);
    }

    const std::string& GetCrystalIdFor(std::string_view levelId) const override;
    bool HasCrystalOn(std::string_view levelId) const override;
    bool HasCrystalOnCurrentLevel() const override;
    const std::string& GetCurrentCrystalId() const override;
    bool TryGetLevelFor(std::string_view crystalId, int& level) const override;

    const std::vector<CrystalPickableConfig>& GetConfigs() const { return config->CrystalPickableConfigs; }

private:
    /// Empty when the level being played has no configuration.
    std::string_view CurrentLevelId() const;

    Engine::Injected<VortaneConfig> config;
    Engine::Injected<LevelBasedConfigs> levelConfigs;
    Engine::Injected<ILevelProvider> levelProvider;
};

}  // namespace Kestrova::Vortane::Game
