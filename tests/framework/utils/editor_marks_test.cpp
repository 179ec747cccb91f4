/*
 * Checks that a mark in a component's description lands on the field or method named just before
 * it. Spawner's description chains three members, each followed by one mark, and the first test
 * half reads the marks back through TypeOf and FindMark. MarksNothing covers the failing order,
 * where a mark comes with no member ahead of it.
 */
#include "framework/utils/editor_marks.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Framework {
namespace {

class Spawner final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Spawner>& type) {
        type.Field("spread", &Spawner::spread)
            .Mark(MinMaxSliderAttribute(0.2F, 0.8F))
            .Field("count", &Spawner::count)
            .Mark(ReadOnlyAttribute())
            .Method("Reset", &Spawner::Reset)
            .Mark(EditorButtonAttribute());
    }

    void Reset() { count = 0; }

    float spread = 0.5F;
    int count = 3;
};

class MarksNothing final : public Engine::Component {
public:
    // The mark is the first call on the builder, so there is no member to take it. Asking for the
    // type must then throw.
    static void Describe(Engine::TypeBuilder<MarksNothing>& type) { type.Mark(EditorButtonAttribute()); }
};

TEST(EditorMarks, MarkTheFieldOrMethodDescribedJustBeforeAndNothingElse) {
    const Engine::TypeInfo& type = Engine::TypeOf<Spawner>();
    const auto* slider = Engine::FindMark<MinMaxSliderAttribute>(type.FindField("spread")->marks);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->min, 0.2F);
    EXPECT_EQ(slider->max, 0.8F);
    // The absent marks matter as much as the present ones: a mark that stayed pending after spread
    // would turn up here on count.
    EXPECT_EQ(Engine::FindMark<MinMaxSliderAttribute>(type.FindField("count")->marks), nullptr);
    EXPECT_NE(Engine::FindMark<ReadOnlyAttribute>(type.FindField("count")->marks), nullptr);
    EXPECT_EQ(Engine::FindMark<ReadOnlyAttribute>(type.FindField("spread")->marks), nullptr);
    void* object = nullptr;
    EXPECT_NE(Engine::FindMark<EditorButtonAttribute>(type.FindMethod("Reset", object)->marks), nullptr);
    EXPECT_EQ(Engine::FindMark<MinMaxSliderAttribute>(type.FindMethod("Reset", object)->marks), nullptr);
    EXPECT_EQ(Engine::FindMark<ReadOnlyAttribute>(type.FindMethod("Reset", object)->marks), nullptr)
        << "a mark goes only to the member described just before it";

    try {
        (void)Engine::TypeOf<MarksNothing>();
        // Reached only when TypeOf returns normally, so a description that is wrongly accepted
        // cannot pass unnoticed.
        ADD_FAILURE() << "a mark without a member";
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("marks nothing"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
