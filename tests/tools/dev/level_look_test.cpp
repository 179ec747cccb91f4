/*
 * Plays the first level in one run of the game, then starts a second run on the same data folder.
 * While the script plays, signal handlers count enemy deaths and compare the environment with the
 * meadow's assets. The count must then match both the save file and what the second run reports.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/levels/fever/fever.h"
#include "game/levels/look/level_settings.h"
#include "game_run.h"
#include "services/saves/save_packer.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Testing::RunGame;

/// The first level is played in the meadow's look, and its kills fill the fever meter, whose count a restart finds
/// in the save.
TEST(LevelLook, TheFirstAreaPlaysInItsLookAndItsKillsStayOnTheFeverMeterAcrossARestart) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    // The handlers hold references to both locals, so these have to outlive the run that fires the
    // signals.
    int kills = 0;
    std::vector<std::string> looks;
    RunGame(
        data, false,
        [&](Engine::Container& container) {
            EXPECT_EQ(container.Resolve<Vortane::Game::IFeverDataProvider>().GetCurrentFeverFulfill(), 0);
            auto& bus = container.Resolve<Engine::SignalBus>();
            bus.Subscribe<Vortane::Game::EnemyDied>([&kills] { ++kills; });
            bus.Subscribe<Vortane::Game::LevelStarted>([&looks] {
                const Engine::Environment* environment = Engine::Environment::Find();
                const auto meadow =
                    Engine::Resources::Load<Vortane::Game::LevelEnvironmentSettings>("Levels/Looks/Meadow");
                const auto sky = Engine::Resources::Load<Engine::Material>("Levels/Looks/Skies/MeadowNoon");
                // A fatal assertion returns from this handler only, so a null environment leaves
                // the list empty and the comparison after the run fails as well.
                ASSERT_NE(environment, nullptr);
                looks.push_back(
                    environment->fogColor == meadow->fogColor && environment->ambientSky == meadow->skyColor &&
                            environment->shadowColor == meadow->realtimeShadowColor && environment->skybox == sky
                        ? "meadow"
                        : "another look");
            });
        },
        {}, "play 1\n");
    // One entry is expected, so a second level start would fail here even in the right look.
    EXPECT_EQ(looks, (std::vector<std::string>{"meadow"}));
    // With no kills, a meter that never moved would also match at 0, so the test stops here.
    ASSERT_GT(kills, 0);
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
    const Engine::Json document = packer.Unpack(Engine::ReadFile(data / "save.dat"));
    EXPECT_EQ(document["FeverSaveData"]["CurrentFeverFulfill"].GetInteger(), kills);

    RunGame(data, false, [&kills](Engine::Container& container) {
        EXPECT_EQ(container.Resolve<Vortane::Game::IFeverDataProvider>().GetCurrentFeverFulfill(), kills);
    });
}

}  // namespace
}  // namespace Kestrova::Dev
