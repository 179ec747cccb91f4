#include <gtest/gtest.h>

#include "engine/async/waits.h"
#include "engine/core/files.h"
#include "sdk/journal/journal.h"
#include "sdk/remote_config/remote_config.h"
#include "services/configuration/config_fetcher.h"
#include "services/configuration/config_providers.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Log::Level;

// Wraps the engine's awaitable in a Task, the form in which WaitFor takes its time limit.
Engine::Task<> Delay(double seconds) {
    co_await Engine::Seconds(seconds);
}

/// A service whose fetch ends when the test says so.
class HeldWrapper final : public IConfigServiceWrapper {
public:
    // The task stays pending until the test calls SetResult on `fetch`; a result set before
    // StartFetching gives a fetch that is complete from the outset.
    Engine::Task<> FetchAsync() override { return fetch.GetTask(); }
    bool ApplyFetched() override { return true; }
    // The prefix is ignored. The capital in the key matters: a later lookup of "FRESH" must still
    // find it.
    std::vector<std::string> GetKeys(std::string_view) override { return {"Fresh"}; }
    std::string GetValue(std::string_view, std::string_view) override { return "[7]"; }
    void LogExceptionDetails(std::exception_ptr error) override { Engine::Log::Exception(error); }

    Engine::CompletionSource<> fetch;
};

/// The remote fetcher over the service's stand-in, seeded with local values, as start-up makes it. The stand-in's
/// journal writes a file, which shows the calls of the completion step.
class RemoteFetch {
public:
    // The wrapper and the defaults must be in place before StartFetching, since SetDefault throws
    // once a fetch has begun.
    explicit RemoteFetch(std::string_view script) : service(Engine::ParseJson(script, "services"), journal) {
        fetcher.SetServiceWrapper(std::make_unique<FirebaseRemoteConfigWrapper>(&service));
        fetcher.SetDefault({{"Levels", "[1]"}, {"Shop", "{\"local\": true}"}});
        fetcher.StartFetching();
    }

    // The order of these members counts: the journal needs the folder and the clock, the service
    // needs the journal, and the fetcher's wrapper points at the service. Destruction runs
    // backwards, so the fetcher goes first.
    Engine::Testing::TestWorld world;
    const Engine::Testing::TemporaryFolder folder;
    Sdk::Journal journal{folder / "journal.txt", world.GetClock()};
    Sdk::RemoteConfigStandIn service;
    ConfigFetcher fetcher;
};

TEST(ConfigFetcher, WaitsAtMostFiveSecondsForTheRemoteValuesAndElseAnswersWithTheLocalOnes) {
    // In the first case the key is "SHOP" but the lookup is "shop", and the <NEWLINE> mark in the
    // value comes back as \r\n. The other two cases carry a remote "[2]" that must not show up in
    // any lookup.
    const struct {
        std::string_view name;
        std::string_view script;
        // World time at which the wait must end. It also tells the cases apart below: 5.0 stands
        // for the timeout and 0.5 for the fetch that is activated, so a changed delay needs those
        // checks changed too.
        double waited;
        std::string_view shop;
        std::vector<std::string_view> errors;
    } cases[] = {
        {"in time",
         R"({"remoteConfig": {"delay": 0.5, "values": {"SHOP": "{\"a\":<NEWLINE>1}"}}})",
         0.5,
         "{\"a\":\r\n1}",
         {}},
        {"too late",
         R"({"remoteConfig": {"delay": 6, "values": {"shop": "[2]"}}})",
         5.0,
         "{\"local\": true}",
         {"Remote config loading error: canceled = False, faulted = False, timedOut = True"}},
        {"no network",
         R"({"remoteConfig": {"delay": 0, "fail": true, "values": {"shop": "[2]"}}})",
         0.0,
         "{\"local\": true}",
         {"Remote config loading error: canceled = False, faulted = True, timedOut = False",
          "Firebase remote configs error code 2. See next error for exception details.",
          "The remote configuration could not be fetched: no network."}},
    };
    for (const auto& test : cases) {
        const Engine::Testing::LogCapture log;
        RemoteFetch remote(test.script);
        const Engine::Task<> wait = remote.fetcher.WaitFor(Delay(5.0));
        // The fetch and the limit both run on the world's clock, so frames must be made for either
        // to end. The wait ends on a frame, hence the tolerance of 0.05.
        while (!wait.IsCompleted()) {
            remote.world.Frames();
        }
        EXPECT_NEAR(remote.world.GetClock().GetRealTime(), test.waited, 0.05) << test.name;
        EXPECT_EQ(remote.fetcher.GetConfigOf("shop"), test.shop) << test.name;
        // No script has this key, so even a fetch in time must leave the default standing beside
        // the remote values.
        EXPECT_EQ(remote.fetcher.GetConfigOf("LEVELS"), "[1]") << test.name;
        EXPECT_EQ(log.Contains(Level::Warning, "Configs fetching timeout reached."), test.waited == 5.0) << test.name;

        // Goes on past the slowest script: 5 seconds waited and 2 more make 7, so the fetch with a
        // delay of 6 ends here, after its timeout.
        remote.world.RunFor(2.0);
        EXPECT_TRUE(remote.fetcher.IsLoaded()) << test.name << ": a fetcher with defaults always ends loaded";
        EXPECT_EQ(remote.fetcher.GetConfigOf("shop"), test.shop) << test.name << ": a late fetch stores nothing";
        std::vector<std::string> errors = log.GetTexts(Level::Error);
        EXPECT_EQ(errors, std::vector<std::string>(test.errors.begin(), test.errors.end())) << test.name;
        EXPECT_TRUE(log.Contains(Level::Log, "Setting Fetcher IsLoaded to True")) << test.name;
        EXPECT_EQ(Engine::ReadFile(remote.folder / "journal.txt").find("\"activate\"") != std::string::npos,
                  test.waited == 0.5)
            << test.name << ": only a fetch in time is activated";
    }
}

TEST(ConfigFetcher, MergesTheListsOfAPrefixInKeyOrderAndSkipsBlankAndEmptyOnes) {
    // Merging follows the order in which the keys were given, not their sorted order: in the last
    // case level_2 stands first and its object leads the result. In the first case "[1,2]" and "
    // [3] \n" lose their outer brackets and blanks and become "[1,2,3]", while "other" lacks the
    // prefix. With nothing to merge the answer is "[]", not an error.
    const struct {
        ConfigPairs values;
        std::string merged;
    } cases[] = {
        {{{"level_1", "[1,2]"}, {"other", "[9]"}, {"Level_2", "  [3] \n"}}, "[1,2,3]"},
        {{{"level_1", "[1]"}, {"level_2", "[]"}, {"level_3", "  "}, {"level_4", "[ ]"}, {"level_5", "[2]"}}, "[1,2]"},
        {{{"level_1", "[]"}}, "[]"},
        {{{"other", "[1]"}}, "[]"},
        {{{"level_2", "[{\"a\": [1]}]"}, {"level_1", "[{\"b\": 2}]"}}, "[{\"a\": [1]},{\"b\": 2}]"},
    };
    for (const auto& test : cases) {
        Engine::Testing::TestWorld world;
        ConfigFetcher fetcher;
        auto answered = std::make_unique<HeldWrapper>();
        // The fetch is complete before it starts, so Wait returns without any frames. The
        // wrapper's own key "Fresh" lacks the prefix and stays out of the merged list.
        answered->fetch.SetResult();
        fetcher.SetServiceWrapper(std::move(answered));
        fetcher.SetDefault(test.values);
        fetcher.StartFetching();
        fetcher.Wait();
        EXPECT_EQ(fetcher.GetMultiConfigOf("Level_"), test.merged);
    }
}

TEST(ConfigFetcher, RefusesEarlyLookupsSecondStartsAndLateDefaultsAndNamesTheKeysThatItHas) {
    const Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    ConfigFetcher fetcher;
    auto held = std::make_unique<HeldWrapper>();
    // Taken before the move, because the fetcher owns the wrapper afterwards and the test still
    // has to complete its fetch.
    HeldWrapper& wrapper = *held;
    fetcher.SetServiceWrapper(std::move(held));
    EXPECT_THROW(fetcher.Wait(), Engine::Error);
    fetcher.SetDefault({{"level_1", "[1]"}, {"coin_rewards", "{}"}});
    fetcher.StartFetching();
    EXPECT_THROW(fetcher.StartFetching(), Engine::Error);
    EXPECT_THROW(fetcher.SetDefault({}), Engine::Error);
    try {
        fetcher.GetConfigOf("level_1");
        ADD_FAILURE() << "a lookup before the end of the fetch";
    } catch (const Engine::Error& error) {
        EXPECT_TRUE(std::string_view(error.what()).starts_with("You should not call this method until the end"));
    }
    EXPECT_THROW(fetcher.Wait(), Engine::Error) << "the main thread would wait for itself";

    wrapper.fetch.SetResult();
    // Gives the fetcher frames in which to take up the completed fetch before the lookups.
    world.Frames(2);
    EXPECT_EQ(fetcher.GetConfigOf("FRESH"), "[7]");
    try {
        fetcher.GetConfigOf("Shop");
        ADD_FAILURE() << "an absent key";
    } catch (const ConfigNotFoundError& error) {
        // The message gives keys in lower case and sorted: "Shop" becomes shop, and coin_rewards
        // comes first although it was the second default.
        EXPECT_STREQ(error.what(), "Config of shop wasn't found. Available configs are: coin_rewards, fresh, level_1");
    }
    EXPECT_TRUE(fetcher.WaitFetching().IsSucceeded());
    // No frame runs between the call and the check, so the limit of 5 seconds plays no part once
    // the values are loaded.
    EXPECT_TRUE(fetcher.WaitFor(Delay(5.0)).IsCompleted());
    EXPECT_TRUE(log.Contains(Level::Log, "Configs are already loaded, not waiting."));
    // The pairs keep the order in which the defaults were given, unlike the sorted names in the
    // message above.
    EXPECT_EQ(fetcher.GetAllConfigPairs().front(), (std::pair<std::string, std::string>{"level_1", "[1]"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
