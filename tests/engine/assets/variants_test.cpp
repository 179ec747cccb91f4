/*
 * Registers one component class as two types, each with its own name, factory and field names, and
 * loads both from one JSON file. The table row picked by the template index supplies the type's
 * name and is handed to the Lamp that its factory makes.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"

namespace Engine::Testing {
namespace {

/// Lamps differ only in their colour and in the name of their one setting.
struct LampKind {
    // Files use only the last part of this name, as in "RedLamp".
    std::string_view name;
    std::string_view colour;
};
constexpr std::array<LampKind, 2> lampKinds{
    {{"Engine::Testing::RedLamp", "red"}, {"Engine::Testing::BlueLamp", "blue"}}};

class Lamp final : public Component {
public:
    static void Describe(TypeBuilder<Lamp>& type) { type.Field("label", &Lamp::label).Method("Light", &Lamp::Light); }

    // Keeps a pointer to the row, which must therefore outlive the lamp; the rows of lampKinds
    // last for the whole program.
    explicit Lamp(const LampKind& lampKind) : kind(&lampKind) {}

    void Light() { ++lit; }

    const LampKind* kind;
    float brightness = 1.0F;
    std::string label;
    int lit = 0;
};

template <std::size_t Index>
const TypeInfo& LampVariant() {
    // Each index has its own static, so a row is described once and later calls return the same
    // TypeInfo.
    static const TypeInfo& info = DescribeVariant<Lamp>(
        lampKinds[Index].name, []() -> std::unique_ptr<Component> { return std::make_unique<Lamp>(lampKinds[Index]); },
        [](TypeBuilder<Lamp>& type) {
            // The same member is called "glow" in row 0 and "brightness" in row 1.
            type.Field(Index == 0 ? "glow" : "brightness", &Lamp::brightness).Field("label", &Lamp::label);
        });
    return info;
}

class Variants : public ContentTest {
protected:
    Variants() { types.Add(LampVariant<0>()).Add(LampVariant<1>()); }
};

TEST_F(Variants, EachRowIsATypeOfItsOwnNameWithItsOwnFieldsOverOneClass) {
    Write("Props/Lamps.json", R"({"name": "Lamps", "children": [
        {"name": "Red", "components": [{"type": "RedLamp", "glow": 0.5, "label": "porch"}]},
        {"name": "Blue", "components": [{"type": "BlueLamp", "brightness": 2}]}]})");
    const Template<> lamps = Resources::LoadTemplate("Props/Lamps");
    Object& instance = lamps.Instantiate({.inject = false});
    Lamp& red = *instance.FindChild("Red")->GetComponent<Lamp>();
    Lamp& blue = *instance.FindChild("Blue")->GetComponent<Lamp>();
    EXPECT_EQ(red.kind->colour, "red");
    EXPECT_FLOAT_EQ(red.brightness, 0.5F);
    EXPECT_EQ(red.label, "porch");
    // The row comes from the constructor and is not a described field, so no value in the file
    // could restore it.
    EXPECT_EQ(blue.kind->colour, "blue") << "the clone keeps its row";
    EXPECT_FLOAT_EQ(blue.brightness, 2.0F);
    EXPECT_EQ(red.GetType().GetShortName(), "RedLamp");
    EXPECT_TRUE(red.GetType().HasMethod("Light")) << "the class's methods serve every row";

    // "glow" would fit the member behind it, but it is a name of the red row only.
    Write("Props/Wrong.json", R"({"name": "Wrong", "components": [{"type": "BlueLamp", "glow": 1}]})");
    EXPECT_NE(Fault([] { Resources::LoadTemplate("Props/Wrong"); }).find("glow"), std::string::npos)
        << "a row has only its own fields";
}

}  // namespace
}  // namespace Engine::Testing
