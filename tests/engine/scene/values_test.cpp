/*
 * Checks how curves, layer masks and described records are read from JSON, written back and
 * refused. Two small helpers run a type's field traits on a piece of text and return either the
 * value or the fault as one string, so the tests can compare whole messages. Two load contexts set
 * the manner of reading: a strict one for authored content and a tolerant one for stored data.
 * Reading and writing layer names depends on the layer table that is current at that moment.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/curve.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_builder.h"

namespace Engine {
namespace {

/// Curves and masks need nothing from the file around them.
class NoContext final : public LoadContext {
public:
    ReferenceTarget FindReference(const DataNode& node) override { node.Fail("no references here"); }
    const TypeInfo& FindType(const DataNode& node, std::string_view) override { node.Fail("no types here"); }
    std::shared_ptr<const Asset> LoadAsset(const DataNode& node, const TypeInfo&) override {
        node.Fail("no assets here");
    }
};

// Reads through the field traits directly, with the node named "field", which is why the paths in
// the expected faults begin with that word. The value starts from its defaults, so members missing
// in the text keep them.
template <class T>
T Read(std::string_view text) {
    const Json json = ParseJson(text, "values.json");
    const DataSource source("values.json");
    NoContext context;
    T value{};
    FieldTraits<T>::Read(DataNode(json, source, "field"), value, context);
    return value;
}

// Turns the expected DataError into "path: reason" for comparison. Text that reads without a fault
// fails the test through ADD_FAILURE; other exception types are not caught here.
template <class T>
std::string Fault(std::string_view text) {
    try {
        Read<T>(text);
    } catch (const DataError& error) {
        EXPECT_EQ(error.GetFile(), "values.json");
        return error.GetField() + ": " + error.GetReason();
    }
    ADD_FAILURE() << text << " was read without a fault";
    return {};
}

TEST(Curves, EvaluateAsCubicHermiteBetweenKeysAndFlatOutside) {
    struct Case {
        std::string_view data;
        float time;
        float expected;
    };
    // The expected values follow from the Hermite form with flat tangents where none are given.
    // For easeInOut at 0.25, 3t² - 2t³ is 0.1875 - 0.03125 = 0.15625. With an out tangent of 2,
    // the value at 0.5 is 0.5 + 0.125 * 2 = 0.75. Times outside the keys take the nearest key's
    // value, and a curve without keys gives 0.
    const Case cases[] = {
        {R"("linear")", 0.25F, 0.25F},
        {R"("easeInOut")", 0.25F, 0.15625F},
        {R"("easeInOut")", 0.5F, 0.5F},
        {"[[0, 0], [1, 1]]", -3.0F, 0.0F},
        {"[[0, 0], [1, 1]]", 7.0F, 1.0F},
        {"[[0, 0, 0, 2], [1, 1]]", 0.5F, 0.75F},
        {"[[0, 0], [1, 1], [3, 0]]", 2.0F, 0.5F},
        {"[[0, 0, 1, 1], [2, 4, 1, 1]]", 1.0F, 2.0F},
        {"[[1, 5]]", 0.0F, 5.0F},
        {"[]", 0.5F, 0.0F},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(Read<Curve>(test.data).Evaluate(test.time), test.expected, 1e-6F) << test.data;
    }
}

TEST(Curves, RefuseKeysOutOfOrderOrOfTheWrongShape) {
    // Equal times are refused as well as falling ones, and the path points at the time of the
    // later key.
    EXPECT_EQ(Fault<Curve>("[[0, 0], [0, 1]]"),
              "field[1][0]: Keys must follow each other in time, but 0.0 does not come after 0.0.");
    EXPECT_EQ(Fault<Curve>("[[0, 0, 1]]"),
              "field[0]: A key is [time, value] or [time, value, inTangent, outTangent], but this one has 3 numbers.");
    EXPECT_NE(Fault<Curve>(R"("bouncy")").find("\"linear\", \"easeInOut\""), std::string::npos);
    // The constructor enforces the same order, so a curve built in code can't get round the rule
    // that the reader applies.
    EXPECT_THROW(Curve({{1.0F, 0.0F}, {0.5F, 1.0F}}), Error);
}

TEST(LayerMasks, ReadNamesEverythingNothingAndNumbers) {
    // Read is not handed this table; constructing it makes it the current one, and names are
    // looked up there. It must therefore stay alive through the reads and writes below.
    const Layers layers({"Default", "", "Ground", "Enemy"});
    const LayerMask named = Read<LayerMask>(R"(["Enemy", "Ground"])");
    EXPECT_TRUE(named.Contains(2));
    EXPECT_TRUE(named.Contains(3));
    EXPECT_FALSE(named.Contains(0));
    EXPECT_EQ(named, LayerMask::Of(2) | LayerMask::Of(3));
    EXPECT_EQ(Read<LayerMask>(R"("Everything")"), LayerMask::Everything());
    EXPECT_EQ(Read<LayerMask>(R"("Nothing")"), LayerMask::Nothing());
    // A number is taken as the bits themselves: 5 stands for layers 0 and 2, and -1 has every bit
    // set.
    EXPECT_EQ(Read<LayerMask>("5").bits, 5U);
    EXPECT_EQ(Read<LayerMask>("-1"), LayerMask::Everything());
    EXPECT_TRUE(LayerMask().IsEmpty());
    EXPECT_EQ(Fault<LayerMask>(R"(["Enemy", "Wall"])"),
              "field[1]: There is no layer \"Wall\"; the layers are Default, Ground, Enemy.");

    class NoNames final : public WriteContext {
        std::string Describe(const Referable*) override { return {}; }
    } names;
    // Names come out in layer order, Ground at 2 before Enemy at 3, whatever order they were read
    // in.
    EXPECT_EQ(FieldTraits<LayerMask>::Write(named, names), ParseJson(R"(["Ground", "Enemy"])", "expected"));
    // A mask holding layer 1 is written as a number here: bits 1 and 2 give 2 + 4 = 6.
    EXPECT_EQ(FieldTraits<LayerMask>::Write(LayerMask::Of(1) | LayerMask::Of(2), names), Json(6));
}

TEST(LayerMasks, TheLayerTableRefusesDuplicatesAndRenamingDefault) {
    EXPECT_THROW(Layers({"Default", "Ground", "Ground"}), Error);
    EXPECT_THROW(Layers({"Floor"}), Error);
    EXPECT_THROW(Layers(std::vector<std::string>(33, "")), Error);
    EXPECT_EQ(Layers::Current().GetName(0), "Default");
    {
        // The table is current just for this scope. When it is destroyed, the table from before is
        // current again and "Water" can no longer be found.
        const Layers layers({"", "Water"});
        EXPECT_EQ(Layers::Current().Find("Water"), 1);
        EXPECT_EQ(Layers::Current().GetName(0), "Default");
    }
    EXPECT_FALSE(Layers::Current().Find("Water"));
}

// The gap between the values matters: 4 is an enumerator's number and not its position, and 1
// belongs to no enumerator.
enum class Mood { Calm = 0, Angry = 4 };

// The count starts at 3 rather than 0, so a null that keeps the default can be told from one that
// resets the member.
struct Stamp {
    UtcTime at{};
    int count = 3;
    std::optional<std::string> note;
    Mood mood = Mood::Calm;
    static void Describe(TypeBuilder<Stamp>& type) {
        type.Field("at", &Stamp::at)
            .Field("count", &Stamp::count)
            .Field("note", &Stamp::note)
            .Field("mood", &Stamp::mood);
    }
};

struct Stamps {
    std::vector<Stamp> stamps;
    static void Describe(TypeBuilder<Stamps>& type) { type.Field("stamps", &Stamps::stamps); }
};

/// Stored data from another version of the game: unknown members are skipped, nulls keep the defaults.
class TolerantContext final : public LoadContext {
public:
    ReferenceTarget FindReference(const DataNode& node) override { node.Fail("no references here"); }
    const TypeInfo& FindType(const DataNode& node, std::string_view) override { node.Fail("no types here"); }
    std::shared_ptr<const Asset> LoadAsset(const DataNode& node, const TypeInfo&) override {
        node.Fail("no assets here");
    }
    bool IsTolerant() const override { return true; }
};

TEST(Records, ReadDatesAndReadStoredDataTolerantly) {
    using namespace std::chrono;
    const UtcTime moment = UtcTime(sys_days(2024y / May / 1)) + milliseconds(250);
    // One record holds an explicit null and an unknown member, the other is empty; the "extra"
    // member set next is unknown to the outer record. A tolerant read must accept them all.
    Json json = ParseJson(R"({"stamps": [{"at": "2024-05-01T00:00:00.250Z", "count": null, "later": 1}, {}]})", "s");
    json.Set("extra", Json(moment));
    const DataSource source("saved.json");
    TolerantContext tolerant;
    Stamps read;
    FieldTraits<Stamps>::Read(DataNode(json, source), read, tolerant);
    ASSERT_EQ(read.stamps.size(), 2U);
    EXPECT_EQ(read.stamps[0].at, moment);
    EXPECT_EQ(read.stamps[0].count, 3);

    // Stored data may give an enumeration by name or by number, and both must lead to the same
    // value.
    for (const std::string_view mood : {R"({"mood": "Angry"})", R"({"mood": 4})"}) {
        Stamp angry;
        FieldTraits<Stamp>::Read(DataNode(ParseJson(mood, "s"), source), angry, tolerant);
        EXPECT_EQ(angry.mood, Mood::Angry) << mood;
    }
    Stamp unknown;
    // Tolerance does not stretch to a number without an enumerator; the read throws instead of
    // storing an undefined mood.
    EXPECT_THROW(FieldTraits<Stamp>::Read(DataNode(ParseJson(R"({"mood": 1})", "s"), source), unknown, tolerant),
                 DataError);

    class LeaveOutNulls final : public WriteContext {
        std::string Describe(const Referable*) override { return {}; }
        bool LeavesOutNulls() const override { return true; }
    } writer;
    const Json written = FieldTraits<Stamp>::Write(read.stamps[0], writer);
    // The unset note would be a null, so this writer leaves it out. The null count was read as its
    // default and is written as 3, and the mood is written by name.
    EXPECT_EQ(written, Json(Json::Members{{"at", Json(moment)}, {"count", Json(3)}, {"mood", Json("Calm")}}));
    Stamp again;
    FieldTraits<Stamp>::Read(DataNode(written, source), again, tolerant);
    EXPECT_EQ(again.at, moment);

    // Fault reads with the strict context, so the kind of unknown member skipped above is now an
    // error. Its path leads through the list index to the member.
    EXPECT_EQ(Fault<Stamps>(R"({"stamps": [{"later": 1}]})"),
              "field.stamps[0].later: Stamp has no field \"later\"; it has at, count, note, mood.");
    EXPECT_EQ(Fault<Stamp>(R"({"mood": 4})"), "field.mood: Expected one of Calm, Angry, but found a number.")
        << "content names enumerations";
    EXPECT_EQ(Fault<Stamp>(R"({"at": 5})"),
              "field.at: Expected a date, or its text such as \"2024-05-01T12:30:00.000Z\", but found a number.");
}

}  // namespace
}  // namespace Engine
