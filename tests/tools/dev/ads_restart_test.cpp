#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/platform/application.h"
#include "framework/sound/sounds.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_disabler.h"
#include "game/ads/advertiser.h"
#include "services/saves/save_packer.h"
#include "services/saves/saveable.h"
#include "support/temporary_folder.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Dev {
namespace {

using Vortane::Game::IAdDisabler;
using Vortane::Game::IAdvertiser;
using Vortane::Sdk::AdWatchResult;

/// The shipped "interstitial" value fills the configuration and turns the switch on; the no-ads flag of a first start
/// is off and reaches the file, and one that a save holds comes back after a restart, refuses interstitials and is
/// written back.
TEST(AdsRestart, TheShippedConfigurationAppliesAndTheSavedNoAdsFlagHoldsAcrossARestart) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};

    Testing::RunGame(data, false, [](Engine::Container& container) {
        const auto& config = container.Resolve<Vortane::Game::InterstitialConfig>();
        EXPECT_EQ(config.General.LevelToShowAd, 3);
        ASSERT_EQ(config.General.SpecificCappings.size(), 1U);
        EXPECT_EQ(config.General.SpecificCappings[0].PlacementsGroup,
                  (std::vector<std::string>{"Level_Complete", "Level_Fail"}));
        EXPECT_TRUE(container.Resolve<Vortane::Game::IInterstitialsAvailabilityProvider>().IsAvailable());
        EXPECT_FALSE(container.Resolve<IAdDisabler>().ShouldDisableAds());
        container.Resolve<Vortane::Services::ISaveScheduler>().ScheduleSave();
    });
    Engine::Json document = packer.Unpack(Engine::ReadFile(data / "save.dat"));
    ASSERT_NE(document.Find("Ads"), nullptr) << Engine::ToJsonText(document);
    EXPECT_FALSE((*document.Find("Ads"))["ShouldDisable"].GetBool());

    document.Find("Ads")->Set("ShouldDisable", true);
    Engine::WriteFile(data / "save.dat", packer.Pack(document));
    Testing::RunGame(data, false, [](Engine::Container& container) {
        EXPECT_TRUE(container.Resolve<IAdDisabler>().ShouldDisableAds());
        const Engine::Task<AdWatchResult> shown = container.Resolve<IAdvertiser>().ShowInterstitialAd("Level_Fail");
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_EQ(shown.GetResult(), AdWatchResult::Disabled);
        container.Resolve<Vortane::Services::ISaveScheduler>().ScheduleSave();
    });
    EXPECT_TRUE(packer.Unpack(Engine::ReadFile(data / "save.dat"))["Ads"]["ShouldDisable"].GetBool());
}

/// A player on a late level who never taps dies, presses Restart, and the game quits while the failed level's
/// interstitial shows: the ad's hold on the sound ends while the sound's view still stands, and the game goes
/// without a fault.
TEST(AdsRestart, QuittingWhileTheFailedLevelsInterstitialShowsEndsCleanly) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path data = folder / "data";
    const Vortane::Services::SavePacker packer{Vortane::Services::SaveKeySettings()};
    Engine::WriteFile(data / "save.dat",
                      packer.Pack(Engine::ParseJson(R"({"header": {"saveDate": "2026-05-01T12:30:00.000Z",
                          "serializationVersion": 8}, "LevelSave": {"Level": 60}})",
                                                    "save")));
    bool mutedAtQuit = false;
    Testing::RunGame(
        data, false,
        [&mutedAtQuit](Engine::Container& container) {
            Engine::Application::Current().Quitting.Add(&mutedAtQuit, [&mutedAtQuit, &container] {
                mutedAtQuit =
                    dynamic_cast<Vortane::Framework::Sounds&>(container.Resolve<Vortane::Framework::ISounds>())
                        .IsMuted();
            });
        },
        {}, "craft\nuntil-window LevelFailedWindow 300\npress Restart\n");
    EXPECT_TRUE(mutedAtQuit) << "the interstitial was still showing as the game quit";
}

}  // namespace
}  // namespace Kestrova::Dev
