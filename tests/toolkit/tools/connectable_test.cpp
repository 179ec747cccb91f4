/*
 * Checks the box by which an object connects to others, the component that edits this box, and the
 * text of a frame counter. The fixture places a platform away from the origin with one visible box
 * beside it and a larger disabled one, so that a mix-up of local and world space, or counting the
 * wrong renderer, changes the result. Boxes are written as centre and extents, the extents being
 * half the size. The log is captured because the editor reports through it.
 */
#include "toolkit/tools/connectable.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/test_world.h"
#include "toolkit/tools/frame_counter.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Bounds;
using Engine::Vector3;

class Connectables : public ::testing::Test {
protected:
    Connectables() {
        platform.GetTransform().SetPosition({10.0F, 0.0F, 0.0F});
        // A unit box drawn 1 m to the right of the object, and a disabled one that does not count.
        Engine::Object& slab = Engine::CreateObject("Slab", &platform);
        // The slab's centre is at (1, 0, 0) for the platform and at (11, 0, 0) in the world.
        slab.GetTransform().SetLocalPosition({1.0F, 0.0F, 0.0F});
        slab.AddComponent<Engine::MeshRenderer>().SetMesh(Engine::MeshBuilder::RoundedBox(Vector3(1.0F), 0.0F, 1));
        auto& hidden = Engine::CreateObject("Hidden", &platform).AddComponent<Engine::MeshRenderer>();
        // Its extents would be 4.5 against the slab's 0.5, so counting it by mistake could not go
        // unnoticed.
        hidden.SetMesh(Engine::MeshBuilder::RoundedBox(Vector3(9.0F), 0.0F, 1));
        hidden.SetEnabled(false);
    }

    // Compares centre and extents by distance with a small tolerance, as both may pass through
    // transforms and pick up rounding.
    static void ExpectBox(const Bounds& actual, const Bounds& expected) {
        EXPECT_NEAR(glm::distance(actual.centre, expected.centre), 0.0F, 1e-4F) << Engine::ToText(actual.centre);
        EXPECT_NEAR(glm::distance(actual.extents, expected.extents), 0.0F, 1e-4F) << Engine::ToText(actual.extents);
    }

    // Declared before the world, so it captures from before the world's construction until after
    // its destruction.
    const Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld app;
    Engine::Object& platform = Engine::CreateObject("Platform");
    ConnectableObject& connectable = platform.AddComponent<ConnectableObject>();
};

TEST_F(Connectables, AnAllZeroBoxIsTheRenderersBoxAndAnyOtherIsKept) {
    const Bounds renderers{{1.0F, 0.0F, 0.0F}, Vector3(0.5F)};
    // No box has been set yet, so the stored one is all zero and the slab's box stands in for it.
    ExpectBox(connectable.GetLocalConnectionBounds(), renderers);
    ExpectBox(connectable.GetDefaultLocalBounds(), renderers);

    // The centre is zero here but the extents are not, which is enough for the box to be kept.
    connectable.localConnectionBounds = {Vector3(0.0F), {2.0F, 1.0F, 1.0F}};
    ExpectBox(connectable.GetLocalConnectionBounds(), {Vector3(0.0F), {2.0F, 1.0F, 1.0F}});
    EXPECT_EQ(connectable.GetBoundsOffCenterOffset(), Vector3(0.0F));
}

TEST_F(Connectables, AWorldBoxReadsBackAndMovesWithTheObjectButNotWithItsTurnOrScale) {
    const Bounds world{{12.0F, 1.0F, 0.0F}, {3.0F, 1.0F, 2.0F}};
    connectable.SetWorldConnectionBounds(world);
    ExpectBox(connectable.GetWorldConnectionBounds(), world);
    // The box is held relative to the platform's position: 12 - 10 = 2 along x.
    EXPECT_EQ(connectable.GetBoundsOffCenterOffset(), Vector3(2.0F, 1.0F, 0.0F));
    platform.GetTransform().SetPosition({0.0F, 5.0F, 0.0F});
    platform.GetTransform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    platform.GetTransform().SetLocalScale(Vector3(3.0F));
    // The new position plus the offset gives (0, 5, 0) + (2, 1, 0) = (2, 6, 0). The quarter turn
    // does not swing the offset round, and the scale of 3 enlarges neither the offset nor the
    // extents.
    ExpectBox(connectable.GetWorldConnectionBounds(), {{2.0F, 6.0F, 0.0F}, {3.0F, 1.0F, 2.0F}});
}

TEST_F(Connectables, TheEditorTakesABoxFromItsSourceOrResetsItAndWithoutASourceSaysSo) {
    auto& editor = platform.AddComponent<ConnectableBoundsEditor>();
    editor.ApplyExternalBounds();
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error),
              std::vector<std::string>{"Set external bound source object first."});
    EXPECT_EQ(connectable.localConnectionBounds, Bounds{});

    Engine::Object& source = Engine::CreateObject("Source");
    source.GetTransform().SetPosition({0.0F, 3.0F, 0.0F});
    source.AddComponent<Engine::MeshRenderer>().SetMesh(Engine::MeshBuilder::RoundedBox(Vector3(2.0F), 0.0F, 1));
    editor.externalBoundsSource = source;
    editor.ApplyExternalBounds();
    // The source's box of size 2 arrives in world space with extents of 1, although the platform
    // stands 10 m away from it.
    ExpectBox(connectable.GetWorldConnectionBounds(), {{0.0F, 3.0F, 0.0F}, Vector3(1.0F)});
    editor.ResetBounds();
    ExpectBox(connectable.GetLocalConnectionBounds(), {{1.0F, 0.0F, 0.0F}, Vector3(0.5F)});
    // Both edits mark the scene changed, which outside an editor can only be said.
    const std::vector<std::string> marks = log.GetTexts(Engine::Log::Level::Log);
    // Two marks for two edits: the first call, which had no source, left none.
    ASSERT_EQ(marks.size(), 2U);
    EXPECT_NE(marks[0].find("as dirty"), std::string::npos) << marks[0];
    EXPECT_NE(marks[0].find("gameobject Platform"), std::string::npos) << marks[0];
}

TEST(FrameCounters, RatesAndTimesShowWithGroupedDigits) {
    EXPECT_EQ(FrameCounter::FormatGrouped(12345.678, 1), "12,345.7");
    // Rounding comes before grouping: 999.96 becomes 1000.0 and only then needs a comma.
    EXPECT_EQ(FrameCounter::FormatGrouped(999.96, 1), "1,000.0");
    EXPECT_EQ(FrameCounter::FormatGrouped(-1234567.0, 0), "-1,234,567");
    EXPECT_EQ(FrameCounter::FormatGrouped(0.0166667, 3), "0.017");

    Engine::Testing::TestWorld app;
    Engine::Object& counter = Engine::CreateObject("Counter");
    auto& fps = Engine::CreateObject("Fps", &counter).AddComponent<Engine::Text>();
    auto& time = Engine::CreateObject("Time", &counter).AddComponent<Engine::Text>();
    auto& frames = counter.AddComponent<FrameCounter>();
    frames.fpsPlaceholder = fps;
    frames.frameTimePlaceholder = time;
    // The expected texts match a frame of 1/60 s, which is 60.0 per second and 0.0167 s, rounded
    // to 0.017.
    app.Frames(2);
    EXPECT_EQ(fps.GetText(), "60.0 FPS");
    EXPECT_EQ(time.GetText(), "0.017 sec");
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
