/*
 * Exercises the JSON value type, its parser and its writer against fixed texts. Text goes in
 * through ParseJson and comes out through ToJsonText, and several tests join the two to show that
 * nothing is lost on the way. Syntax faults are examined through ParseError, which turns the
 * thrown error into its reason. The last test covers dates, which a value can hold but which JSON
 * text carries as ISO strings.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

// Returns the reason of the DataError that parsing must raise, after checking that the file name
// was passed on and the field left empty. If parsing succeeds, it records a failure and returns an
// empty text, so the caller carries on to its own checks.
std::string ParseError(std::string_view text) {
    try {
        (void)ParseJson(text, "broken.json");
    } catch (const DataError& error) {
        EXPECT_EQ(error.GetFile(), "broken.json");
        EXPECT_EQ(error.GetField(), "");
        return error.GetReason();
    }
    ADD_FAILURE() << text;
    return {};
}

TEST(Json, ParsesEveryKindAndKeepsMemberOrder) {
    const Json json = ParseJson(
        R"({"z": 1, "a": [true, null, -2.5, "t\u00e9\n"], "m": {}, "big": 18446744073709551615})", "test.json");
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.GetMembers()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "big"}));
    EXPECT_EQ(json["z"].GetInteger(), 1);
    EXPECT_TRUE(json["a"][0].GetBool());
    EXPECT_TRUE(json["a"][1].IsNull());
    EXPECT_EQ(json["a"][2].GetNumber(), -2.5);
    EXPECT_EQ(json["a"][3].GetString(), "t\u00e9\n");
    EXPECT_TRUE(json["m"].IsObject());
    EXPECT_EQ(json["big"].GetNumber(), 18446744073709551615.0);
    // Reading with [] gives null for an absent key or an index past the end, so it cannot tell
    // absent from a stored null. Find can, because it returns nullptr.
    EXPECT_TRUE(json["absent"].IsNull());
    EXPECT_TRUE(json["a"][9].IsNull());
    EXPECT_EQ(json.Find("absent"), nullptr);
    EXPECT_THROW((void)json["z"].GetString(), Error);
}

TEST(Json, ReportsTheLineAndColumnOfAnError) {
    // Columns count from 1 and name the character where reading failed: in "  tru]" the bracket
    // that cuts the word short is the sixth character.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{\n  \"a\": 1,\n}", "line 3, column 1: "},
        {"[1,\n 2,\n  tru]", "line 3, column 6: "},
        {"", "line 1, column 1: "},
        {"[1] 2", "line 1, column 5: "},
        {"{\"a\" 1}", "line 1, column 6: "},
    };
    for (const auto& [text, start] : cases) {
        const std::string reason = ParseError(text);
        EXPECT_TRUE(reason.starts_with(start)) << reason;
        EXPECT_TRUE(reason.ends_with(".")) << reason;
        EXPECT_EQ(reason.find("json.exception"), std::string::npos) << reason;
    }
    // None of the 2000 brackets is closed, yet the reason must speak of the depth, so the nesting
    // limit has to strike before the end of the text does.
    EXPECT_NE(ParseError(std::string(2000, '[')).find("deeper"), std::string::npos);
}

TEST(Json, LetsTheLaterOfTwoEqualKeysWinInTheFirstsPlace) {
    std::string text = "{\"a\": 1, \"b\": 2, \"a\": 3";
    for (int i = 0; i < 20; ++i) {
        text += Format(", \"k{0}\": {0}", i);
    }
    // Of the 24 members written, 22 remain: a, b and k0 to k19. The second "k5" changes the value
    // at index 2 + 5 = 7 and adds nothing at the end.
    const Json json = ParseJson(text + ", \"k5\": -5}", "test.json");
    EXPECT_EQ(json.Size(), 22U);
    EXPECT_EQ(json.GetMembers()[0], Json::Member("a", 3));
    EXPECT_EQ(json.GetMembers()[7], Json::Member("k5", -5));
}

TEST(Json, WritesTextThatReadsBackTheSame) {
    // A new value is null, and the first Set turns it into an object.
    Json json;
    json.Set("name", "Vortane \"quoted\"\t\x01");
    // Widened to double, 0.1F would print as 0.10000000149011612, so the expected 0.1 requires the
    // float's short decimal form to be kept.
    json.Set("ratio", 0.1F);
    json.Set("whole", 2.0);
    json.Set("huge", 1e300);
    json.Set("list", Json::Items{1, Json::Array(), Json::Object(), nullptr, false});
    json.Set("name", "replaced in place");
    EXPECT_EQ(ToJsonText(json),
              R"({"name":"replaced in place","ratio":0.1,"whole":2.0,"huge":1e+300,"list":[1,[],{},null,false]})");
    EXPECT_EQ(ParseJson(ToJsonText(json, 2), "written.json"), json);
    EXPECT_EQ(ToJsonText(ParseJson("{\"a\": [1, {\"b\": \"\\u0001\"}]}", "test.json"), 4),
              "{\n    \"a\": [\n        1,\n        {\n            \"b\": \"\\u0001\"\n        }\n    ]\n}");
    // JSON has no form for infinity, and the byte FF cannot occur in UTF-8, so writing either must
    // throw instead of producing unreadable text.
    EXPECT_THROW((void)ToJsonText(Json(std::numeric_limits<double>::infinity())), Error);
    EXPECT_THROW((void)ToJsonText(Json("\xFF")), Error);
}

TEST(Json, ComparesNumbersByValueAndEditsContainers) {
    EXPECT_EQ(Json(1), Json(1.0));
    EXPECT_NE(Json(1), Json(true));
    EXPECT_NE(Json("1"), Json(1));
    // PushBack turns a null value into an array, and from then on Set is refused. An object
    // refuses PushBack in the same way.
    Json list;
    list.PushBack(1);
    list.PushBack("two");
    EXPECT_EQ(list.Size(), 2U);
    EXPECT_THROW(list.Set("key", 1), Error);
    Json object = Json::Object();
    object.Set("a", 1);
    EXPECT_TRUE(object.Remove("a"));
    EXPECT_FALSE(object.Remove("a"));
    EXPECT_THROW(object.PushBack(1), Error);
}

TEST(Json, HoldsDatesAndWritesThemInIsoForm) {
    using namespace std::chrono;
    const UtcTime moment = UtcTime(sys_days(2024y / May / 1)) + hours(12) + minutes(30) + milliseconds(250);
    const Json date(moment);
    EXPECT_TRUE(date.IsDate());
    EXPECT_EQ(date.GetDate(), moment);
    EXPECT_EQ(date, Json(moment));
    EXPECT_NE(date, Json(moment + milliseconds(1)));
    EXPECT_NE(date, Json(ToIsoText(moment)));
    EXPECT_EQ(ToJsonText(Json(Json::Members{{"at", date}})), R"({"at":"2024-05-01T12:30:00.250Z"})");
    EXPECT_EQ(DescribeType(date), "a date");
    EXPECT_THROW((void)Json(1).GetDate(), Error);
    // One millisecond before the epoch has to round down to the previous day. Division towards
    // zero would give a negative fraction of 1970-01-01.
    EXPECT_EQ(ToIsoText(UtcTime(milliseconds(-1))), "1969-12-31T23:59:59.999Z");

    // Digits past the milliseconds are cut off, an offset is subtracted (14:30 at +02:00 is 12:30
    // UTC), and a time without a zone counts as UTC. Impossible dates, hour 24, a point without
    // digits and trailing text give nullopt.
    const std::pair<std::string_view, std::optional<UtcTime>> texts[] = {
        {"2024-05-01T12:30:00.250Z", moment},
        {"2024-05-01T12:30:00.2501234Z", moment},
        {"2024-05-01T14:30:00.25+02:00", moment},
        {"2024-05-01T12:30:00", moment - milliseconds(250)},
        {"2024-02-30T12:30:00Z", std::nullopt},
        {"2024-05-01T24:00:00Z", std::nullopt},
        {"2024-05-01", std::nullopt},
        {"2024-05-01T12:30:00.Z", std::nullopt},
        {"2024-05-01T12:30:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : texts) {
        EXPECT_EQ(ParseIsoText(text), expected) << text;
    }
}

}  // namespace
}  // namespace Engine
