#include "sdk/ads/ad_mediation.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "sdk/journal/journal.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Sdk {
namespace {

/// The stand-in over a script, on a world driven by hand, with its journal in a file.
class AdsStandInTest : public testing::Test {
protected:
    void Build(std::string_view script) {
        // The journal takes the world's clock, so the times in its entries are simulated seconds
        // that RunFor moves.
        journal = std::make_unique<Journal>(folder / "journal.txt", world.GetClock());
        ads = std::make_unique<AdsStandIn>(Engine::ParseJson(script, "services"), *journal);
        ads->RevenueReceived.Add(this, [this](const AdRevenueInfo& info) { revenues.push_back(info); });
    }

    /// The journal's calls in their order, with their times in seconds.
    std::vector<std::pair<std::string, double>> Entries() const {
        // The file is read while the journal is still open, so the tests rely on each recorded
        // call having reached the file by then.
        std::vector<std::pair<std::string, double>> calls;
        for (const std::string& line : Engine::Split(Engine::ReadFile(folder / "journal.txt"), '\n')) {
            // The newline after the last entry can leave an empty piece, which would not parse as
            // JSON.
            if (!line.empty()) {
                const Engine::Json entry = Engine::ParseJson(line, "journal");
                EXPECT_EQ(entry["sdk"].GetString(), "max");
                calls.emplace_back(entry["call"].GetString(), entry["time"].GetNumber());
            }
        }
        return calls;
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> names;
        for (const auto& [call, time] : Entries()) {
            names.push_back(call);
        }
        return names;
    }

    /// Shows one ad and lets it end; the result.
    AdWatchResult Watch(bool rewardedAd) {
        const Engine::Task<AdWatchResult> shown =
            rewardedAd ? ads->ShowRewardedAd("LevelSkip") : ads->ShowInterstitialAd("Level_Complete");
        // The extra 0.05 s takes the run past the end of the ad and also covers the next load of
        // that format, so calls to Watch can follow each other directly.
        world.RunFor(AdsStandIn::showSeconds + 0.05);
        EXPECT_TRUE(shown.IsCompleted());
        return shown.GetResult();
    }

    Engine::Testing::TemporaryFolder folder;
    Engine::Testing::TestWorld world;
    std::unique_ptr<Journal> journal;
    std::unique_ptr<AdsStandIn> ads;
    std::vector<AdRevenueInfo> revenues;
};

TEST_F(AdsStandInTest, RefusesAScriptItCannotFollowNamingTheMember) {
    // A bad value is named by its own path, with list positions counted from 0, so "skip" is
    // ads.outcomes[1]. A member that is not known is reported by the object that holds it:
    // "banner" gives ads.loadFailures and "reward" gives ads.
    const struct {
        std::string_view script;
        std::string_view field;
    } cases[] = {
        {R"({"ads": {"outcomes": ["watch", "skip"]}})", "ads.outcomes[1]"},
        {R"({"ads": {"initDelay": -1}})", "ads.initDelay"},
        {R"({"ads": {"loadFailures": {"banner": 1}}})", "ads.loadFailures"},
        {R"({"ads": {"loadFailures": {"rewarded": -2}}})", "ads.loadFailures.rewarded"},
        {R"({"ads": {"reward": 1}})", "ads"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.script);
        try {
            Build(test.script);
            ADD_FAILURE() << "taken";
        } catch (const Engine::DataError& error) {
            const std::string text = error.what();
            // The message must name both the --services source and the faulty path; the rest of
            // its wording is left free.
            EXPECT_NE(text.find("--services"), std::string::npos) << text;
            EXPECT_NE(text.find(test.field), std::string::npos) << text;
        }
    }
}

TEST_F(AdsStandInTest, EndsEachFullScreenAdWithTheNextScriptedOutcomeThenWithWatching) {
    // The remoteConfig section belongs to another reader of the same script and must not make the
    // ads part refuse it.
    Build(R"({"ads": {"initDelay": 0.5, "network": "N", "revenue": 0.02, "outcomes": ["click", "close", "fail"]},
              "remoteConfig": {"values": {}}})");
    // The result is read without moving the world, so a show before Start has to complete at once.
    EXPECT_EQ(ads->ShowInterstitialAd("Level_Complete").GetResult(), AdWatchResult::NotAvailable) << "not started";
    std::vector<bool> availability;
    // Added before Start so that the first change to available is caught too.
    ads->InterstitialAdAvailabilityChanged.Add(this, [&availability](bool ready) { availability.push_back(ready); });
    ads->Start();
    // 0.4 s is still inside the scripted delay of 0.5 s; the further 0.15 s passes it and leaves
    // time for the first loads.
    world.RunFor(0.4);
    EXPECT_FALSE(ads->HasInterstitialAndNotCapped("Level_Complete"));
    world.RunFor(0.15);
    EXPECT_TRUE(ads->HasInterstitialAndNotCapped("Level_Complete"));
    EXPECT_TRUE(ads->HasRewardedVideoAndNotCapped("LevelSkip"));

    // Both formats draw on one list of outcomes: click goes to the interstitial, close to the
    // rewarded ad, fail to the next interstitial. The fourth show finds the list used up and
    // counts as watched.
    EXPECT_EQ(Watch(false), AdWatchResult::Clicked);
    EXPECT_EQ(Watch(true), AdWatchResult::Closed);
    EXPECT_EQ(Watch(false), AdWatchResult::Closed) << "failed to display";
    EXPECT_EQ(Watch(true), AdWatchResult::Watched);
    // Interstitials alone appear here: true after the first load, then false and true for each of
    // the two interstitial shows. The rewarded shows add nothing.
    EXPECT_EQ(availability, (std::vector<bool>{true, false, true, false, true}));
    ASSERT_EQ(revenues.size(), 3U) << "an ad that failed to display earns nothing";
    EXPECT_EQ(revenues[0].Source, "N");
    EXPECT_EQ(revenues[0].Placement, "Level_Complete");
    EXPECT_EQ(revenues[0].AdFormat, AdFormat::Interstitial);
    EXPECT_DOUBLE_EQ(revenues[0].Value, 0.02);
    // The second revenue is from the rewarded ad that was closed early, so closing an ad does not
    // cancel its revenue.
    EXPECT_EQ(revenues[1].AdFormat, AdFormat::Rewarded);
    // The journal begins with initializeSdk, so the show refused before Start left no entry. After
    // the start, each show is followed by a new load of the same format.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"initializeSdk", "loadInterstitial", "loadRewardedAd", "createBanner",
                                        "showInterstitial", "loadInterstitial", "showRewardedAd", "loadRewardedAd",
                                        "showInterstitial", "loadInterstitial", "showRewardedAd", "loadRewardedAd"}));
    // Compared as raw text, because parsing would hide the order of the members and the compact
    // spacing.
    const std::string written = Engine::ReadFile(folder / "journal.txt");
    EXPECT_NE(
        written.find(R"("call":"showInterstitial","args":{"adUnitId":"interstitial","placement":"Level_Complete"})"),
        std::string::npos)
        << written;
}

TEST_F(AdsStandInTest, RetriesAFailedLoadAfterWaitsThatDoubleUpToTheLongest) {
    Build(R"({"ads": {"initDelay": 0, "loadFailures": {"rewarded": 6}}})");
    ads->Start();
    // The waits add up to 2 + 4 + 8 + 16 + 32 + 32 = 94 s, so at 90 s the sixth load has failed
    // and the seventh, which succeeds, is still to come. The next 10 s take in that one.
    world.RunFor(90.0);
    EXPECT_FALSE(ads->HasRewardedVideos());
    world.RunFor(10.0);
    std::vector<double> loads;
    for (const auto& [call, time] : Entries()) {
        if (call == "loadRewardedAd") {
            loads.push_back(time);
        }
    }
    const double waits[] = {2, 4, 8, 16, 32, 32};
    // Six failures and one success make seven loads. This must stop the test on a mismatch, since
    // the loop reads loads[i + 1].
    ASSERT_EQ(loads.size(), std::size(waits) + 1);
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        EXPECT_NEAR(loads[i + 1] - loads[i], waits[i], 0.03) << "retry " << i + 1;
    }
    EXPECT_TRUE(ads->HasRewardedVideos());
    EXPECT_TRUE(ads->HasInterstitialAndNotCapped("Level_Fail")) << "the other format loads at once";
}

TEST_F(AdsStandInTest, AShowWhileAnotherIsOnScreenEndsThatOneAsClosed) {
    Build(R"({"ads": {"initDelay": 0}})");
    ads->Start();
    world.RunFor(0.1);
    const Engine::Task<AdWatchResult> first = ads->ShowInterstitialAd("Level_Complete");
    world.RunFor(0.5);
    const Engine::Task<AdWatchResult> second = ads->ShowRewardedAd("Shop");
    // The world does not move between the second show and this check, so the first task must be
    // completed inside that call.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.GetResult(), AdWatchResult::Closed);
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_TRUE(ads->HasInterstitialAndNotCapped("Level_Complete")) << "the ended one's format loaded again";
    world.RunFor(AdsStandIn::showSeconds + 0.05);
    EXPECT_EQ(second.GetResult(), AdWatchResult::Watched);
    // Two ads were shown, yet a single revenue arrived.
    EXPECT_EQ(revenues.size(), 1U);
}

}  // namespace
}  // namespace Kestrova::Vortane::Sdk
