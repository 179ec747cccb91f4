/*
 * Checks reading typed values out of parsed JSON and the wording of the faults. A test parses a
 * text once, walks to nodes by key or index, and asks them for a type. A node knows its path and
 * its source, which is how a fault can name the file and the place. A missing key is no fault by
 * itself; asking it for a value is.
 */
#include "engine/core/data.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace Engine {
namespace {

enum class Wave { Sine, Square };

/// One parsed file and a way to read the message of a fault in it.
class Data : public testing::Test {
protected:
    DataNode Read(std::string_view text) {
        // The tree is kept in the fixture so that it lives as long as the nodes handed out.
        // Another call replaces it, so finish with the earlier nodes first.
        json = ParseJson(text, "sound.json");
        return {json, source};
    }

    template <class Reading>
    static std::string Fault(Reading reading) {
        // Runs the reading and returns the message of the DataError it throws. Any other exception
        // passes through and fails the test.
        try {
            reading();
        } catch (const DataError& error) {
            EXPECT_EQ(error.GetFile(), "sound.json");
            return error.what();
        }
        // This does not end the function, so the empty text returned next also fails the caller's
        // comparison.
        ADD_FAILURE() << "no fault";
        return {};
    }

    Json json;
    DataSource source{"sound.json"};
};

TEST_F(Data, ReadsValuesOfEveryKind) {
    const DataNode root = Read(R"({"on": true, "count": 3, "ratio": 0.5, "name": "x", "wave": "Square",
        "at": [1, 2, 3], "tint": "#FF000080", "shade": [0, 0.5, 1], "flat": [1, 2], "four": [1, 2, 3, 4],
        "whole": 4.0})");
    EXPECT_TRUE(root["on"].As<bool>());
    EXPECT_EQ(root["count"].As<std::uint8_t>(), 3);
    // 4.0 is accepted as an integer because it has no fraction; 1.5 is refused in the next test.
    EXPECT_EQ(root["whole"].As<int>(), 4);
    EXPECT_EQ(root["ratio"].As<float>(), 0.5F);
    EXPECT_EQ(root["ratio"].As<double>(), 0.5);
    EXPECT_EQ(root["name"].As<std::string>(), "x");
    EXPECT_EQ(root["wave"].As<Wave>(), Wave::Square);
    EXPECT_EQ(root["at"].As<Vector3>(), Vector3(1.0F, 2.0F, 3.0F));
    EXPECT_EQ(root["flat"].As<Vector2>(), Vector2(1.0F, 2.0F));
    EXPECT_EQ(root["four"].As<Vector4>(), Vector4(1.0F, 2.0F, 3.0F, 4.0F));
    // The last two digits are the alpha, and hexadecimal 80 is 128. A colour given as three
    // numbers, as below, gets alpha 1.
    EXPECT_EQ(root["tint"].As<Color>(), Color(1.0F, 0.0F, 0.0F, 128.0F / 255.0F));
    EXPECT_EQ(root["shade"].As<Color>(), Color(0.0F, 0.5F, 1.0F, 1.0F));
    EXPECT_TRUE(root.Has("on"));
    EXPECT_FALSE(root.Has("off"));
    // Looking below a missing key goes on giving empty nodes, and their paths still grow. Optional
    // settings can thus be looked up without checking each level.
    EXPECT_TRUE(root["off"]["deeper"].GetJson().IsNull());
    EXPECT_EQ(root["off"]["deeper"].GetPath(), "off.deeper");
    EXPECT_TRUE(root["off"].GetItems().empty());
    EXPECT_EQ(&root.GetSource(), &source);
}

TEST_F(Data, NamesFileAndPathInEveryFault) {
    const DataNode root = Read(R"({"layers": [{"gain": "loud"}, {"fm": {"ratio": 300}, "wave": "Saw"}],
        "count": 1.5, "tint": "#12", "at": [1, 2], "flag": 1, "small": 256})");
    // Copied out by value, so it does not depend on the list that GetItems returned.
    const DataNode second = root["layers"].GetItems()[1];
    // The readings run while this table is built; the loop below only compares texts. Ranges come
    // from the call, as 1 to 32, or from the type: 256 is one too many for eight bits. An unknown
    // member is reported at its own path, and a fault at the root has no path at all. Looking for
    // a key inside a number fails at once, unlike looking inside something missing.
    const std::pair<std::string, std::string> cases[] = {
        {Fault([&] { root["layers"].GetItems()[0]["gain"].As<float>(); }),
         "sound.json: layers[0].gain: Expected a number, but found a text."},
        {Fault([&] { second["fm"]["ratio"].AsInteger(1, 32); }),
         "sound.json: layers[1].fm.ratio: Expected a whole number from 1 to 32, but found 300."},
        {Fault([&] { second["wave"].As<Wave>(); }),
         "sound.json: layers[1].wave: Expected one of Sine, Square, but found \"Saw\"."},
        {Fault([&] { second.AllowOnly({"fm"}); }),
         "sound.json: layers[1].wave: \"wave\" is not known here: use one of fm."},
        {Fault([&] { root["count"].As<int>(); }),
         "sound.json: count: Expected a whole number from -2147483648 to 2147483647, but found 1.5."},
        {Fault([&] { root["small"].As<std::uint8_t>(); }),
         "sound.json: small: Expected a whole number from 0 to 255, but found 256."},
        {Fault([&] { root["tint"].As<Color>(); }),
         "sound.json: tint: Expected a colour such as \"#FF8800\" or \"#FF880080\", but found \"#12\"."},
        {Fault([&] { root["at"].As<Vector3>(); }),
         "sound.json: at: Expected a list of 3 numbers, but found a list of 2."},
        {Fault([&] { root["flag"].As<bool>(); }), "sound.json: flag: Expected true or false, but found a number."},
        {Fault([&] { root["missing"].AsText(); }), "sound.json: missing: Expected a text, but found nothing."},
        {Fault([&] { root["count"]["inner"]; }), "sound.json: count: Expected an object, but found a number."},
        {Fault([&] { root["count"].GetItems(); }), "sound.json: count: Expected a list, but found a number."},
        {Fault([&] { root.Fail("{0} is too {1}.", 3, "many"); }), "sound.json: 3 is too many."},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    // Something missing has no members, so even an empty list of allowed names finds nothing to
    // refuse.
    EXPECT_NO_THROW(root["absent"].AllowOnly({}));
}

TEST_F(Data, ListsMembersInTheirOrderWithTheirPaths) {
    const DataNode root = Read(R"({"echo": {"delay": 0.1, "feedback": 0.5}})");
    std::vector<std::string> paths;
    for (const auto& [key, member] : root["echo"].GetMembers()) {
        // The key is the bare name, while the path leads from the root of the file.
        paths.push_back(std::string(key) + "=" + member.GetPath());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"delay=echo.delay", "feedback=echo.feedback"}));
}

}  // namespace
}  // namespace Engine
