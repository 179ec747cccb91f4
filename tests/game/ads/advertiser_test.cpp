#include "game/ads/advertiser.h"

#include <gtest/gtest.h>

#include "engine/core/enum_names.h"
#include "engine/core/files.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "framework/commands/sequencer.h"
#include "framework/sound/sounds.h"
#include "framework/utils/coroutine_provider.h"
#include "game/ads/ad_signals.h"
#include "game/ads/ads_installer.h"
#include "game/ads/interstitial_commands.h"
#include "game/ads/max/max_installer.h"
#include "game/ads/max/max_settings.h"
#include "game/common/level.h"
#include "sdk/ads/header_bidding.h"
#include "sdk/ads/max_sdk.h"
#include "sdk/journal/journal.h"
#include "services/device/resettable_device_id.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

using Sdk::AdWatchResult;

/// The game's sound as far as the ads touch it: each mute and unmute goes into the shared story.
class StorySounds final : public Framework::ISounds {
public:
    // Holds only a reference, so the story must outlive this object.
    explicit StorySounds(std::vector<std::string>& story) : story(story) {}

    bool IsSoundsEnabled() const override { return true; }
    void SetSoundsEnabled(bool) override {}
    bool IsMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    void PlayTheme(std::shared_ptr<const Engine::AudioClip>, float) override {}
    void PlaySound(std::shared_ptr<const Engine::AudioClip>, float, float, float, float) override {}
    void Mute() override { story.emplace_back("mute"); }
    void Unmute() override { story.emplace_back("unmute"); }
    void ApplySettings(bool, bool) override {}
    void SetMasterVolume(float, float) override {}

private:
    std::vector<std::string>& story;
};

// Accepts requests to save and drops them, so the tests can do without a save system.
class NoSaves final : public Services::ISaveScheduler {
public:
    void ScheduleSave() override {}
};

/// The number of the level being played, set by the test.
class PlayedLevel final : public ILevelProvider {
public:
    int GetCurrentLevelNumber() const override { return level.LevelNumber; }
    const Level& GetCurrentLevel() const override { return level; }
    Level& GetCurrentLevel() override { return level; }
    void MoveToNext() override { ++level.LevelNumber; }
    void MoveTo(int levelNumber) override { level.LevelNumber = levelNumber; }
    std::unique_ptr<Level> GetLevelByNumber(int /*levelNumber*/) override { return nullptr; }

    Level level;
};

/// Awaits a rewarded ad as a game button does, and notes each result that reaches it.
Engine::FireAndForget ShowAndHear(IAdvertiser* ads, std::string placement, std::vector<AdWatchResult>* heard) {
    // The placement is taken by value because the coroutine keeps running after the caller's
    // statement has ended. The list is held by pointer and must live until the ad's result
    // arrives, since the push happens only after the wait.
    heard->push_back(co_await ads->ShowRewardedAd(std::move(placement)));
}

/// A clock that moves only when told.
class HandClock final : public ITimeProvider {
public:
    Engine::UtcTime GetCurrentTime() const override { return now; }
    // Starts at the real time, so tests may rely on differences between times but not on a
    // particular date.
    Engine::UtcTime now = Engine::UtcNow();
};

/// The facade over the mediation's stand-in, in a headless application on the virtual clock. The story holds the
/// mutes and the ad signals in their order.
class AdsTest : public testing::Test {
protected:
    void Build(std::string_view script = R"({"ads": {"initDelay": 0}})") {
        Engine::WriteFile(folder / "content" / "Scenes" / "Empty.json", R"({"roots": []})");
        Engine::WriteFile(folder / "content" / "Settings" / "AppLovinMaxSettings.json",
                          R"({"type": "AppLovinMaxSettings", "SdkKey": "key",
                              "AndroidAdUnitIds": {"Interstitial": "inter", "Rewarded": "reward", "Banner": "banner"}})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .services = Engine::ParseJson(script, "services"),
            .addTypes = [](Engine::TypeRegistry& types) { types.Add<AppLovinMaxSettings>(); },
        });
        journal = std::make_unique<Sdk::Journal>(folder / "journal.txt", application->GetScheduler().GetClock());
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        container.Bind<Framework::CoroutineProvider, Framework::ICoroutineProvider>().FromNewObject();
        // These instances are fixture members, which lets a test look at or change them while the
        // container hands them out.
        container.Bind<Framework::ISounds>().FromInstance(sounds);
        container.Bind<Services::ISaveScheduler>().FromInstance(saves);
        container.Bind<Services::ISaveablesRegistry>().To<Services::SaveablesRegistry>();
        container.Bind<Sdk::MaxSdkStandIn, Sdk::IMaxSdk>().FromMethod([this](Engine::Container& /*owner*/) {
            return std::make_unique<Sdk::MaxSdkStandIn>(application->GetOptions().services, *journal);
        });
        container.Bind<Sdk::IHeaderBidding>().FromMethod(
            [this](Engine::Container& /*owner*/) { return std::make_unique<Sdk::HeaderBiddingStandIn>(*journal); });
        Services::DeviceIdentificationInstaller().Install(container);
        ApplovinMaxAdsInstaller().Install(container);
        container.Bind<InterstitialConfig>();
        container.Bind<ILevelProvider>().FromInstance(played);
        AdvertisingInstaller().Install(container);
        // Subscribed before the container starts, so signals sent during the start are told as
        // well.
        auto& bus = container.Resolve<Engine::SignalBus>();
        bus.Subscribe<InterstitialAdStarted>([this](const auto& s) { Tell("InterstitialAdStarted", s.placement); });
        bus.Subscribe<InterstitialAdWatched>(
            [this](const auto& s) { Tell("InterstitialAdWatched", s.placement, s.result); });
        bus.Subscribe<RewardedAdStarted>([this](const auto& s) { Tell("RewardedAdStarted", s.placement); });
        bus.Subscribe<RewardedAdWatched>([this](const auto& s) { Tell("RewardedAdWatched", s.placement, s.result); });
        bus.Subscribe<BannerRequested>([this](const auto& s) {
            // This signal carries a flag for availability instead of a result, so it does not fit
            // either form of Tell.
            story.push_back(Engine::Format("BannerRequested {0} {1}", s.placement, s.isAdAvailable));
        });
        bus.Subscribe<BannerStarted>([this](const auto& s) { Tell("BannerStarted", s.placement); });
        bus.Subscribe<BannerWatched>([this](const auto& s) { Tell("BannerWatched", s.placement); });
        container.Start();
        // Gives a start without delay, and the first loads, some frames to finish before the test
        // begins.
        RunFor(0.1);
    }

    void Tell(std::string_view signal, std::string_view placement) {
        story.push_back(Engine::Format("{0} {1}", signal, placement));
    }
    void Tell(std::string_view signal, std::string_view placement, AdWatchResult result) {
        story.push_back(Engine::Format("{0} {1} {2}", signal, placement, Engine::EnumName(result)));
    }

    /// The configuration as it arrives at start-up: the switch follows it.
    void Configure(GeneralInterstitialConfig general) {
        auto& config = Resolve<InterstitialConfig>();
        config.General = std::move(general);
        // Comes after the assignment, so that it works on the new values.
        config.PostProcess();
    }

    template <class T>
    T& Resolve() {
        return application->GetContainer().Resolve<T>();
    }

    void RunFor(double seconds) {
        const Engine::Clock& clock = application->GetScheduler().GetClock();
        // The small allowance absorbs rounding. Without it, a sum of frame times that falls a hair
        // short of the wanted time would cost one extra frame, and the tests that probe just
        // before and after a capping ends would drift.
        const double end = clock.GetRealTime() + seconds - 1e-9;
        while (clock.GetRealTime() < end) {
            application->RunFrame();
        }
    }

    /// Shows an ad and lets the stand-in end it.
    AdWatchResult Show(Engine::Task<AdWatchResult> shown) {
        // The extra 0.1 s leaves room for the frames in which the end of the ad travels back to
        // the caller.
        RunFor(Sdk::MaxSdkStandIn::showSeconds + 0.1);
        EXPECT_TRUE(shown.IsCompleted());
        // An unfinished task is not asked for its result. The value given instead is one that no
        // test expects from Show, so the comparison there fails too.
        return shown.IsCompleted() ? shown.GetResult() : AdWatchResult::NotTimeForAd;
    }

    /// The journal's calls of one name.
    std::size_t CountCalls(std::string_view call) const {
        std::size_t count = 0;
        for (const std::string& line : Engine::Split(Engine::ReadFile(folder / "journal.txt"), '\n')) {
            // The empty piece after the last line break has to be skipped before parsing, and the
            // && sees to that. The condition of the choice is the whole chain, so a line counts 1
            // only when it is not empty and its call matches.
            count += !line.empty() && Engine::ParseJson(line, "journal")["call"].GetString() == call ? 1U : 0U;
        }
        return count;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::vector<std::string> story;
    // Declared after story, whose reference it takes.
    StorySounds sounds{story};
    NoSaves saves;
    PlayedLevel played;
    std::unique_ptr<Engine::Application> application;
    std::unique_ptr<Sdk::Journal> journal;
};

TEST_F(AdsTest, ACappingGroupOrTheGlobalCappingHoldsAnInterstitialBackForItsTime) {
    Build();
    // Two limits apply at once: 30 s after any ad that was watched, and 60 s within the group of
    // the two level placements.
    Configure({.GlobalTimeCapping = 30.0F,
               .SpecificCappings = {{.PlacementsGroup = {"Level_Complete", "Level_Fail"}, .TimeCapping = 60.0F}}});
    IAdvertiser& ads = Resolve<IAdvertiser>();
    IAdCapping& capping = Resolve<IAdCapping>();
    EXPECT_FALSE(capping.IsCapped("Level_Complete")) << "nothing was shown yet";
    EXPECT_TRUE(ads.HasInterstitialAndNotCapped("Level_Complete"));

    EXPECT_EQ(Show(ads.ShowRewardedAd("Shop")), AdWatchResult::Watched);
    RunFor(9.0);
    EXPECT_TRUE(capping.IsCapped("Level_Complete")) << "a rewarded ad 10 s ago restarts the global capping";
    EXPECT_FALSE(ads.HasInterstitialAndNotCapped("Level_Complete"));
    // About 30 s have now passed since the rewarded ad. The 60 s of the group do not apply,
    // because Shop is not in it and nothing from the group has been shown.
    RunFor(21.0);
    EXPECT_FALSE(capping.IsCapped("Level_Complete"));
    EXPECT_FALSE(capping.IsCapped("Shop"));

    EXPECT_EQ(Show(ads.ShowInterstitialAd("Level_Fail")), AdWatchResult::Watched);
    RunFor(20.0);
    EXPECT_TRUE(capping.IsCapped("Level_Complete")) << "its group saw Level_Fail 20 s ago";
    EXPECT_TRUE(capping.IsCapped("Settings"));
    RunFor(15.0);
    EXPECT_FALSE(capping.IsCapped("Settings")) << "outside the group only the 30 s count";
    EXPECT_TRUE(capping.IsCapped("Level_Complete"));
    // The waits since the show add up to 20 + 15 + 24.8 = 59.8 s, and the margin in Show adds 0.1,
    // so the group's 60 s are not quite over. The next 0.2 s take it past them.
    RunFor(24.8);
    EXPECT_TRUE(capping.IsCapped("Level_Fail"));
    RunFor(0.2);
    EXPECT_FALSE(capping.IsCapped("Level_Fail"));
    EXPECT_TRUE(ads.HasInterstitialAndNotCapped("Level_Fail"));
}

TEST_F(AdsTest, AnInterstitialNeedsTheSwitchOnAndALoadedAd) {
    Build(R"({"ads": {"initDelay": 2}})");
    IAdvertiser& ads = Resolve<IAdvertiser>();
    // With the 0.1 s from Build this makes 2.1 s, just past the start delay of 2 s. What still
    // holds the ad back is then the switch and not a missing load.
    RunFor(2.0);
    EXPECT_FALSE(ads.HasInterstitialAndNotCapped("Level_Complete")) << "off until the configuration is applied";
    Configure({.InterstitialsEnabled = false});
    EXPECT_FALSE(ads.HasInterstitialAndNotCapped("Level_Complete"));
    // The switch can be turned on directly, even though the configuration just applied had it off.
    Resolve<IInterstitialsAvailabilityController>().Toggle(true);
    EXPECT_TRUE(ads.HasInterstitialAndNotCapped("Level_Complete"));

    const Engine::Task<AdWatchResult> shown = ads.ShowInterstitialAd("Level_Complete");
    // Asked before a frame runs, so the show must take the ad out of stock at once.
    EXPECT_FALSE(ads.HasInterstitialAndNotCapped("Level_Complete")) << "on screen, and the next not loaded yet";
    EXPECT_EQ(Show(shown), AdWatchResult::Watched);
    EXPECT_TRUE(ads.HasInterstitialAndNotCapped("Level_Complete")) << "the global capping is 0";
}

TEST_F(AdsTest, AShowMutesTheSoundWhileOnScreenAndIsKeptAndAnnounced) {
    // The outcomes are used up in order across both formats: the interstitial takes the click, the
    // rewarded ad the close, and the third show, past the end of the list, counts as watched.
    Build(R"({"ads": {"initDelay": 0, "outcomes": ["click", "close"], "network": "N", "revenue": 0.5}})");
    IAdvertiser& ads = Resolve<IAdvertiser>();
    std::vector<std::string> revenues;
    ads.RevenueReceived.Add(this, [&revenues](const Sdk::AdRevenueInfo& info) {
        revenues.push_back(Engine::Format("{0} {1} {2}", info.Source, info.Placement, info.Value));
    });
    EXPECT_EQ(Show(ads.ShowInterstitialAd("Level_Complete")), AdWatchResult::Clicked);
    EXPECT_EQ(Show(ads.ShowRewardedAd("")), AdWatchResult::Closed);
    EXPECT_EQ(Show(ads.ShowInterstitialAd("")), AdWatchResult::Watched);
    // The sound returns before the result is announced, so a listener to the watched signal
    // already finds it unmuted. An empty placement is replaced by a generic name for its format,
    // which also reaches the signals, the revenue and the history.
    EXPECT_EQ(story, (std::vector<std::string>{
                         "mute", "InterstitialAdStarted Level_Complete", "unmute",
                         "InterstitialAdWatched Level_Complete Clicked", "mute", "RewardedAdStarted GenericRewarded",
                         "unmute", "RewardedAdWatched GenericRewarded Closed", "mute",
                         "InterstitialAdStarted GenericInt", "unmute", "InterstitialAdWatched GenericInt Watched"}));
    EXPECT_EQ(
        log.GetTexts(Engine::Log::Level::Error),
        (std::vector<std::string>{"Placement was not set, using generic", "Placement was not set, using generic"}));

    EXPECT_EQ(revenues, (std::vector<std::string>{"N Level_Complete 0.5", "N GenericRewarded 0.5", "N GenericInt 0.5"}))
        << "the mediation's paid impressions reach the facade's listeners";

    auto& history = Resolve<AdsInfoProvider>();
    ASSERT_EQ(history.GetHistory().size(), 3U);
    EXPECT_EQ(history.GetHistory()[0].Placement, "GenericInt");
    EXPECT_EQ(history.GetHistory()[1].WatchResult, AdWatchResult::Closed);
    // The history runs from newest to oldest, so the first of the three shows sits at index 2.
    EXPECT_EQ(history.LastAdWatchTime("Level_Complete"), history.GetHistory()[2].WatchTime);
}

TEST_F(AdsTest, ARewardedResultReachesItsCallerOnceAndANewShowClosesThePendingOne) {
    Build();
    IAdvertiser& ads = Resolve<IAdvertiser>();
    std::vector<AdWatchResult> heard;
    ShowAndHear(&ads, "LevelCompletedCoinsMultiplication", &heard);
    // Long enough for the first ad to be on screen but not for it to end.
    RunFor(0.5);
    ShowAndHear(&ads, "Shop", &heard);
    // The first ended as the second began; its unit is not ready again until the mediation hides the first.
    EXPECT_EQ(heard, (std::vector<AdWatchResult>{AdWatchResult::Closed, AdWatchResult::NotAvailable}));
    // Lets the mediation end the first ad for real. That late end must not give the first caller a
    // second result, so the count stays at two.
    RunFor(3.0);
    EXPECT_EQ(heard.size(), 2U);
    EXPECT_EQ(std::ranges::count(story, std::string("RewardedAdWatched Shop NotAvailable")), 1);
    EXPECT_TRUE(ads.HasRewardedVideos()) << "the hidden ad's unit loaded again";
    // Only the balance is checked: a show that is closed early or refused must not leave the game
    // muted.
    EXPECT_EQ(std::ranges::count(story, std::string("mute")), std::ranges::count(story, std::string("unmute")));
    // Both shows are kept, the one closed by the next and the one that found no ad.
    EXPECT_EQ(Resolve<AdsInfoProvider>().GetHistory().size(), 2U);
}

TEST_F(AdsTest, TheNoAdsFlagRefusesInterstitialsAndHidesTheBannerButLeavesRewardedAds) {
    Build();
    Configure({});
    auto& disabler = Resolve<AdDisabler>();
    EXPECT_FALSE(disabler.Serialize()->ShouldDisable);
    IAdvertiser& ads = Resolve<IAdvertiser>();
    ads.ShowBanner();
    EXPECT_EQ(story, (std::vector<std::string>{"BannerRequested default True", "BannerStarted default",
                                               "BannerWatched default"}));
    story.clear();

    AdDisableSaveData saved;
    saved.ShouldDisable = true;
    // The flag comes in through the saved data, as it would when a save is read.
    disabler.Deserialize(saved, Engine::UtcNow());
    EXPECT_TRUE(disabler.Serialize()->ShouldDisable) << "written back as it was read";
    const Engine::Task<AdWatchResult> refused = ads.ShowInterstitialAd("Level_Complete");
    // The refusal is there without a frame being run. Unlike a show that finds no ad, it leaves no
    // trace in the story or the history.
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.GetResult(), AdWatchResult::Disabled);
    EXPECT_TRUE(story.empty()) << "no mute, no signal";
    EXPECT_TRUE(Resolve<AdsInfoProvider>().GetHistory().empty());

    ads.ShowBanner();
    EXPECT_EQ(story, std::vector<std::string>{"BannerRequested default False"});
    // Still the one call from before the flag was set, so the refused request did not get through
    // to the mediation.
    EXPECT_EQ(CountCalls("showBanner"), 1U);
    // Taken before the wait, since the banner may have been hidden already; only a rise counts.
    const std::size_t hidden = CountCalls("hideBanner");
    // Long enough for at least one pass of the poll.
    RunFor(1.05);
    EXPECT_GT(CountCalls("hideBanner"), hidden) << "the poll hides a banner that something else showed";

    EXPECT_EQ(Show(ads.ShowRewardedAd("LevelSkip")), AdWatchResult::Watched);
}

TEST_F(AdsTest, AChangeOfRewardedAvailabilityIsReportedOnceAtTheNextPoll) {
    Build(R"({"ads": {"initDelay": 0, "loadFailures": {"rewarded": 1}}})");
    IAdvertiser& ads = Resolve<IAdvertiser>();
    std::vector<bool> reports;
    ads.RewardedAdAvailabilityChanged.Add(this, [&reports](bool ready) { reports.push_back(ready); });
    EXPECT_FALSE(ads.HasRewardedVideos());
    // The first load fails and is tried again after 2 s. Together with the 0.1 s from Build this
    // stops at 2.6 s, after the ad has loaded but before the poll has passed again.
    RunFor(2.5);
    EXPECT_TRUE(ads.HasRewardedVideos());
    EXPECT_EQ(reports, std::vector<bool>{true}) << "the mediation's own report as the ad loaded";
    RunFor(1.0);
    EXPECT_EQ(reports, (std::vector<bool>{true, true})) << "the poll's, on its next pass";
    // Availability does not change any more, so further passes must stay silent.
    RunFor(3.0);
    EXPECT_EQ(reports.size(), 2U);
}

TEST_F(AdsTest, TheLevelEndsPlayAnInterstitialFromTheStartingLevelOnWhenTheFacadeAllowsOne) {
    Build();
    // The starting level is included: level 2 gets no ad and level 3 does.
    Configure({.LevelToShowAd = 3, .GlobalTimeCapping = 30.0F});
    const struct {
        Framework::CommandType command;
        int level;
        // Whether the command is still waiting right after it begins. A command that shows an ad
        // ends only with the ad, and one that shows nothing ends at once.
        bool holds;
        std::string_view shown;
    } cases[] = {
        {Framework::CommandType::Of<InterstitialOnCompleteCommand>(), 2, false, ""},
        {Framework::CommandType::Of<InterstitialOnCompleteCommand>(), 3, true, "Level_Complete"},
        {Framework::CommandType::Of<InterstitialOnFailCommand>(), 4, false, ""},
        {Framework::CommandType::Of<InterstitialOnFailCommand>(), 4, true, "Level_Fail"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(Engine::Format("{0} on level {1}", test.command.name, test.level));
        story.clear();
        played.level.LevelNumber = test.level;
        const Engine::Task<> step = test.command.create(application->GetContainer(), {})->Execute();
        EXPECT_EQ(step.IsCompleted(), !test.holds);
        RunFor(Sdk::MaxSdkStandIn::showSeconds + 0.1);
        EXPECT_TRUE(step.IsCompleted());
        // A mute is the first thing in the story of a show, so an empty story proves that no ad
        // was tried. The start signal with the placement follows at index 1.
        EXPECT_EQ(story.empty() ? "" : story.front(), test.shown.empty() ? "" : "mute");
        if (!test.shown.empty()) {
            EXPECT_EQ(story[1], Engine::Format("InterstitialAdStarted {0}", test.shown));
        }
        // The third step comes within 30 s of the second's ad: capped. The fourth waits them out.
        RunFor(test.holds ? 0.0 : 30.0);
    }
}

/// The adapter over the mediation: a failed load tries again after 2, 4, 8, 16 and then 32 s of real time, and a
/// success starts the count again; the other format is not held up.
TEST_F(AdsTest, FailedLoadsRetryAfterWaitsThatDoubleUpToThirtyTwoSeconds) {
    Build(R"({"ads": {"initDelay": 0, "loadFailures": {"interstitial": 6}}})");
    // The waits add up to 2 + 4 + 8 + 16 + 32 + 32 = 94 s, so 100 s cover all six retries.
    RunFor(100.0);
    std::vector<double> loads;
    for (const std::string& line : Engine::Split(Engine::ReadFile(folder / "journal.txt"), '\n')) {
        if (!line.empty() && Engine::ParseJson(line, "journal")["call"].GetString() == "loadInterstitial") {
            loads.push_back(Engine::ParseJson(line, "journal")["time"].GetNumber());
        }
    }
    const double waits[] = {2, 4, 8, 16, 32, 32};
    // Seven loads are expected, the first and six retries. This has to stop the test on a
    // mismatch, because the loop reads one entry past its own index.
    ASSERT_EQ(loads.size(), std::size(waits) + 1);
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        // The failure arrives a frame after its load.
        EXPECT_NEAR(loads[i + 1] - loads[i], waits[i], 0.05) << "retry " << i + 1;
    }
    EXPECT_TRUE(Resolve<IAdvertiser>().HasRewardedVideos());
    // One warning for each failed load.
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Warning).size(), 6U);
}

/// The adapter's checks of its settings: each empty ad unit warns, equal ones and a missing key are errors.
TEST(ApplovinMaxVerification, NamesEveryMissingOrRepeatedId) {
    AppLovinMaxSettings settings;
    std::vector<std::string> errors;
    EXPECT_FALSE(settings.Validate(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "AppLovin Max configuration parameters is missing. No sdk key is provided",
                          "AppLovin Max interstitial ad unit id is missing. interstitial will not work properly",
                          "AppLovin Max reward ad unit id is missing. reward will not work properly",
                          "AppLovin Max banner ad unit id is missing. banner will not work properly"}));
    settings.SdkKey = "key";
    settings.AndroidAdUnitIds = {.Interstitial = "a", .Rewarded = "a", .Banner = "b"};
    // The list is filled afresh by each check: the four messages from before are gone here, and
    // after the last check it is empty.
    EXPECT_FALSE(settings.Validate(errors));
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Some AppLovin Max ids are identical. Some ad formats may not work properly"}));
    settings.AndroidAdUnitIds.Rewarded = "c";
    EXPECT_TRUE(settings.Validate(errors));
    EXPECT_TRUE(errors.empty());
}

TEST(AdsHistory, KeepsTheNewest32ShowsNewestFirst) {
    HandClock clock;
    Engine::Container container;
    container.Bind<ITimeProvider>().FromInstance(clock);
    container.Bind<AdsInfoProvider>();
    auto& history = container.Resolve<AdsInfoProvider>();
    // The same value stands for an empty history and, further down, for a placement that was not
    // shown.
    EXPECT_EQ(history.TimeSinceLastAdWatched(), IAdsInfoProvider::never);
    for (int i = 0; i < 40; ++i) {
        history.RegisterAdWatch(i % 3 == 0 ? "Level_Fail" : "Level_Complete", AdWatchResult::Watched);
        // Moved on after each show, so the clock ends 1 s past the last one. Show i lies 40 - i
        // seconds back: the newest, 39, is 1 s old, and the oldest of the 32 kept, 8, is 32 s old.
        clock.now += std::chrono::seconds(1);
    }
    ASSERT_EQ(history.GetHistory().size(), AdsInfoProvider::maxEntries);
    EXPECT_EQ(history.GetHistory().front().WatchTime, clock.now - std::chrono::seconds(1));
    EXPECT_EQ(history.GetHistory().back().WatchTime, clock.now - std::chrono::seconds(32));
    EXPECT_EQ(history.TimeSinceLastAdWatched("Level_Fail"), std::chrono::seconds(1)) << "show 39";
    // 39 is divisible by 3 and went to Level_Fail, so the latest show of Level_Complete is number
    // 38, 2 s back.
    EXPECT_EQ(history.TimeSinceLastAdWatched("Level_Complete"), std::chrono::seconds(2));
    EXPECT_EQ(history.TimeSinceLastAdWatched("Shop"), IAdsInfoProvider::never);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
