/*
 * Checks how events travel from routers through the analytics facade to the platforms, and how
 * attribution data is read. The fixture connects five noting platforms to one facade, and they all
 * write to the same list, so one comparison covers who heard an event and in what order.
 * TestRouter enters one step earlier and leaves the choice of tags to the router's mode. The
 * remaining tests cover the test-lab switch, the text form of values, and the parsing of campaigns
 * and conversion data.
 */
#include "services/analytics/analytics.h"

#include <gtest/gtest.h>

#include "engine/async/clock.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "sdk/analytics/firebase.h"
#include "sdk/device/device.h"
#include "sdk/journal/journal.h"
#include "services/analytics/appsflyer_platform.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Services {
namespace {

/// A platform that notes what reaches it, and throws when told to.
class NotingPlatform final : public IAnalyticsPlatform {
public:
    // The list is held by reference and shared between platforms, so it must outlive them.
    NotingPlatform(std::string name, std::vector<std::string> tags, std::vector<std::string>& heard,
                   bool throws = false)
        : name(std::move(name)), tags(std::move(tags)), heard(heard), throws(throws) {}

    std::vector<std::string> GetTags() const override { return tags; }
    // Noted with a count of 0, which looks the same in the list as an event sent with an empty set
    // of parameters.
    void TrackGameEvent(std::string_view eventName) override { Hear(eventName, 0); }
    void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) override {
        Hear(eventName, parameters.size());
    }

private:
    void Hear(std::string_view eventName, std::size_t count) {
        // Noted before the throw, so a failing platform still shows that the event reached it.
        heard.push_back(Engine::Format("{0} {1} {2}", name, eventName, count));
        if (throws) {
            throw Engine::Error("the service is down");
        }
    }

    std::string name;
    std::vector<std::string> tags;
    std::vector<std::string>& heard;
    bool throws;
};

/// A router with its own mode and tags.
class TestRouter final : public SpecificTagsEventsRouter {
public:
    TestRouter(IAnalytics& facade, AnalyticsTagsRouterMode mode, std::vector<std::string> tags)
        : mode(mode), tags(std::move(tags)) {
        // Sets by hand the facade that the router sends to; it must outlive the router.
        analytics.Set(&facade);
    }
    AnalyticsTagsRouterMode GetRouterMode() const override { return mode; }
    const std::vector<std::string>* GetSpecifiedTags() const override { return &tags; }
    // Subscribing does nothing here, because the tests trigger the router directly through Send.
    void Subscribe() override {}
    void Unsubscribe() override {}
    void Send(std::string_view eventName) { TrackGameEvent(eventName, {{"level", 1}}); }

private:
    AnalyticsTagsRouterMode mode;
    std::vector<std::string> tags;
};

class AnalyticsTest : public testing::Test {
protected:
    // The body runs after all members are built, so the addresses are of finished platforms. Their
    // order here is the order in which an event reaches them.
    AnalyticsTest() { facade.SetPlatforms({&firebase, &adjust, &broken, &debugLog, &facebook}); }

    Engine::Testing::LogCapture log;
    // Declared before the platforms, which bind to it when they are constructed; likewise testLab
    // comes before the facade that takes it.
    std::vector<std::string> heard;
    NotingPlatform firebase{"firebase", {"firebase", "fr"}, heard};
    NotingPlatform adjust{"adjust", {"adjust"}, heard};
    // Shares the firebase tag and throws on each event. It stands in the middle of the list, so
    // the platforms after it show whether the facade carries on.
    NotingPlatform broken{"broken", {"firebase"}, heard, true};
    NotingPlatform debugLog{"debug", {"DebugLog", "dl"}, heard};
    NotingPlatform facebook{"facebook", {"Facebook", "fb"}, heard};
    TestLabDetector testLab;
    Analytics facade{testLab};
};

TEST_F(AnalyticsTest, ATagReachesItsPlatformsAndTheDebugLogAndAThrowingPlatformHoldsUpNoOther) {
    // The debug platform has no firebase tag, yet it hears the event, because tagged events go to
    // the debug log as well.
    facade.TrackGameEventWithTag("firebase", "LevelStarted", {{"level", 1}, {"weapon", std::string("PW_Fire")}});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"firebase LevelStarted 2", "broken LevelStarted 2", "debug LevelStarted 2"}));
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error).size(), 1U) << "the failure is logged";
    heard.clear();
    facade.TrackGameEvent("app_open");
    EXPECT_EQ(heard.size(), 5U) << "no tag: every platform";
}

TEST_F(AnalyticsTest, RoutersSendOncePerTagOrToAllOrNothing) {
    // With firebase and fr, the first tag reaches firebase, broken and debug, and the second
    // reaches firebase and debug: 3 + 2 = 5 in total, 2 of them at firebase. The adjust tag
    // reaches adjust and debug. Mode All ignores the empty tag list, and mode None ignores a
    // filled one.
    const struct {
        AnalyticsTagsRouterMode mode;
        std::vector<std::string> tags;
        std::size_t firebaseHears;
        std::size_t total;
    } cases[] = {
        {AnalyticsTagsRouterMode::Specific, {"firebase", "fr"}, 2, 5},  // twice to the platform with both tags
        {AnalyticsTagsRouterMode::Specific, {"adjust"}, 0, 2},         {AnalyticsTagsRouterMode::All, {}, 1, 5},
        {AnalyticsTagsRouterMode::None, {"firebase"}, 0, 0},           {AnalyticsTagsRouterMode::Specific, {}, 0, 0},
    };
    for (const auto& test : cases) {
        heard.clear();
        TestRouter(facade, test.mode, test.tags).Send("level_start");
        EXPECT_EQ(std::ranges::count(heard, std::string("firebase level_start 1")), test.firebaseHears)
            << Engine::Join(test.tags, ",");
        EXPECT_EQ(heard.size(), test.total) << Engine::Join(test.tags, ",");
    }
    // The log gathers messages from all the cases, so the warning is looked for once, after the
    // loop.
    EXPECT_NE(Engine::Join(log.GetTexts(Engine::Log::Level::Warning), "|")
                  .find("Router mode set to Specific, but any tags were specified!"),
              std::string::npos);
}

TEST(AnalyticsTestLab, OnACloudTestDeviceEveryEventIsDroppedWithAWarning) {
    const Engine::Testing::LogCapture log;
    std::vector<std::string> heard;
    NotingPlatform firebase{"firebase", {"firebase"}, heard};
    const Engine::Clock clock;
    Sdk::Journal journal{{}, clock};
    Sdk::DeviceStandIn device(Engine::ParseJson(R"({"device": {"testLab": true}})", "services"), journal);
    TestLabDetector testLab;
    testLab.SetDevice(device);
    // Detection needs the device set first, and it has to run before the facade is used, since the
    // facade asks this detector.
    testLab.Detect();
    Analytics facade{testLab};
    facade.SetPlatforms({&firebase});
    facade.Initialize();
    facade.TrackGameEventWithTag("firebase", "purchase", {{"value", 0.0}});
    EXPECT_TRUE(heard.empty());
    // One platform was connected, but the facade behaves as if there were none, and this is the
    // one warning in the whole run.
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Warning),
              (std::vector<std::string>{"No analytics platforms connected"}));
}

TEST(AnalyticsValues, EachKindHasItsText) {
    EXPECT_EQ(ToText(7), "7");
    EXPECT_EQ(ToText(std::int64_t{12}), "12");
    // Booleans are written with a capital letter, unlike in JSON.
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
    EXPECT_EQ(ToText(std::string("x")), "x");
    EXPECT_EQ(ToText(0.0123), "0.0123");
}

TEST(AttributionCategory, ComesFromTheCampaignsName) {
    // With bars, the category is the fourth part in lower case, so three parts give "other". In
    // brackets, the fourth group counts in the example with five, while known words such as
    // install are found in a shorter name, whatever their case.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"0|a|b|Puzzle|e", "puzzle"},
        {"0|a|b", "other"},
        {"my [INSTALL-us] campaign", "install"},
        {"[a] [b] [c] [shooter] [e]", "shooter"},
        {"[purchase] then [value]", "purch"},
        {"plain", "other"},
    };
    for (const auto& [campaign, category] : cases) {
        EXPECT_EQ(ExtractCategory(campaign), category) << campaign;
    }
}

TEST(AttributionData, ReadsTheFieldsAndRefusesTextThatIsNotConversionData) {
    // The cost comes as text and is still read as a number, while ts is a plain number.
    const AfAttributionData data = AfAttributionData::Parse(
        R"({"is_first_launch": true, "campaign": "0|x|y|Arcade", "media_source": "net", "af_status": "Non-organic",
            "cost_cents_USD": "12.5", "ts": 1700000000})");
    EXPECT_TRUE(data.IsFirstLaunch);
    EXPECT_EQ(data.Campaign, "0|x|y|Arcade");
    // A missing cost turns into 0 and fails the comparison instead of throwing.
    EXPECT_FLOAT_EQ(data.CostCentsUsd.value_or(0.0F), 12.5F);
    EXPECT_EQ(data.Timestamp, 1700000000);
    EXPECT_FALSE(data.OrigCost.has_value());
    // In turn: JSON that breaks off, a list in place of an object, a cost that is no number, and a
    // campaign of 70000 characters, which is well-formed JSON but too long to be accepted.
    for (const std::string& bad :
         {std::string("{\"campaign\": "), std::string("[1, 2]"), std::string("{\"cost_cents_USD\": \"lots\"}"),
          "{\"campaign\": \"" + std::string(70000, 'a') + "\"}"}) {
        // Cut to 40 characters so that a failure does not print the long campaign.
        EXPECT_THROW(AfAttributionData::Parse(bad), std::exception) << bad.substr(0, 40);
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
