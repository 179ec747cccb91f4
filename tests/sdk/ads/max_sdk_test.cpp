#include "sdk/ads/max_sdk.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "sdk/journal/journal.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Sdk {
namespace {

// The unit id used for the rewarded format; the same id has to go to Load, IsReady and Show for
// them to speak of the same ad.
constexpr std::string_view unit = "android-rewarded";

/// The mediation's stand-in over a script, on a world driven by hand; the story holds its callbacks in their order.
class MaxSdkStandInTest : public testing::Test {
protected:
    void Build(std::string_view script) {
        journal = std::make_unique<Journal>(folder / "journal.txt", world.GetClock());
        sdk = std::make_unique<MaxSdkStandIn>(Engine::ParseJson(script, "services"), *journal);
        sdk->SdkInitialized.Add(this, [this](const MaxSdkConfiguration&) { story.emplace_back("initialized"); });
        // Both formats write the same words, so the story alone does not tell which format a
        // callback came from; the tests know it from what they asked for.
        for (const MaxFullScreenFormat format : {MaxFullScreenFormat::Interstitial, MaxFullScreenFormat::Rewarded}) {
            MaxFullScreenCallbacks& callbacks = sdk->Callbacks(format);
            callbacks.Loaded.Add(this, [this](const MaxAdInfo&) { story.emplace_back("loaded"); });
            callbacks.LoadFailed.Add(
                this, [this](const std::string&, const MaxError&) { story.emplace_back("load failed"); });
            callbacks.DisplayFailed.Add(
                this, [this](const MaxAdInfo&, const MaxError&) { story.emplace_back("display failed"); });
            callbacks.Displayed.Add(this, [this](const MaxAdInfo&) { story.emplace_back("displayed"); });
            callbacks.Clicked.Add(this, [this](const MaxAdInfo&) { story.emplace_back("clicked"); });
            callbacks.RewardReceived.Add(this, [this](const MaxAdInfo&) { story.emplace_back("reward"); });
            callbacks.RevenuePaid.Add(this, [this](const MaxAdInfo& info) {
                // The network name and the amount go into the text, so a wrong value shows up as a
                // wrong step in the sequence.
                story.push_back(Engine::Format("revenue {0} {1}", info.networkName, info.revenue));
            });
            callbacks.Hidden.Add(this, [this](const MaxAdInfo&) { story.emplace_back("hidden"); });
        }
    }

    /// Starts the stand-in and loads the rewarded unit.
    void StartAndLoad() {
        // Suits scripts whose initDelay is well under 0.1 s, because the load is requested right
        // after that wait. The story then already holds the start and the load, which a test may
        // want to drop with Take.
        sdk->InitializeSdk();
        world.RunFor(0.1);
        sdk->Load(MaxFullScreenFormat::Rewarded, unit);
        world.RunFor(0.05);
    }

    // Returns the story and leaves it empty, so each check sees just the callbacks that came since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(story, {}); }

    Engine::Testing::TemporaryFolder folder;
    Engine::Testing::TestWorld world;
    std::unique_ptr<Journal> journal;
    std::unique_ptr<MaxSdkStandIn> sdk;
    std::vector<std::string> story;
};

TEST_F(MaxSdkStandInTest, RefusesAScriptItCannotFollowNamingTheMember) {
    // Here the fault is a single word to be found in the message, either the bad value itself or
    // the name of the member.
    const struct {
        std::string_view script;
        std::string_view fault;
    } cases[] = {
        {R"({"ads": {"outcomes": ["watch", "skip"]}})", "skip"},
        {R"({"ads": {"initDelay": -1}})", "initDelay"},
        {R"({"ads": {"loadFailures": {"banner": 1}}})", "banner"},
        {R"({"ads": {"geography": 3}})", "geography"},
    };
    for (const auto& test : cases) {
        try {
            // The exception leaves Build before any handler is added, so the refused scripts leave
            // the story untouched.
            Build(test.script);
            ADD_FAILURE() << test.script;
        } catch (const Engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find("--services"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(test.fault), std::string::npos) << error.what();
        }
    }
}

/// Nothing answers inside the call that asked: the start, a load and each show's callbacks come on later frames, in
/// the order displayed, clicked, reward, revenue, hidden, and a unit is not ready from its show until the next load.
TEST_F(MaxSdkStandInTest, AnswersOnLaterFramesInTheOrderOfARealMediation) {
    Build(R"({"ads": {"initDelay": 0.5, "network": "N", "revenue": 0.02, "outcomes": ["click", "close", "fail"]}})");
    sdk->InitializeSdk();
    // Checked before any frame has run, which proves that the start is not reported from inside
    // InitializeSdk.
    EXPECT_TRUE(Take().empty());
    world.RunFor(0.45);
    // At 0.45 s the scripted delay of 0.5 s is not over; the next 0.1 s brings the time to 0.55 s
    // and the start with it.
    EXPECT_FALSE(sdk->IsInitialized());
    world.RunFor(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"initialized"}));
    sdk->Load(MaxFullScreenFormat::Rewarded, unit);
    // Asking for a load does not make the unit ready; that waits for the loaded callback on a
    // later frame.
    EXPECT_FALSE(sdk->IsReady(MaxFullScreenFormat::Rewarded, unit));
    world.RunFor(0.05);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded"}));

    // One row for each show, in the order of the scripted outcomes. A click still brings the
    // reward, a close brings revenue but no reward, and a failure gives one callback with neither
    // revenue nor hidden. The fourth row has no outcome left in the script and runs as an ad
    // watched to its end.
    const std::vector<std::vector<std::string>> shows{
        {"displayed", "clicked", "reward", "revenue N 0.02", "hidden"},
        {"displayed", "revenue N 0.02", "hidden"},
        {"display failed"},
        {"displayed", "reward", "revenue N 0.02", "hidden"},
    };
    for (const auto& expected : shows) {
        sdk->Show(MaxFullScreenFormat::Rewarded, unit, "LevelSkip");
        EXPECT_TRUE(Take().empty()) << "no callback from inside the show";
        EXPECT_FALSE(sdk->IsReady(MaxFullScreenFormat::Rewarded, unit));
        // Runs past the full length of an ad, so hidden has arrived before the story is compared.
        world.RunFor(MaxSdkStandIn::showSeconds + 0.1);
        EXPECT_EQ(Take(), expected);
        EXPECT_FALSE(sdk->IsReady(MaxFullScreenFormat::Rewarded, unit)) << "not ready until the next load";
        // Each pass must end with a loaded unit, or the next show would fail to display whatever
        // its scripted outcome.
        sdk->Load(MaxFullScreenFormat::Rewarded, unit);
        world.RunFor(0.05);
        EXPECT_EQ(Take(), (std::vector<std::string>{"loaded"}));
    }
}

TEST_F(MaxSdkStandInTest, ScriptedLoadFailuresComeFirstAndAShowOfAnUnloadedUnitFailsToDisplay) {
    Build(R"({"ads": {"initDelay": 0, "loadFailures": {"rewarded": 2}}})");
    sdk->InitializeSdk();
    world.RunFor(0.1);
    for (int i = 0; i < 3; ++i) {
        sdk->Load(MaxFullScreenFormat::Rewarded, unit);
        world.RunFor(0.05);
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"initialized", "load failed", "load failed", "loaded"}));
    // No interstitial was ever loaded, and the script has no outcomes, so the failure comes from
    // the missing load alone.
    sdk->Show(MaxFullScreenFormat::Interstitial, "android-interstitial", "Level_Fail");
    world.RunFor(0.05);
    EXPECT_EQ(Take(), (std::vector<std::string>{"display failed"}));
}

TEST_F(MaxSdkStandInTest, ABannerShownBeforeItExistsShowsOnceCreatedAndTheButtonOfThePlaceholderEndsAnAd) {
    Build(R"({"ads": {"initDelay": 0}})");
    StartAndLoad();
    // The request to show is remembered: nothing is visible yet, and CreateBanner then makes the
    // banner visible without a second request.
    sdk->ShowBanner("android-banner");
    EXPECT_FALSE(sdk->GetPlaceholders().bannerVisible);
    sdk->CreateBanner("android-banner");
    EXPECT_TRUE(sdk->GetPlaceholders().bannerVisible);
    sdk->HideBanner("android-banner");
    EXPECT_FALSE(sdk->GetPlaceholders().bannerVisible);

    // Drops the start and load callbacks, so the last comparison begins at the show.
    Take();
    sdk->Show(MaxFullScreenFormat::Rewarded, unit, "Shop");
    // The placeholder is looked at after a short run, since a show takes effect on a later frame.
    world.RunFor(0.05);
    EXPECT_EQ(sdk->GetPlaceholders().fullScreenPlacement, "Shop");
    EXPECT_TRUE(sdk->GetPlaceholders().fullScreenRewarded);
    // Ends the ad the way its close button would, long before a wait for its normal end would be
    // needed.
    sdk->EndAd(MaxSdkStandIn::Outcome::Close);
    world.RunFor(0.05);
    // No reward, because the ad was closed. The script sets neither network nor revenue, so the
    // name is empty, which leaves two spaces, and the amount is written as 0.0.
    EXPECT_EQ(Take(), (std::vector<std::string>{"displayed", "revenue  0.0", "hidden"}));
    // An empty placement means that no full-screen ad is on screen.
    EXPECT_TRUE(sdk->GetPlaceholders().fullScreenPlacement.empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Sdk
