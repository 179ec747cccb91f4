#pragma once

#include <memory>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/render/lighting.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Engine {
class Material;
class Scene;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class Level;

/// A part of a level's look that an area applies as the level is prepared.
class LevelApplyingSettings : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<LevelApplyingSettings>& type) { (void)type; }

    /// Done when the settings have taken effect in `scene`.
    virtual Engine::Task<> ApplySettings(const Level& level, Engine::Scene& scene) const = 0;
};

/// One entry of an area's settings: groups of higher priority apply first.
struct PrioritizedLevelSettings {
    static void Describe(Engine::TypeBuilder<PrioritizedLevelSettings>& type) {
        type.Field("priority", &PrioritizedLevelSettings::priority)
            .Field("settings", &PrioritizedLevelSettings::settings);
    }

    int priority = 0;
    std::shared_ptr<const LevelApplyingSettings> settings;
};

/// The light and air of a level: shadows' colour, light from around, reflections and fog. They go to the scene's
/// `Environment`, which is made when the scene has none; the scene's own sky and rim stay as they are.
class LevelEnvironmentSettings final : public LevelApplyingSettings {
public:
    static void Describe(Engine::TypeBuilder<LevelEnvironmentSettings>& type);

    Engine::Task<> ApplySettings(const Level& level, Engine::Scene& scene) const override;
    /// The values into an environment.
    void ApplyTo(Engine::Environment& environment) const;

    Engine::Color realtimeShadowColor = Engine::Color(0.42F, 0.48F, 0.62F);
    Engine::Color skyColor = Engine::Color(0.5F, 0.56F, 0.68F);
    Engine::Color equatorColor = Engine::Color(0.42F, 0.42F, 0.46F);
    Engine::Color groundColor = Engine::Color(0.3F, 0.26F, 0.26F);
    Engine::ReflectionMode reflectionMode = Engine::ReflectionMode::Skybox;
    int reflectionResolution = 128;
    int reflectionBounces = 1;
    float reflectionIntensity = 1.0F;
    bool fogIsEnabled = true;
    Engine::Color fogColor = Engine::Color(0.5F, 0.5F, 0.5F);
    Engine::FogMode fogMode = Engine::FogMode::Linear;
    float fogDensity = 0.006F;
    float fogStartDistance = 0.0F;
    float fogEndDistance = 300.0F;
};

/// The sky of a level, changing every few levels: levels 1 to `levelsPerMaterial` take the first material, the
/// next as many the second, and round again.
class LevelSkyboxesSettings final : public LevelApplyingSettings {
public:
    static void Describe(Engine::TypeBuilder<LevelSkyboxesSettings>& type);

    Engine::Task<> ApplySettings(const Level& level, Engine::Scene& scene) const override;
    /// Null when there are no materials.
    std::shared_ptr<const Engine::Material> GetSkyboxMaterialFor(int levelNumber) const;

    std::vector<std::shared_ptr<const Engine::Material>> skyboxMaterials;
    int levelsPerMaterial = 5;
};

/// The settings of a level area, applied in groups of one priority, highest first: the entries of a group together,
/// and a group only once the group before it has finished.
class LevelSettingsTuner final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelSettingsTuner>& type) {
        type.Field("settingsOrder", &LevelSettingsTuner::settingsOrder);
    }

    Engine::Task<> ApplyLevelSettings(const Level& level, Engine::Scene& scene);
    /// Highest priority first; equals keep their order.
    void SortSettings();

    std::vector<PrioritizedLevelSettings> settingsOrder;

private:
    void Created() override { SortSettings(); }
};

/// The scene's environment, made on a root of its own when it has none.
Engine::Environment& SceneEnvironment(Engine::Scene& scene);

}  // namespace Kestrova::Vortane::Game
