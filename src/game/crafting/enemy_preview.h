#pragma once

#include <string>
#include <string_view>

#include "engine/scene/asset.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/field_markers.h"

namespace Kestrova::Vortane::Game {

class ILevelProvider;
class LevelBasedConfigs;

/// Which enemy stands at the desk for the weapon preview: one kind on the early levels, another from a position in
/// the level configuration list on. "Settings/Crafting/CraftingEnemySettings".
class CraftingEnemySettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<CraftingEnemySettings>& type) {
        type.Field("worldOneEnemy", &CraftingEnemySettings::worldOneEnemy)
            .Mark(EnemyTypeAttribute())
            .Field("worldTwoEnemy", &CraftingEnemySettings::worldTwoEnemy)
            .Mark(EnemyTypeAttribute())
            .Field("worldTwoLevel", &CraftingEnemySettings::worldTwoLevel);
    }

    /// Refuses an empty enemy id.
    void CheckRead(const Engine::DataNode& node) const override;

    std::string worldOneEnemy;
    std::string worldTwoEnemy;
    /// The position, from 1, in the merged level configuration list from which worldTwoEnemy stands.
    int worldTwoLevel = 0;
};

class IEnemyPreviewProvider {
public:
    virtual ~IEnemyPreviewProvider() = default;
    /// An enemy id.
    virtual const std::string& GetEnemyForCurrentLevel() const = 0;
};

/// Counts positions in the configuration list, not level numbers, so a level played again through a looped or
/// random order keeps its enemy.
class EnemyPreviewProvider final : public IEnemyPreviewProvider {
public:
    static void Describe(Engine::TypeBuilder<EnemyPreviewProvider>& type) {
        type.Inject(&EnemyPreviewProvider::settings)
            .Inject(&EnemyPreviewProvider::levelProvider)
            .Inject(&EnemyPreviewProvider::levelBasedConfigs);
    }

    const std::string& GetEnemyForCurrentLevel() const override;

private:
    Engine::Injected<const CraftingEnemySettings> settings;
    Engine::Injected<ILevelProvider> levelProvider;
    Engine::Injected<LevelBasedConfigs> levelBasedConfigs;
};

}  // namespace Kestrova::Vortane::Game
