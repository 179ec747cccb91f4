/*
 * Follows configuration texts from their providers into the fields of described classes, and on to
 * analytics. An applier asks a primary provider and then a secondary one, a filler writes the
 * parsed text into each property, and a router decides whether an applied text is worth an event.
 * In-memory providers and a recording receiver stand at the two ends, so the tests see which text
 * was used and what was reported. The middle test covers how configured objects are created once
 * and bound in the container.
 */
#include <map>

#include <gtest/gtest.h>

#include "engine/inject/container.h"
#include "services/configuration/config_analytics.h"
#include "services/configuration/config_cache.h"
#include "services/configuration/config_fetcher.h"
#include "services/configuration/configurable.h"
#include "support/log_capture.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Log::Level;

// The defaults differ from zero and from blank, so a field that was left alone can be told from
// one that was reset.
struct Health {
    static void Describe(Engine::TypeBuilder<Health>& type) {
        type.Field("MaxHealth", &Health::MaxHealth).Field("name", &Health::name);
    }
    int MaxHealth = 10;
    std::string name = "start";
};

struct LevelEntry {
    static void Describe(Engine::TypeBuilder<LevelEntry>& type) { type.Field("number", &LevelEntry::number); }
    int number = 0;
};

class Tuning final : public IPostProcessable {
public:
    // Each property takes another route. Health gives no key, so its own name is looked up; Levels
    // is a list merged from a prefix; Plain is declared without JSON, which the filler reports as
    // an unknown type; Missing has a key that neither provider knows.
    static void DescribeConfig(ConfigurableBuilder<Tuning>& type) {
        type.JsonProperty("Health", &Tuning::health)
            .JsonProperty("Levels", &Tuning::levels, {.Key = "level_", .IsMultiConfig = true})
            .Property("Plain", &Tuning::plain, {.Key = "plain"})
            .JsonProperty("Missing", &Tuning::missing, {.Key = "absent"});
    }
    void PostProcess() override { ++postProcessed; }

    Health health;
    std::vector<LevelEntry> levels;
    int plain = 3;
    Health missing;
    // A count, not a flag, so that a second call of PostProcess would show.
    int postProcessed = 0;
};

// Matches keys exactly, case included, unlike the real fetcher. The transparent std::less<> lets
// the map be searched with a string_view.
class Keys final : public IConfigProvider {
public:
    explicit Keys(std::map<std::string, std::string, std::less<>> values) : values(std::move(values)) {}
    std::string GetConfigOf(std::string_view key) override {
        const auto found = values.find(key);
        if (found == values.end()) {
            // Absence is signalled by throwing, which is what sends the applier on to the
            // secondary provider.
            throw ConfigNotFoundError("Config of " + std::string(key) + " wasn't found.");
        }
        return found->second;
    }
    // Does no merging: a test gives the finished list under the prefix itself, as with "level_".
    std::string GetMultiConfigOf(std::string_view key) override { return GetConfigOf(key); }

private:
    std::map<std::string, std::string, std::less<>> values;
};

// Plays two roles, one per test: as the router it records each applied text, and as the analytics
// wrapper it records the events that the real router sends.
class Reports final : public IConfigAnalyticsRouter, public IAnalyticsWrapper {
public:
    void SendEventAboutAppliedConfig(std::string_view key, bool, std::string_view config) override {
        applied.push_back(std::string(key) + " = " + std::string(config));
    }
    void SendEvent(std::string_view eventName,
                   const std::vector<std::pair<std::string, std::string>>& parameters) override {
        events.emplace_back(eventName, parameters);
    }

    std::vector<std::string> applied;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events;
};

// For Health the primary's "lots" is no number, so the secondary's 120 is taken; its unknown field
// is passed over. Levels comes from the primary alone. The secondary has "4" for plain, yet the
// value stays 3 because of how that property is declared.
TEST(ConfigFilling, TakesEachPropertyFromThePrimaryElseTheSecondaryAndElseKeepsItsValue) {
    const Engine::Testing::LogCapture log;
    Keys primary({{"Health", R"({"MaxHealth": "lots"})"}, {"level_", R"([{"number": 1}, {"number": 2}])"}});
    Keys secondary({{"Health", R"({"MaxHealth": 120, "unknown": [1], "name": null})"}, {"plain", "4"}});
    Reports reports;
    BackedUpConfigApplier applier(primary, secondary, reports);
    ConfigTypeFiller filler(ConfigPropertyFillerFactory(applier, std::make_unique<Parser>()));
    Tuning tuning;
    filler.Fill({&tuning, &ConfigurableClassOf<Tuning>()});

    EXPECT_EQ(tuning.health.MaxHealth, 120);
    EXPECT_EQ(tuning.health.name, "start") << "a null keeps the default";
    ASSERT_EQ(tuning.levels.size(), 2U);
    EXPECT_EQ(tuning.levels[1].number, 2);
    EXPECT_EQ(tuning.plain, 3);
    EXPECT_EQ(tuning.missing.MaxHealth, 10);
    EXPECT_EQ(tuning.postProcessed, 1);
    // Two entries for four properties: a text is reported when it has been applied, and for Health
    // that is the secondary's text, not the one that failed.
    EXPECT_EQ(reports.applied, (std::vector<std::string>{R"(Health = {"MaxHealth": 120, "unknown": [1], "name": null})",
                                                         R"(level_ = [{"number": 1}, {"number": 2}])"}));

    const std::vector<std::string> errors = log.GetTexts(Level::Error);
    // One error comes from Health, one from plain and three from absent: primary, secondary and
    // the final notice. They follow the order of the properties in DescribeConfig, so reordering
    // those shifts the indices below.
    ASSERT_EQ(errors.size(), 5U);
    EXPECT_TRUE(errors[0].starts_with("Exception while applying primary config values for key Health, mc: False:\r\n"))
        << errors[0];
    EXPECT_EQ(errors[1], "Property info is of unknown type");
    EXPECT_TRUE(errors[2].starts_with("Exception while applying primary config values for key absent, mc: False:"));
    EXPECT_TRUE(errors[3].starts_with("Exception while applying secondary (!!!) config values for key absent"));
    EXPECT_TRUE(errors[4].starts_with("No such key in ConfigFetcher: absent. The property will be unassigned.\n"))
        << errors[4];
}

TEST(ConfigFilling, MakesOneObjectOfEachClassAndBindsItUnderItsClass) {
    Engine::Container container;
    ConfigurableProvider provider;
    const ConfigurableType type = ConfigurableType::Of<Tuning, IPostProcessable>("Game.Vortane");
    // The type's create function makes the object through the container. Adding another object of
    // the same class afterwards must neither replace it nor lengthen the list.
    provider.AddObjectToConfigure(type.create(container));
    Tuning other;
    provider.AddObjectToConfigure({&other, &ConfigurableClassOf<Tuning>()});
    container.Start();
    ASSERT_EQ(provider.GetConfigurables().size(), 1U);
    EXPECT_EQ(provider.GetConfigurables()[0].object, &container.Resolve<Tuning>());
    // The extra interface given to Of is bound to the same object, not to a second one.
    EXPECT_EQ(&container.Resolve<IPostProcessable>(), &container.Resolve<Tuning>());
}

TEST(ConfigFilling, ReportsAValueOfAnAbTestOnceAndOthersNever) {
    const Engine::Testing::LogCapture log;
    Reports reports;
    // A text may begin with a _meta: header that describes it, followed by the config itself. Here
    // shop names a test and its variant, coin_rewards has no header, and interstitial has one that
    // names no test.
    Keys remote({{"shop", R"(_meta: {"abTestName": "prices", "abVariant": "cheap"} {"price": 1})"},
                 {"coin_rewards", "[5]"},
                 {"interstitial", R"(_meta: {"abTestName": "", "type": "every_time"} {})"}});
    Engine::Container container;
    container.Bind<IMetaExtractor>().To<MetaExtractor>();
    container.Bind<IVersionProvider>().To<VersionProvider>();
    container.Bind<IConfigCache>().To<ConfigCache>();
    container.Bind<IAnalyticsWrapper>().FromInstance(reports);
    container.Bind<IConfigAnalyticsRouter>().To<ConfigAnalyticsRouter>();
    // The provider must be set before the router is used, since the router's lookups go through
    // this cache. The cast relies on the binding to ConfigCache a few lines up.
    static_cast<ConfigCache&>(container.Resolve<IConfigCache>()).SetProvider(remote);
    IConfigAnalyticsRouter& router = container.Resolve<IConfigAnalyticsRouter>();
    for (const std::string_view key : {"shop", "coin_rewards", "interstitial"}) {
        router.SendEventAboutAppliedConfig(key, false, remote.GetConfigOf(key));
    }
    ASSERT_EQ(reports.events.size(), 1U);
    EXPECT_EQ(reports.events[0].first, "ab_test_config_applied");
    EXPECT_EQ(reports.events[0].second,
              (std::vector<std::pair<std::string, std::string>>{
                  {"config_name", "shop"}, {"ab_test_name", "prices"}, {"variant", "cheap"}}));
    EXPECT_TRUE(log.GetTexts(Level::Error).empty());
    // All three keys are cached although one event was sent: the router has to look a text up
    // before it can tell whether it belongs to a test.
    EXPECT_EQ(container.Resolve<IConfigCache>().Deserialize().configs.size(), 3U)
        << "the report's lookups cache each key";
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
