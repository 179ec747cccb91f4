#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/enemy_specification.h"

namespace Engine {
class Material;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;

/// One fog of a theme.
struct FogSettings {
    static void Describe(Engine::TypeBuilder<FogSettings>& type) {
        type.Field("color", &FogSettings::color).Field("density", &FogSettings::density);
    }

    Engine::Color color = Engine::Color(0.5F, 0.5F, 0.5F);
    float density = 0.0F;
};

/// The enemy and its material that a theme gives an enemy of one kind.
struct WorldEnemySetting {
    static void Describe(Engine::TypeBuilder<WorldEnemySetting>& type) {
        type.Field("specification", &WorldEnemySetting::specification)
            .Field("enemy", &WorldEnemySetting::enemy)
            .Field("enemyMaterial", &WorldEnemySetting::enemyMaterial);
    }

    EnemySpecification specification = EnemySpecification::Common;
    Engine::Template<EnemyCharacterView> enemy;
    std::shared_ptr<const Engine::Material> enemyMaterial;
};

/// A world's skies, fogs and enemies, for those who style its areas.
class WorldTheme final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<WorldTheme>& type) {
        type.Field("id", &WorldTheme::id)
            .Field("skyboxes", &WorldTheme::skyboxes)
            .Field("fogs", &WorldTheme::fogs)
            .Field("enemiesSettings", &WorldTheme::enemiesSettings);
    }

    /// The first entry for the kind, or null.
    const WorldEnemySetting* FindEnemySetting(EnemySpecification specification) const;

    std::string id = "World_";
    std::vector<std::shared_ptr<const Engine::Material>> skyboxes;
    std::vector<FogSettings> fogs;
    std::vector<WorldEnemySetting> enemiesSettings;
};

/// Restyles the enemies of an area after a world theme, while the area is built: each listed enemy is replaced by
/// the theme's enemy of its kind, or takes the theme's material.
class AreaStyleAdjuster final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AreaStyleAdjuster>& type) {
        type.Field("world", &AreaStyleAdjuster::world)
            .Field("enemies", &AreaStyleAdjuster::enemies)
            .Method("UpdateEnemiesList", &AreaStyleAdjuster::UpdateEnemiesList)
            .Method("UpdateEnemiesStyle", &AreaStyleAdjuster::UpdateEnemiesStyle)
            .Method("UpdateEnemiesMaterial", &AreaStyleAdjuster::UpdateEnemiesMaterial);
    }

    void SetWorld(std::shared_ptr<const WorldTheme> theme) { world = std::move(theme); }
    /// Drops the enemies that have gone, then adds every active one below that is not listed yet.
    void UpdateEnemiesList();
    /// Each listed enemy becomes a copy of the theme's enemy of its kind, in its place; stops at the first kind that
    /// the theme lacks.
    void UpdateEnemiesStyle();
    /// Each listed enemy takes the theme's material of its kind; stops at the first kind that the theme lacks.
    void UpdateEnemiesMaterial();

    std::shared_ptr<const WorldTheme> world;
    std::vector<Engine::Ref<EnemyCharacterView>> enemies;
};

}  // namespace Kestrova::Vortane::Game
