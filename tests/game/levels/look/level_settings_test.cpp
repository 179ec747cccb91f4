/*
 * Checks how a level's look is put on a scene: in which order the tuner applies its settings,
 * which values reach the Environment, and which skybox a level gets. HeldSettings makes the order
 * visible, since it notes its name when applied and returns a task that stays open until the test
 * completes `done`. The fixture shares one list of started names among them, and frames have to
 * run before a waiting tuner goes on.
 */
#include "game/levels/look/level_settings.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/task.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "game/common/level.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Settings that note when they start and finish only when the test says so.
class HeldSettings final : public LevelApplyingSettings {
public:
    HeldSettings(std::string settingsName, std::vector<std::string>& startLog)
        : name(std::move(settingsName)), started(startLog) {}

    Engine::Task<> ApplySettings(const Level& level, Engine::Scene& scene) const override {
        static_cast<void>(level);
        static_cast<void>(scene);
        // Noted before the task is handed back, so the list tells when settings start, not when
        // they finish. The method is const, yet it may write here because `started` is a
        // reference.
        started.push_back(name);
        return done.GetTask();
    }

    std::string name;
    // Refers to the fixture's list, which has to outlive these settings.
    std::vector<std::string>& started;
    Engine::CompletionSource<> done;
};

class LevelSettings : public ::testing::Test {
protected:
    // The scene belongs to the test world, so `test` has to be declared, and so constructed,
    // before this reference.
    LevelSettings() : scene(test.world.BeginScene("Area")) {
        test.world.ActivateScene(scene);
        test.world.SetActiveScene(scene);
    }

    LevelSettingsTuner& MakeTuner(std::vector<PrioritizedLevelSettings> order) {
        Engine::Object& holder = test.world.CreateObject("Area");
        auto& tuner = holder.AddComponent<LevelSettingsTuner>();
        tuner.settingsOrder = std::move(order);
        // Needed after the order is replaced: groups are runs of equal priority, highest first,
        // and the tests pass them unsorted.
        tuner.SortSettings();
        return tuner;
    }

    std::shared_ptr<HeldSettings> Held(const std::string& name) {
        return std::make_shared<HeldSettings>(name, started);
    }

    Engine::Testing::TestWorld test;
    Engine::Scene& scene;
    LevelConfig config;
    Level level{1, config};
    std::vector<std::string> started;
};

TEST_F(LevelSettings, EqualPrioritiesApplyTogetherAndALowerGroupWaitsForTheWholeGroupBefore) {
    const auto firstTwo = Held("first 2");
    const auto one = Held("1");
    const auto secondTwo = Held("second 2");
    // The lower priority stands between the two equal ones, so they form one group only after
    // sorting, which keeps their given order.
    LevelSettingsTuner& tuner = MakeTuner({{2, firstTwo}, {1, one}, {2, secondTwo}});

    const Engine::Task<> applying = tuner.ApplyLevelSettings(level, scene);
    // The whole first group starts inside the call, before any frame has run.
    EXPECT_EQ(started, (std::vector<std::string>{"first 2", "second 2"}));
    // One of the two is done, which must not be enough to let priority 1 begin.
    firstTwo->done.SetResult();
    test.Frames(2);
    EXPECT_EQ(started.size(), 2U) << "the group of priority 1 started before the group before it had finished";
    secondTwo->done.SetResult();
    test.Frames(2);
    EXPECT_EQ(started, (std::vector<std::string>{"first 2", "second 2", "1"}));
    // All three have started, but the last is still held, so the whole task stays open too.
    EXPECT_FALSE(applying.IsCompleted());
    one->done.SetResult();
    test.Frames(2);
    EXPECT_TRUE(applying.IsCompleted());
}

TEST_F(LevelSettings, AnEmptyTunerCompletesAtOnceAndLeavesTheEnvironmentAsItWas) {
    Engine::Object& holder = test.world.CreateObject("Environment");
    auto& environment = holder.AddComponent<Engine::Environment>();
    environment.ambientSky = Engine::Color(0.1F, 0.2F, 0.3F);
    const Engine::Task<> applying = MakeTuner({}).ApplyLevelSettings(level, scene);
    // With nothing to wait for, the task is complete on return and no frame is needed.
    EXPECT_TRUE(applying.IsCompleted());
    EXPECT_EQ(environment.ambientSky, Engine::Color(0.1F, 0.2F, 0.3F));
    // The test never sets the fog mode, so Linear is the component's own initial value.
    EXPECT_EQ(environment.fogMode, Engine::FogMode::Linear);
}

TEST_F(LevelSettings, EnvironmentSettingsReachTheScenesEnvironmentOrOneMadeForIt) {
    auto settings = std::make_shared<LevelEnvironmentSettings>();
    settings->realtimeShadowColor = Engine::Color(0.3F, 0.2F, 0.4F);
    settings->skyColor = Engine::Color(0.9F, 0.5F, 0.4F);
    settings->equatorColor = Engine::Color(0.8F, 0.6F, 0.5F);
    settings->groundColor = Engine::Color(0.4F, 0.3F, 0.3F);
    settings->reflectionMode = Engine::ReflectionMode::Custom;
    settings->reflectionIntensity = 0.7F;
    settings->fogIsEnabled = false;
    settings->fogColor = Engine::Color(1.0F, 0.6F, 0.4F, 0.5F);
    settings->fogMode = Engine::FogMode::ExponentialSquared;
    settings->fogDensity = 0.02F;
    settings->fogStartDistance = 5.0F;
    settings->fogEndDistance = 90.0F;
    // The scene has no Environment yet, so applying has to make one.
    const Engine::Task<> applying = MakeTuner({{0, settings}}).ApplyLevelSettings(level, scene);
    ASSERT_TRUE(applying.IsCompleted());

    Engine::Environment* environment = nullptr;
    // Looks through the root objects and stops at the first one that carries an Environment.
    for (std::size_t i = 0; i < scene.GetRootCount() && environment == nullptr; ++i) {
        environment = scene.GetRoot(i).GetComponent<Engine::Environment>();
    }
    ASSERT_NE(environment, nullptr) << "the scene had no environment, and none was made";
    EXPECT_EQ(environment->shadowColor, settings->realtimeShadowColor);
    EXPECT_EQ(environment->ambientSky, settings->skyColor);
    EXPECT_EQ(environment->ambientEquator, settings->equatorColor);
    EXPECT_EQ(environment->ambientGround, settings->groundColor);
    EXPECT_EQ(environment->reflectionMode, Engine::ReflectionMode::Custom);
    // Exact comparison of floats works because the values are copied, not calculated.
    EXPECT_EQ(environment->reflectionIntensity, 0.7F);
    EXPECT_FALSE(environment->fog);
    EXPECT_EQ(environment->fogColor, settings->fogColor);
    EXPECT_EQ(environment->fogMode, Engine::FogMode::ExponentialSquared);
    EXPECT_EQ(environment->fogDensity, 0.02F);
    EXPECT_EQ(environment->fogStart, 5.0F);
    EXPECT_EQ(environment->fogEnd, 90.0F);

    // A second look lands on the same environment.
    MakeTuner({{0, std::make_shared<LevelEnvironmentSettings>()}}).ApplyLevelSettings(level, scene);
    // Reads through the pointer found earlier, so the default colour appears only if no second
    // environment was made for it.
    EXPECT_EQ(environment->ambientSky, LevelEnvironmentSettings().skyColor);
}

TEST(LevelSkyboxes, EachMaterialHoldsForItsRunOfLevelsAndTheListComesRound) {
    LevelSkyboxesSettings skies;
    // An empty list gives null instead of failing.
    EXPECT_EQ(skies.GetSkyboxMaterialFor(1), nullptr);
    for (int i = 0; i < 3; ++i) {
        // Each entry is a separate object, so comparing pointers tells the materials apart.
        skies.skyboxMaterials.push_back(std::make_shared<Engine::Material>());
    }
    // With runs of five levels and three materials the index is (level - 1) / 5 % 3 in whole
    // numbers. Level 10 gives 9 / 5 = 1, level 11 gives 2, and level 16 gives 3 % 3 = 0, the first
    // again. The pairs sit at the edges of the runs, and level 31 starts the third round.
    const struct {
        int level;
        int material;
    } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {15, 2}, {16, 0}, {31, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(skies.GetSkyboxMaterialFor(c.level), skies.skyboxMaterials[c.material]) << "level " << c.level;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
