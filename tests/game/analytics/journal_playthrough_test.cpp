#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

/// One call that a stand-in received.
struct Call {
    double time = 0.0;
    std::string sdk;
    std::string call;
    Engine::Json args;
};

/// A scripted run of the game over a data folder, with the stand-ins scripted and their journal written.
class JournalTest : public testing::Test {
protected:
    ProgramResult Run(const std::string& script, std::string_view services = "{}") {
        Engine::WriteFile(folder / "services.json", std::string(services));
        const ProgramResult result =
            RunProgram(VORTANE_DEV_PROGRAM,
                       {"run", "-", "--no-render", "--data-dir", (folder / "data").string(), "--services",
                        (folder / "services.json").string(), "--journal", (folder / "journal.txt").string()},
                       script);
        calls.clear();
        for (const std::string& line : Engine::Split(Engine::ReadFile(folder / "journal.txt"), '\n')) {
            if (!line.empty()) {
                const Engine::Json entry = Engine::ParseJson(line, "journal");
                calls.push_back(
                    {entry["time"].GetNumber(), entry["sdk"].GetString(), entry["call"].GetString(), entry["args"]});
            }
        }
        return result;
    }

    /// The analytics events of the level and ad set, as "firebase name" or "adjust token", in their order.
    std::vector<std::string> Events() const {
        static const std::vector<std::string> names{"level_start",       "level_finish",    "video_ads_available",
                                                    "video_ads_started", "video_ads_watch", "LevelStarted",
                                                    "LevelEnded",        "ShowAdInt",       "ShowAdRewarded",
                                                    "LevelSkipped",      "purchase"};
        std::vector<std::string> events;
        for (const Call& call : calls) {
            if (call.sdk == "firebase" && call.call == "logEvent" &&
                std::ranges::find(names, call.args["name"].GetString()) != names.end()) {
                events.push_back("firebase " + call.args["name"].GetString());
            } else if (call.sdk == "adjust" && call.call == "trackEvent") {
                events.push_back("adjust " + call.args["token"].GetString());
            }
        }
        return events;
    }

    /// The parameters of the first Firebase event of that name after `from`, as "name:type" in their order.
    std::vector<std::string> Shape(std::string_view name) const {
        for (const Call& call : calls) {
            if (call.sdk == "firebase" && call.call == "logEvent" && call.args["name"].GetString() == name) {
                std::vector<std::string> shape;
                for (const auto& [key, value] : call.args["parameters"].GetMembers()) {
                    shape.push_back(key + ":" + (value.IsInteger() ? "int" : value.IsNumber() ? "float" : "text"));
                }
                return shape;
            }
        }
        return {};
    }

    std::vector<const Call*> Find(std::string_view sdk, std::string_view callName) const {
        std::vector<const Call*> found;
        for (const Call& call : calls) {
            if (call.sdk == sdk && call.call == callName) {
                found.push_back(&call);
            }
        }
        return found;
    }

    Engine::Testing::TemporaryFolder folder;
    std::vector<Call> calls;
};

const std::vector<std::string> levelBlock{"level_number:int",  "level_name:text", "level_count:int", "level_diff:text",
                                          "level_random:text", "level_type:text", "game_mode:text"};

std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

/// Start-up, a win, a loss with its restart and a rewarded skip give the publisher's and the game's events in order,
/// each set to its own platform, with their parameters' names, order and types.
TEST_F(JournalTest, AWinALossWithRestartAndARewardedSkipGiveTheirEventsInOrder) {
    const ProgramResult result =
        Run("play 1\ncraft\nuntil-window LevelFailedWindow 200\npress Restart\nuntil-window CraftingWindow 100\n"
            "craft\nuntil-window LevelFailedWindow 200\npress Skip\nuntil-window LevelCompletedWindow 100\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(Events(),
              (std::vector<std::string>{// Level 1, won.
                                        "firebase LevelStarted", "adjust qz4kvt", "firebase level_start",
                                        "firebase LevelEnded", "adjust mb7xhe", "firebase level_finish",
                                        // Level 2, lost and restarted from the failed window.
                                        "firebase LevelStarted", "adjust qz4kvt", "firebase level_start",
                                        "firebase LevelEnded", "adjust mb7xhe", "firebase level_finish",
                                        // Level 2 again, lost and skipped by a rewarded ad.
                                        "firebase LevelStarted", "adjust qz4kvt", "firebase level_start",
                                        "firebase LevelEnded", "adjust tf9ucy", "firebase video_ads_started",
                                        "firebase purchase", "firebase ShowAdRewarded", "adjust rj2nwa",
                                        "firebase video_ads_watch", "firebase LevelSkipped", "firebase LevelEnded"}));
    EXPECT_EQ(Shape("level_start"), levelBlock);
    EXPECT_EQ(Shape("level_finish"), With(levelBlock, {"result:text", "time:int", "progress:int", "continue:int"}));
    EXPECT_EQ(Shape("video_ads_watch"),
              With({"ad_type:text", "placement:text", "result:text", "connection:text"}, levelBlock));
    EXPECT_EQ(Shape("LevelStarted"),
              (std::vector<std::string>{"level:int", "attempt:int", "weapon:text", "levelID:text"}));
    EXPECT_EQ(Shape("LevelEnded"), (std::vector<std::string>{"level:int", "attempt:int", "failPointNumber:int",
                                                             "playTime:float", "weapon:text", "type:text"}));
    EXPECT_EQ(Shape("ShowAdRewarded"), (std::vector<std::string>{"level:int", "result:text", "placement:text"}));

    const std::vector<const Call*> finishes = Find("firebase", "logEvent");
    std::vector<std::string> results;
    for (const Call* call : finishes) {
        if (call->args["name"].GetString() == "level_finish") {
            const Engine::Json& parameters = call->args["parameters"];
            results.push_back(Engine::Format("{0} {1} {2}", parameters["level_number"].GetInteger(),
                                             parameters["result"].GetString(), parameters["progress"].GetInteger()));
            EXPECT_GT(parameters["time"].GetInteger(), 3) << "the level's own seconds, from its stamps";
        }
        if (call->args["name"].GetString() == "video_ads_watch") {
            EXPECT_EQ(call->args["parameters"]["placement"].GetString(), "levelskip");
            EXPECT_EQ(call->args["parameters"]["result"].GetString(), "watched");
        }
    }
    EXPECT_EQ(results, (std::vector<std::string>{"1 Win 100", "2 Fail 0"}));
}

/// A rewarded ad watched for coins in the shop, at home, gives the ad's events with the placement "Shop", each to its
/// own platform, and the level block of the level to come.
TEST_F(JournalTest, AShopAdGivesTheRewardedAdEventsWithItsPlacement) {
    const ProgramResult result =
        Run("until-window CraftingWindow 30\npress OpenShop\nuntil-window ShopWindow 10\nwait 1\npress "
            "CoinsForAd\nwait 3\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"adjust tf9ucy", "firebase video_ads_started", "firebase purchase",
                                        "firebase ShowAdRewarded", "adjust rj2nwa", "firebase video_ads_watch"}));
    EXPECT_EQ(Shape("video_ads_started"),
              (std::vector<std::string>{"ad_type:text", "placement:text", "result:text", "connection:text"}));
    EXPECT_EQ(Shape("video_ads_watch"),
              With({"ad_type:text", "placement:text", "result:text", "connection:text"}, levelBlock));
    EXPECT_EQ(Shape("ShowAdRewarded"), (std::vector<std::string>{"level:int", "result:text", "placement:text"}));
    EXPECT_EQ(Shape("purchase"),
              (std::vector<std::string>{"adUnitIdentifier:text", "currency:text", "networkName:text", "value:float",
                                        "location:text", "ad_provider:text", "ad_unit_name:text", "ad_source:text",
                                        "ad_format:text", "creative_name:text"}));
    for (const Call* call : Find("firebase", "logEvent")) {
        const std::string& name = call->args["name"].GetString();
        const Engine::Json& parameters = call->args["parameters"];
        if (name == "video_ads_watch") {
            EXPECT_EQ(parameters["placement"].GetString(), "shop");
            EXPECT_EQ(parameters["result"].GetString(), "watched");
            EXPECT_EQ(parameters["level_number"].GetInteger(), 1);
        } else if (name == "ShowAdRewarded") {
            EXPECT_EQ(parameters["placement"].GetString(), "Shop");
            EXPECT_EQ(parameters["result"].GetString(), "Watched");
        } else if (name == "purchase") {
            EXPECT_EQ(parameters["ad_unit_name"].GetString(), "Shop");
            EXPECT_EQ(parameters["ad_format"].GetString(), "reward");
        }
    }
    for (const Call* call : Find("adjust", "trackEvent")) {
        EXPECT_EQ(call->args["callbackParameters"]["placement"].GetString(), "shop") << call->args["token"].GetString();
    }
}

/// From the starting level on, a lost level plays the "Level_Fail" interstitial; the group capping holds the next
/// one back. The interstitial's failed loads retry after 2, 4 and 8 s.
TEST_F(JournalTest, InterstitialsKeepTheStartingLevelAndTheCappingAndFailedLoadsRetry) {
    const ProgramResult result =
        Run("play 1\n"
            "craft\nuntil-window LevelFailedWindow 200\npress Restart\nuntil-window CraftingWindow 100\n"
            "craft\nuntil-window LevelFailedWindow 200\npress Restart\nuntil-window CraftingWindow 100\n",
            R"({"ads": {"loadFailures": {"interstitial": 3}},
            "remoteConfig": {"values": {"interstitial": "{\"LevelToShowAd\": 2, \"SpecificCappings\": [{\"PlacementsGroup\": [\"Level_Complete\", \"Level_Fail\"], \"TimeCapping\": 600}]}"}}})");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::vector<const Call*> shows = Find("max", "showInterstitial");
    ASSERT_EQ(shows.size(), 1U) << "none on level 1, one on the first loss of level 2, then capped";
    EXPECT_EQ(shows[0]->args["placement"].GetString(), "Level_Fail");
    std::vector<std::string> events = Events();
    EXPECT_EQ(std::ranges::count(events, "firebase ShowAdInt"), 1);
    EXPECT_EQ(std::ranges::count(events, "adjust tf9ucy"), 1);

    const std::vector<const Call*> loads = Find("max", "loadInterstitial");
    ASSERT_GE(loads.size(), 4U);
    const double waits[] = {2, 4, 8};
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        EXPECT_NEAR(loads[i + 1]->time - loads[i]->time, waits[i], 0.05) << "retry " << i + 1;
    }
}

/// A level paused and killed is reported as failed at the next start, once to each service; a start after that
/// reports nothing more.
TEST_F(JournalTest, ALevelPausedAndKilledIsReportedFinishedAtTheNextStartOnce) {
    ASSERT_EQ(Run("craft\nwait 2\npause\nkill\n").status, 0);
    for (int start = 0; start < 2; ++start) {
        const ProgramResult result = Run("wait 5\n");
        ASSERT_EQ(result.status, 0) << result.output << result.errors;
        std::vector<std::string> finishes;
        for (const std::string& event : Events()) {
            if (event == "firebase level_finish" || event == "adjust mb7xhe") {
                finishes.push_back(event);
            }
        }
        EXPECT_EQ(finishes, start == 0 ? (std::vector<std::string>{"adjust mb7xhe", "firebase level_finish"})
                                       : std::vector<std::string>{})
            << "start " << start;
        if (start == 0) {
            const Call* finish = nullptr;
            for (const Call* call : Find("firebase", "logEvent")) {
                finish = call->args["name"].GetString() == "level_finish" ? call : finish;
            }
            ASSERT_NE(finish, nullptr);
            EXPECT_EQ(finish->args["parameters"]["result"].GetString(), "Fail");
            EXPECT_EQ(finish->args["parameters"]["progress"].GetInteger(), 0);
            EXPECT_EQ(finish->args["parameters"]["time"].GetInteger(), 0);
        }
    }
}

/// An SDK that never starts, or ads that fail to display, leave the game playable.
TEST_F(JournalTest, TheGameStaysPlayableWithAMediationThatNeverStartsOrAdsThatFailToDisplay) {
    const struct {
        std::string_view services;
        std::string_view script;
    } cases[] = {
        {R"({"ads": {"initDelay": 100000}})", "play 2\n"},
        {R"({"ads": {"outcomes": ["fail", "fail"]}})",
         "craft\nuntil-window LevelFailedWindow 200\npress Skip\nwait 2\npress Restart\nuntil-window CraftingWindow "
         "100\nplay 1\n"},
    };
    for (const auto& test : cases) {
        const ProgramResult result = Run(std::string(test.script), test.services);
        EXPECT_EQ(result.status, 0) << test.services << result.output << result.errors;
        EXPECT_NE(result.output.find("to the end, 1 of"), std::string::npos) << test.services << result.output;
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
