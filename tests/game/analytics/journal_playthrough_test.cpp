#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "support/run_program.h"
#include "support/scene_dump.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Testing::FindDumpedObject;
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
    /// `options` go after the others, such as "--allow-errors".
    ProgramResult Run(const std::string& script, std::string_view services = "{}",
                      const std::vector<std::string>& options = {}) {
        Engine::WriteFile(folder / "services.json", std::string(services));
        std::vector<std::string> arguments{"run",
                                           "-",
                                           "--no-render",
                                           "--data-dir",
                                           (folder / "data").string(),
                                           "--services",
                                           (folder / "services.json").string(),
                                           "--journal",
                                           (folder / "journal.txt").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProgramResult result = RunProgram(VORTANE_DEV_PROGRAM, arguments, script);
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

/// The text of the label of a dumped object, empty when it has none.
std::string LabelText(const Engine::Json& object) {
    for (const Engine::Json& component : object["components"].GetItems()) {
        if (component["type"].GetString() == "Text") {
            return component["fields"]["text"].GetString();
        }
    }
    return {};
}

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

    // Adjust has the same parameters as text.
    const std::vector<const Call*> adjustStarts = Find("adjust", "trackEvent");
    ASSERT_FALSE(adjustStarts.empty());
    ASSERT_EQ(adjustStarts[0]->args["token"].GetString(), "qz4kvt");
    std::vector<std::string> texts;
    for (const auto& [name, value] : adjustStarts[0]->args["callbackParameters"].GetMembers()) {
        texts.push_back(name + "=" + value.GetString());
    }
    std::string levelName;
    for (const Call* call : Find("firebase", "logEvent")) {
        if (levelName.empty() && call->args["name"].GetString() == "level_start") {
            levelName = call->args["parameters"]["level_name"].GetString();
        }
    }
    EXPECT_FALSE(levelName.empty());
    EXPECT_EQ(texts, (std::vector<std::string>{"level_number=1", "level_name=" + levelName, "level_count=1",
                                               "level_diff=Default", "level_random=False", "level_type=Normal",
                                               "game_mode=Normal"}));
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

/// At start-up Firebase hears the device id, the kind of build and the opening of the app; once the mediation has
/// started, Adjust and AppsFlyer start with the same id, Facebook starts, and the banner shows. Home then reports the
/// crafting scene. Neither AppsFlyer nor Facebook receives an event.
TEST_F(JournalTest, StartUpNamesTheSameDeviceToEveryServiceInTheOrderOfTheStart) {
    const ProgramResult result = Run("until-window CraftingWindow 30\nwait 2\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::vector<std::string> watched{"firebase setUserId",   "firebase setUserProperty",
                                           "firebase logEvent",    "max initializeSdk",
                                           "max setUserId",        "adjust start",
                                           "appsflyer initSdk",    "appsflyer setCustomerUserId",
                                           "appsflyer startSdk",   "facebook init",
                                           "facebook activateApp", "max showBanner",
                                           "appsflyer sendEvent",  "facebook logAppEvent"};
    std::vector<std::string> order;
    std::vector<std::string> ids;
    for (const Call& call : calls) {
        const std::string name = call.sdk + " " + call.call;
        if (std::ranges::find(watched, name) == watched.end()) {
            continue;
        }
        order.push_back(call.args.Find("name") != nullptr ? name + " " + call.args["name"].GetString() : name);
        for (const std::string_view field : {"userId", "externalDeviceId"}) {
            if (call.args.Find(field) != nullptr) {
                ids.push_back(call.args[field].GetString());
            }
        }
        if (name == "firebase setUserProperty") {
            EXPECT_EQ(call.args["value"].GetString(), "False") << "a release build";
        }
    }
    // The mediation starts as the services are made, before the start-up steps; Facebook answers on a later frame.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "max initializeSdk", "firebase setUserId", "firebase setUserProperty build_is_debug",
                         "firebase logEvent app_open", "max setUserId", "adjust start", "appsflyer initSdk",
                         "appsflyer setCustomerUserId", "appsflyer startSdk", "facebook init", "max showBanner",
                         "facebook activateApp", "firebase logEvent craft_scene_loaded"}));
    ASSERT_EQ(ids.size(), 4U);
    EXPECT_EQ(ids[0].size(), 33U);
    EXPECT_EQ(ids[0][2], '-');
    for (const std::string& id : ids) {
        EXPECT_EQ(id, ids[0]);
    }
}

/// A failed load of an interstitial is tried again after 2, 4, 8, 16 and 32 seconds, and after 32 seconds from then
/// on, until one loads.
TEST_F(JournalTest, FailedLoadsRetryAfterWaitsThatDoubleUpToThirtyTwoSeconds) {
    const ProgramResult result = Run("wait 130\n", R"({"ads": {"loadFailures": {"interstitial": 7}}})");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::vector<const Call*> loads = Find("max", "loadInterstitial");
    ASSERT_EQ(loads.size(), 8U) << "the first and seven retries, the last of which loads";
    const double waits[] = {2, 4, 8, 16, 32, 32, 32};
    for (std::size_t i = 0; i < std::size(waits); ++i) {
        EXPECT_NEAR(loads[i + 1]->time - loads[i]->time, waits[i], 0.05) << "retry " << i + 1;
    }
}

/// With the analytics SDKs failing on every event, each event is still tried on every platform, and the game goes on:
/// levels are won and lost, and a rewarded skip pays out.
TEST_F(JournalTest, TheGameStaysPlayableWhenTheAnalyticsPlatformsThrow) {
    const ProgramResult result =
        Run("play 1\ncraft\nuntil-window LevelFailedWindow 200\npress Skip\nuntil-window LevelCompletedWindow 100\n"
            "play 2\n",
            R"({"analytics": {"throwing": ["firebase", "adjust"]}})", {"--allow-errors"});
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_NE(result.output.find("The firebase SDK failed in logEvent."), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("The adjust SDK failed in trackAdRevenue."), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("to the end, 1 of"), std::string::npos) << result.output;
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::ranges::count(events, "firebase LevelSkipped"), 1);
    EXPECT_EQ(std::ranges::count(events, "adjust qz4kvt"), 3) << "the skipped level is won, and one more is played";
}

/// The settings' privacy button opens the consent window, whose buttons open the legal texts; accepting tells the
/// mediation once, for good, however often it is accepted. The button to the mediation's own consent flow shows in
/// the consent region only.
TEST_F(JournalTest, ThePrivacyButtonOpensTheConsentWindowAndAcceptingIsToldOnce) {
    const std::string settings =
        "until-window CraftingWindow 30\nwait 2\npress Settings\nuntil-window SettingsWindow 5\n";
    const std::string accept = "press PrivacyAndPolicy\nuntil-window GdprWindow 5\npress Accept\nwait 1\n";
    const ProgramResult result =
        Run(settings + "press PrivacyAndPolicy\nuntil-window GdprWindow 5\n" +
                "press PrivacyPolicy\npress TermsOfUse\npress Accept\nwait 1\n" + accept + "press AdChoices\nwait 1\n",
            R"({"ads": {"geography": 1}})");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::vector<const Call*> consents = Find("max", "setHasUserConsent");
    ASSERT_EQ(consents.size(), 1U);
    EXPECT_TRUE(consents[0]->args["hasUserConsent"].GetBool());
    std::vector<std::string> urls;
    for (const Call* call : Find("device", "openUrl")) {
        urls.push_back(call->args["url"].GetString());
    }
    EXPECT_EQ(urls, (std::vector<std::string>{"https://vortane.example/privacy", "https://vortane.example/terms"}));
    EXPECT_EQ(Find("max", "showCmpForExistingUser").size(), 1U);
    EXPECT_NE(result.output.find("CMP alert was shown successfully"), std::string::npos) << result.output;

    EXPECT_EQ(Run(settings + accept).status, 0) << "the window opens again, outside the region too";
    EXPECT_TRUE(Find("max", "setHasUserConsent").empty()) << "the consent was kept from the first run";
    EXPECT_NE(Run(settings + "press AdChoices\n").status, 0) << "no such button outside the region";
}

/// A pause at home is no interrupted level: a start after a kill there reports nothing.
TEST_F(JournalTest, APauseAtHomeIsNotReportedAtTheNextStart) {
    ASSERT_EQ(Run("until-window CraftingWindow 30\nwait 1\npause\nkill\n").status, 0);
    const ProgramResult result = Run("wait 5\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(std::ranges::count(Events(), "firebase level_finish"), 0);
    EXPECT_EQ(std::ranges::count(Events(), "adjust mb7xhe"), 0);
}

/// An attempt left by the home button is reported ended, as failed at the point the player had reached, with the
/// seconds since its own start; the publisher hears of no finish.
TEST_F(JournalTest, AnAttemptLeftByTheHomeButtonEndsFailedAfterItsOwnTime) {
    const ProgramResult result = Run("craft\nwait 6\npress HomeButton\nuntil-window CraftingWindow 30\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(Events(), (std::vector<std::string>{"firebase LevelStarted", "adjust qz4kvt", "firebase level_start",
                                                  "firebase LevelEnded"}));
    for (const Call* call : Find("firebase", "logEvent")) {
        if (call->args["name"].GetString() == "LevelEnded") {
            const Engine::Json& parameters = call->args["parameters"];
            EXPECT_EQ(parameters["type"].GetString(), "Failed");
            EXPECT_GE(parameters["failPointNumber"].GetInteger(), 0);
            EXPECT_GT(parameters["playTime"].GetNumber(), 5.0);
            EXPECT_LT(parameters["playTime"].GetNumber(), 9.0);
        }
    }
}

/// The install's conversion data reaches Firebase as the first-open event, the campaign's details and the user
/// properties with the campaign's category; data that cannot be read is logged and records nothing.
TEST_F(JournalTest, ConversionDataIsRecordedInFirebaseAndBadDataRecordsNothing) {
    const auto attribution = [](std::string_view data) {
        Engine::Json script = Engine::Json::Object();
        Engine::Json member = Engine::Json::Object();
        member.Set("conversionData", data);
        script.Set("attribution", std::move(member));
        return Engine::ToJsonText(script);
    };
    ProgramResult result =
        Run("wait 3\n", attribution(R"({"is_first_launch": true, "campaign": "0|a|b|Puzzle", "media_source": "net"})"));
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    std::vector<std::string> recorded;
    for (const Call& call : calls) {
        if (call.sdk == "firebase" && call.call == "setUserProperty" &&
            call.args["name"].GetString() != "build_is_debug") {
            recorded.push_back(call.args["name"].GetString() + "=" + call.args["value"].GetString());
        } else if (call.sdk == "firebase" && call.call == "logEvent" && call.args["name"].GetString() != "app_open" &&
                   call.args["name"].GetString() != "craft_scene_loaded") {
            recorded.push_back(call.args["name"].GetString() + " " + Engine::ToJsonText(call.args["parameters"]));
        }
    }
    EXPECT_EQ(
        recorded,
        (std::vector<std::string>{
            R"(af_first_open {"campaign":"0|a|b|Puzzle","source":"net","status":"","cost_cents_usd":0.0,"orig_cost":0.0})",
            R"(campaign_details {"campaign":"0|a|b|Puzzle","source":"net"})", "af_campaign=0|a|b|Puzzle",
            "af_campaign_id=", "af_cost_cents=", "af_orig_cost=", "af_media_source=net", "af_status=", "af_adgroup_id=",
            "af_adset=", "af_adset_id=", "af_cpi=", "af_channel=", "af_category=puzzle"}));

    for (const std::string_view bad : {R"({"campaign": "0|a|b|Puzzle", )", R"(["campaign"])"}) {
        result = Run("wait 3\n", attribution(bad), {"--allow-errors"});
        ASSERT_EQ(result.status, 0) << result.output << result.errors;
        EXPECT_NE(result.output.find("ERROR"), std::string::npos) << bad;
        for (const Call* call : Find("firebase", "setUserProperty")) {
            EXPECT_EQ(call->args["name"].GetString(), "build_is_debug") << bad;
        }
    }
}

/// The developer's build shows its fake ad in place of the mediation's: a rewarded one names its placement and shows
/// its rewarded part, and ends as watched or as closed by its two buttons.
TEST_F(JournalTest, TheDevelopersFakeAdIsWatchedOrCancelled) {
    const std::string dump = (folder / "dump.json").string();
    const ProgramResult result =
        Run("until-window CraftingWindow 30\nwait 5\npress OpenShop\nuntil-window ShopWindow 10\npress CoinsForAd\n"
            "until-window FakeAdWindow 5\ndump " +
                dump + "\npress Watch\nwait 1\npress CoinsForAd\nuntil-window FakeAdWindow 5\npress Cancel\nwait 1\n",
            "{}", {"--developer"});
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_TRUE(Find("max", "showRewardedAd").empty());
    std::vector<std::string> watches;
    for (const Call* call : Find("adjust", "trackEvent")) {
        if (call->args["token"].GetString() == "rj2nwa") {
            watches.push_back(call->args["callbackParameters"]["result"].GetString());
        }
    }
    EXPECT_EQ(watches, (std::vector<std::string>{"watched", "canceled"}));

    const Engine::Json scenes = Engine::ParseJson(Engine::ReadFile(dump), dump);
    const Engine::Json* window = Engine::Testing::FindInDumpedScenes(scenes, "FakeAdWindow");
    ASSERT_NE(window, nullptr);
    const Engine::Json* placement = FindDumpedObject((*window)["children"], "Placement");
    const Engine::Json* rewarded = FindDumpedObject((*window)["children"], "Rewarded");
    ASSERT_NE(placement, nullptr);
    ASSERT_NE(rewarded, nullptr);
    EXPECT_EQ(LabelText(*placement), "Shop");
    EXPECT_TRUE((*rewarded)["active"].GetBool());
}

/// The placeholder of a full-screen ad is left early with its cross, or followed with its other button, before it
/// ends by itself; each reaches the game as the ad's result.
TEST_F(JournalTest, ThePlaceholderAdIsClosedOrClickedByItsButtons) {
    const ProgramResult result = Run(
        "until-window CraftingWindow 30\npress OpenShop\nuntil-window ShopWindow 10\nwait 1\n"
        "press CoinsForAd\nframes 10\npress CloseAd\nwait 2\npress CoinsForAd\nframes 10\npress LearnMore\nwait 2\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    std::vector<std::string> results;
    for (const Call* call : Find("firebase", "logEvent")) {
        if (call->args["name"].GetString() == "ShowAdRewarded") {
            results.push_back(call->args["parameters"]["result"].GetString());
        }
    }
    EXPECT_EQ(results, (std::vector<std::string>{"Closed", "Clicked"}));
}

/// The game's frame counter reports each window of 1200 frames to Firebase, in milliseconds.
TEST_F(JournalTest, EachWindowOfFramesIsReportedToFirebase) {
    const ProgramResult result = Run("wait 25\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(Shape("FPS"),
              (std::vector<std::string>{"avgFrameLength:float", "maxFrameLenght:float", "medFrameLenght:float",
                                        "percentile_80:float", "percentile_95:float"}));
    for (const Call* call : Find("firebase", "logEvent")) {
        if (call->args["name"].GetString() == "FPS") {
            EXPECT_NEAR(call->args["parameters"]["medFrameLenght"].GetNumber(), 1000.0 / 60.0, 0.01);
        }
    }
}

/// From the starting level on, a won level plays the "Level_Complete" interstitial before its end is reported; the
/// global capping then holds back the interstitial of the next loss.
TEST_F(JournalTest, AWonLevelPlaysItsInterstitialBeforeItsEndAndTheGlobalCappingHoldsTheNext) {
    const ProgramResult result =
        Run("play 1\ncraft\nuntil-window LevelFailedWindow 200\npress Restart\nuntil-window CraftingWindow 100\n",
            R"({"remoteConfig": {"values": {"interstitial": "{\"LevelToShowAd\": 1, \"GlobalTimeCapping\": 600}"}}})");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::vector<const Call*> shows = Find("max", "showInterstitial");
    ASSERT_EQ(shows.size(), 1U);
    EXPECT_EQ(shows[0]->args["placement"].GetString(), "Level_Complete");
    EXPECT_EQ(Events(), (std::vector<std::string>{"firebase LevelStarted", "adjust qz4kvt", "firebase level_start",
                                                  "adjust tf9ucy", "firebase video_ads_started", "firebase purchase",
                                                  "firebase ShowAdInt", "adjust rj2nwa", "firebase video_ads_watch",
                                                  "firebase LevelEnded", "adjust mb7xhe", "firebase level_finish",
                                                  // Level 2, lost with no interstitial.
                                                  "firebase LevelStarted", "adjust qz4kvt", "firebase level_start",
                                                  "firebase LevelEnded", "adjust mb7xhe", "firebase level_finish"}));
    for (const Call* call : Find("firebase", "logEvent")) {
        if (call->args["name"].GetString() == "video_ads_watch") {
            EXPECT_EQ(call->args["parameters"]["ad_type"].GetString(), "interstitial");
            EXPECT_EQ(call->args["parameters"]["placement"].GetString(), "level_complete");
        }
    }
}

/// Home reports the crafting scene with the level to come, each tap on it with its place and the screen's size, and
/// each chosen crystal by its slot in the event's name.
TEST_F(JournalTest, TheCraftingSceneReportsItsLoadTapsAndChosenCrystals) {
    const ProgramResult result = Run("craft\nwait 1\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    std::vector<std::string> crafting;
    for (const Call* call : Find("firebase", "logEvent")) {
        const std::string& name = call->args["name"].GetString();
        const Engine::Json& parameters = call->args["parameters"];
        if (name == "craft_scene_loaded") {
            EXPECT_EQ(parameters["level"].GetInteger(), 1);
            crafting.push_back(name);
        } else if (name == "craft_scene_user_tap") {
            EXPECT_EQ(parameters["x_res"].GetInteger(), 540);
            EXPECT_EQ(parameters["y_res"].GetInteger(), 960);
            for (const std::string_view axis : {"x_pos_norm", "y_pos_norm"}) {
                EXPECT_FALSE(parameters[axis].IsInteger()) << axis;
                EXPECT_GE(parameters[axis].GetNumber(), 0.0) << axis;
                EXPECT_LE(parameters[axis].GetNumber(), 1.0) << axis;
            }
            crafting.push_back(name);
        } else if (name.starts_with("craft_crystal_selected_")) {
            EXPECT_TRUE(std::ranges::all_of(name.substr(23), [](char c) { return c >= '0' && c <= '9'; })) << name;
            EXPECT_TRUE(parameters["crystal_id"].IsString()) << name;
            EXPECT_FALSE(parameters["crystal_id"].GetString().empty()) << name;
            crafting.push_back("craft_crystal_selected");
        }
    }
    ASSERT_FALSE(crafting.empty());
    EXPECT_EQ(crafting.front(), "craft_scene_loaded");
    EXPECT_NE(std::ranges::find(crafting, "craft_scene_user_tap"), crafting.end());
    EXPECT_NE(std::ranges::find(crafting, "craft_crystal_selected"), crafting.end());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
