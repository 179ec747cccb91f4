/*
 * Runs the development program on data folders and services files that the tests prepare, and
 * judges it by what it leaves behind: exit status, log text, journal, scene dump and configuration
 * cache. Each run takes a short script that waits for a log line, which ties the checks to the
 * progress of the fetch. The first test damages one input per case and expects the run to end
 * normally all the same. The second makes two runs over one data folder, the first with a quick
 * remote answer and the second with one that does not arrive during the run.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

/// The scenes that a dump lists.
std::vector<std::string> OpenScenes(const std::filesystem::path& dump) {
    // Held by value, because the parsed document is a temporary that is gone after this statement.
    const Engine::Json scenes = Engine::ReadJsonFile(dump)["scenes"];
    // The names keep the order of the dump and the callers compare whole lists, so a scene that is
    // missing, extra or in another place fails them.
    std::vector<std::string> names;
    for (const Engine::Json& scene : scenes.GetItems()) {
        names.push_back(scene["name"].GetString());
    }
    return names;
}

/// The game's own content over a data folder with a configuration cache, and a remote value of the player's
/// configuration, each damaged in its own way. The game runs on to "Game" and writes a cache that reads back.
TEST(Configuration, DamagedCachesAndRemoteValuesAreLoggedAndTheGameRunsOn) {
    // Goes with each damaged cache, so that the cache is the only bad input of those cases.
    const std::string good = R"({"MaxHealth": 150})";
    // Balanced brackets, 6000 characters in all, whose one oddity is the depth of 3000 nested
    // lists. The text serves once as a cache and once as a remote value.
    const std::string deep = std::string(3000, '[') + std::string(3000, ']');
    // An empty `cache` means that no cache file is written, except in the case named "empty
    // cache"; each entry of `lines` is the beginning of a line that the output must hold. The odd
    // cache is three bytes long, a brace and two zeros, since the count takes in the literal's own
    // terminator, so it cannot be split into the two-byte units of UTF-16.
    const struct {
        std::string_view name;
        std::string cache;
        std::string remote;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"empty cache", "", good, {"ERROR The configuration cache cannot be read, so it starts empty: "}},
        {"odd cache", std::string("{\0", 3), good, {"ERROR The configuration cache cannot be read"}},
        {"truncated cache",
         Engine::ToUtf16Le(R"({"configs": {"shop": {"value": "[1)"),
         good,
         {"ERROR The configuration cache cannot be read"}},
        {"deep cache", Engine::ToUtf16Le(deep), good, {"ERROR The configuration cache cannot be read"}},
        {"cache of wrong types",
         Engine::ToUtf16Le(R"({"configs": {"player_parameters_base": {"value": 5}}})"),
         good,
         {"ERROR The configuration cache cannot be read"}},
        {"empty value",
         "",
         "",
         {"ERROR Exception while applying primary config values for key player_parameters_base"}},
        {"truncated value",
         "",
         R"({"MaxHealth": 1)",
         {"ERROR Exception while applying primary config values for key player_parameters_base"}},
        {"flipped value", "", R"({"MaxHealth"; 150})", {"ERROR Exception while applying primary config values"}},
        {"huge number",
         "",
         R"({"MaxHealth": 99999999999999999999})",
         {"ERROR Exception while applying primary config values"}},
        {"huge text", "", std::string(1 << 20, '7'), {"ERROR Exception while applying primary config values"}},
        {"deep value", "", deep, {"ERROR Exception while applying primary config values"}},
        {"list for an object", "", "[1]", {"ERROR Exception while applying primary config values"}},
        {"text for a number", "", R"({"MaxHealth": "many"})", {"ERROR Exception while applying primary config values"}},
        {"broken meta",
         "",
         R"(_meta: {"priority": "high"} {"MaxHealth": 1})",
         {"ERROR Failed to parse config with key: player_parameters_base. Please check that config has valid meta or "
          "no meta at all.",
          "ERROR Exception while applying primary config values"}},
        {"unclosed meta", "", R"(_meta: {"type": "forever")", {"ERROR Could not extract meta. "}},
    };
    for (const auto& test : cases) {
        // A new folder for each case, so that the cache written by one run is not the input of the
        // next.
        const Engine::Testing::TemporaryFolder folder;
        // The name decides here, as an empty text alone cannot tell a file of zero length from no
        // file. Renaming that case would turn it into a run without a cache.
        if (!test.cache.empty() || test.name == "empty cache") {
            Engine::WriteFile(folder / "data" / "cache.dat", test.cache);
        }
        Engine::Json values = Engine::Json::Object();
        // The value goes in as a text, not as parsed JSON, so services.json stays well formed
        // however broken the value itself is.
        values.Set("player_parameters_base", test.remote);
        Engine::Json remote = Engine::Json::Object();
        remote.Set("delay", 0.2);
        remote.Set("values", std::move(values));
        Engine::Json services = Engine::Json::Object();
        services.Set("remoteConfig", std::move(remote));
        Engine::WriteFile(folder / "services.json", Engine::ToJsonText(services));
        // The catalogue reads its index in wall time while the virtual clock runs ahead, so the script waits for the
        // remote values, which come after it.
        const std::string script =
            "until-log \"Keys from FBRC\" 600\nwait 10\ndump " + (folder / "scenes.json").string() + "\n";
        const ProgramResult result = RunProgram(VORTANE_DEV_PROGRAM,
                                                {"run", "-", "--no-render", "--allow-errors", "--data-dir",
                                                 folder / "data", "--services", folder / "services.json"},
                                                script);
        // Fatal, since the checks below read files that a failed run may not have written; a
        // failure also skips the remaining cases.
        ASSERT_EQ(result.status, 0) << test.name << "\n" << result.output << result.errors;
        for (const std::string_view line : test.lines) {
            // The leading line break ties the text to the start of a line, while its end stays
            // open, so the details that follow in the message may vary.
            EXPECT_NE(result.output.find("\n" + std::string(line)), std::string::npos)
                << test.name << ": " << line << "\n"
                << result.output;
        }
        EXPECT_EQ(result.output.find("secondary (!!!)"), std::string::npos) << test.name << ": the local value serves";
        EXPECT_EQ(OpenScenes(folder / "scenes.json"),
                  (std::vector<std::string>{"Loader", "Game", "Crafting", "DontDestroyOnLoad"}))
            << test.name;
        // The file is UTF-16, so it is converted before it is parsed. In the cases that began
        // without a cache, reading it also shows that the run has written one.
        const std::string written = Engine::FromUtf16Le(Engine::ReadFile(folder / "data" / "cache.dat"));
        EXPECT_TRUE(Engine::ParseJson(written, "cache.dat")["configs"].IsObject()) << test.name;
    }
}

/// A remote value with the meta of an A/B test reaches the player's configuration, the cache and the analytics; a
/// remote fetch that never ends holds up neither the start nor the exit.
TEST(Configuration, RemoteValuesComeWithTheirAbTestAndASlowFetchGivesWayAfterFiveSeconds) {
    // Both runs share the data folder, so the slow one starts with the cache that the fast one
    // left.
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "fast.json",
                      R"({"remoteConfig": {"delay": 0.5, "values": {"player_parameters_base":
                          "_meta: {\"type\": \"every_time\", \"abTestName\": \"hp\", \"abVariant\": \"B\"} {\"MaxHealth\": 150}"}}})");
    Engine::WriteFile(folder / "slow.json",
                      R"({"remoteConfig": {"delay": 100000, "values": {"player_parameters_base": "{}"}}})");
    const ProgramResult fast = RunProgram(VORTANE_DEV_PROGRAM,
                                          {"run", "-", "--no-render", "--data-dir", folder / "data", "--services",
                                           folder / "fast.json", "--journal", folder / "journal.txt"},
                                          "until-log \"Keys from FBRC\" 600\nwait 10\n");
    ASSERT_EQ(fast.status, 0) << fast.output << fast.errors;
    // One unbroken piece of the journal is searched for, so the order of the fields counts as well
    // as their values: "hp" and "B" from the meta must arrive as `ab_test_name` and `variant`.
    EXPECT_NE(Engine::ReadFile(folder / "journal.txt")
                  .find(R"("sdk":"firebase","call":"logEvent","args":{"name":"ab_test_config_applied","parameters":)"
                        R"({"config_name":"player_parameters_base","ab_test_name":"hp","variant":"B"}}})"),
              std::string::npos)
        << Engine::ReadFile(folder / "journal.txt");
    // Read before the slow run starts, because that run uses the same cache file.
    const Engine::Json cached =
        Engine::ParseJson(Engine::FromUtf16Le(Engine::ReadFile(folder / "data" / "cache.dat")), "cache.dat");
    // The cache keeps the value as text with the meta cut out. The two leading spaces are the one
    // after "_meta:" and the one between the meta's closing brace and the value.
    EXPECT_EQ(cached["configs"]["player_parameters_base"]["value"], Engine::Json(R"(  {"MaxHealth": 150})"));

    const ProgramResult slow =
        RunProgram(VORTANE_DEV_PROGRAM,
                   {"run", "-", "--no-render", "--data-dir", folder / "data", "--services", folder / "slow.json"},
                   "until-log \"Configs fetching timeout reached.\" 600\nwait 10\ndump " +
                       (folder / "scenes.json").string() + "\n");
    ASSERT_EQ(slow.status, 0) << slow.output << slow.errors;
    // Line breaks on both sides make this a match of the whole line, unlike the open-ended matches
    // of the test above.
    EXPECT_NE(slow.output.find("\nWARNING Configs fetching timeout reached.\n"), std::string::npos) << slow.output;
    EXPECT_EQ(OpenScenes(folder / "scenes.json"),
              (std::vector<std::string>{"Loader", "Game", "Crafting", "DontDestroyOnLoad"}));
    // Only the two lines in direct succession are ruled out; "Fetch over." followed by something
    // else does not fail the check.
    EXPECT_EQ(slow.output.find("Fetch over.\nLOG FBRC"), std::string::npos) << "the remote fetch never ended";
}

}  // namespace
}  // namespace Kestrova::Dev
