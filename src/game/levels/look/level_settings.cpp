/*
 * Gives a loaded level scene its look. LevelSettingsTuner runs the settings in groups from the
 * highest priority down, and each settings object writes its share into the one Environment that
 * SceneEnvironment finds or makes for the scene. SortSettings has to run before
 * ApplyLevelSettings, which takes the list as it stands.
 */
#include "game/levels/look/level_settings.h"

#include <algorithm>
#include <utility>

#include "engine/async/combinators.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/common/level.h"

namespace Kestrova::Vortane::Game {

// Returns the first Environment found under the scene's roots, in root order, and makes one if
// there is none, so callers need no null check.
Engine::Environment& SceneEnvironment(Engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (Engine::Environment* found = scene.GetRoot(i).GetComponentInChildren<Engine::Environment>(true)) {
            return *found;
        }
    }
    Engine::World& world = Engine::World::Current();
    Engine::Object& holder = world.CreateObject("Environment");
    // Puts the holder among this scene's roots, where the next call will look; otherwise a second
    // settings object could end up with another Environment.
    world.MoveToScene(holder, scene);
    return holder.AddComponent<Engine::Environment>();
}

void LevelEnvironmentSettings::Describe(Engine::TypeBuilder<LevelEnvironmentSettings>& type) {
    type.Base<LevelApplyingSettings>()
        .Field("realtimeShadowColor", &LevelEnvironmentSettings::realtimeShadowColor)
        .Field("skyColor", &LevelEnvironmentSettings::skyColor)
        .Field("equatorColor", &LevelEnvironmentSettings::equatorColor)
        .Field("groundColor", &LevelEnvironmentSettings::groundColor)
        .Field("reflectionMode", &LevelEnvironmentSettings::reflectionMode)
        .Field("reflectionResolution", &LevelEnvironmentSettings::reflectionResolution)
        .Field("reflectionBounces", &LevelEnvironmentSettings::reflectionBounces)
        .Field("reflectionIntensity", &LevelEnvironmentSettings::reflectionIntensity)
        .Field("fogIsEnabled", &LevelEnvironmentSettings::fogIsEnabled)
        .Field("fogColor", &LevelEnvironmentSettings::fogColor)
        .Field("fogMode", &LevelEnvironmentSettings::fogMode)
        .Field("fogDensity", &LevelEnvironmentSettings::fogDensity)
        .Field("fogStartDistance", &LevelEnvironmentSettings::fogStartDistance)
        .Field("fogEndDistance", &LevelEnvironmentSettings::fogEndDistance);
}

Engine::Task<> LevelEnvironmentSettings::ApplySettings(const Level& level, Engine::Scene& scene) const {
    static_cast<void>(level);
    ApplyTo(SceneEnvironment(scene));
    return Engine::CompletedTask();
}

// Writes every value, the fog's too when fog is off, so nothing of an earlier look remains. The
// skybox is left to LevelSkyboxesSettings. A new field must be added here and in Describe.
void LevelEnvironmentSettings::ApplyTo(Engine::Environment& environment) const {
    environment.shadowColor = realtimeShadowColor;
    environment.ambientSky = skyColor;
    environment.ambientEquator = equatorColor;
    environment.ambientGround = groundColor;
    environment.reflectionMode = reflectionMode;
    environment.reflectionResolution = reflectionResolution;
    environment.reflectionBounces = reflectionBounces;
    environment.reflectionIntensity = reflectionIntensity;
    environment.fog = fogIsEnabled;
    environment.fogColor = fogColor;
    environment.fogMode = fogMode;
    environment.fogDensity = fogDensity;
    environment.fogStart = fogStartDistance;
    environment.fogEnd = fogEndDistance;
}

void LevelSkyboxesSettings::Describe(Engine::TypeBuilder<LevelSkyboxesSettings>& type) {
    type.Base<LevelApplyingSettings>()
        .Field("skyboxMaterials", &LevelSkyboxesSettings::skyboxMaterials)
        .Field("levelsPerMaterial", &LevelSkyboxesSettings::levelsPerMaterial);
}

Engine::Task<> LevelSkyboxesSettings::ApplySettings(const Level& level, Engine::Scene& scene) const {
    // With no materials listed this sets null, which also clears a skybox set before.
    SceneEnvironment(scene).skybox = GetSkyboxMaterialFor(level.LevelNumber);
    return Engine::CompletedTask();
}

std::shared_ptr<const Engine::Material> LevelSkyboxesSettings::GetSkyboxMaterialFor(int levelNumber) const {
    if (skyboxMaterials.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(skyboxMaterials.size());
    // With 3 materials and 5 levels each, levels 1 to 5 give step 0, level 6 gives 1, and level 16
    // gives 3, which wraps to the first material. A levelsPerMaterial below 1 counts as 1, which
    // avoids a division by zero.
    const int step = (levelNumber - 1) / std::max(levelsPerMaterial, 1);
    // The added count keeps the index in range for numbers below 1: with 3 materials and one level
    // each, level 0 gives step -1 and so index 2.
    return skyboxMaterials[static_cast<std::size_t>(((step % count) + count) % count)];
}

// Puts the highest priority first: 1, 5, 3, 5 becomes 5, 5, 3, 1, with the two fives in their
// listed order.
void LevelSettingsTuner::SortSettings() {
    // An insertion sort: short lists, and equals never pass each other.
    for (std::size_t i = 1; i < settingsOrder.size(); ++i) {
        for (std::size_t j = i; j > 0 && settingsOrder[j - 1].priority < settingsOrder[j].priority; --j) {
            std::swap(settingsOrder[j - 1], settingsOrder[j]);
        }
    }
}

Engine::Task<> LevelSettingsTuner::ApplyLevelSettings(const Level& level, Engine::Scene& scene) {
    // A copy, because the coroutine pauses between groups and the member list could change
    // meanwhile. The level and the scene are held by reference, so they must outlive the task.
    const std::vector<PrioritizedLevelSettings> order = settingsOrder;
    std::size_t next = 0;
    while (next < order.size()) {
        const int priority = order[next].priority;
        std::vector<Engine::Task<>> group;
        // Gathers neighbours of equal priority and skips empty entries. With 10, 10, 5 the two
        // tens start together, and the five starts only when both are done.
        for (; next < order.size() && order[next].priority == priority; ++next) {
            if (order[next].settings != nullptr) {
                group.push_back(order[next].settings->ApplySettings(level, scene));
            }
        }
        co_await Engine::WhenAll(std::move(group));
    }
}

}  // namespace Kestrova::Vortane::Game
