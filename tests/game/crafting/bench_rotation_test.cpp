/*
 * Turns a crafting bench by simulated drags and checks its page, its yaw and its ticks. The
 * fixture loads a small scene and raises drag events on the input provider, at screen points found
 * by projecting angles through the camera. `start` and `last` carry a drag from one helper to the
 * next, so Press has to come before DragTo and Release. Settle then runs frames to let the bench
 * come to rest before the result is read.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "framework/input/drag_info.h"
#include "framework/input/input_provider.h"
#include "game/crafting/crafting_bench_mover.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

// A bench of three pages, 60 degrees apart, at 2.5 degrees of bench per degree of drag, standing where the second
// planet's bench stands. Its podium has two levels, the upper one a little turned.
constexpr const char* benchScene = R"({"roots": [
  {"name": "Bench", "id": "bench", "position": [40, 0, 0],
   "components": [{"type": "CraftingBenchMoverController", "craftingDeskMover": "#podium", "pagesCount": 3},
                  {"type": "CraftingBenchMoverSounds", "craftingBenchMoverController": "#bench", "onMove": "LightImpact"}],
   "children": [
     {"name": "Podium", "id": "podium",
      "components": [{"type": "CraftingDeskMover", "craftBenchAnimator": "#podium"},
                     {"type": "CraftBenchAnimator", "moveToDuration": 0.4, "duration": 1,
                      "podiumLevels": ["#lower", "#upper"]}],
      "children": [{"name": "Lower", "id": "lower"}, {"name": "Upper", "id": "upper", "rotation": [0, 30, 0]}]}]}]})";

/// Degrees in (−180, 180].
float Signed(float degrees) {
    // The inner fmod can be negative, so 360 is added and the sum wrapped again: -60 becomes 300
    // and then -60, while 180 stays 180.
    const float wrapped = std::fmod(std::fmod(degrees, 360.0F) + 360.0F, 360.0F);
    return wrapped > 180.0F ? wrapped - 360.0F : wrapped;
}

/// The bench alone, seen by the main camera from in front. Drags are given as angles about the bench's axis on the
/// plane z = 0, from straight above it, growing clockwise as seen by the camera.
class BenchRotation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Made before the first test, because each fixture builds its `world` member from this
        // content.
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Scenes/BenchUnderTest.json", benchScene);
    }
    static void TearDownTestSuite() { content.reset(); }

    BenchRotation() {
        world.camera->GetTransform().SetPosition({40, 1.5F, -4});
        const Engine::SceneLoading loading = world.application->GetSceneLoader().LoadScene("BenchUnderTest", {});
        // The loading advances as frames run, so they are run until it reports that it is done.
        while (!loading.IsDone()) {
            world.Frames();
        }
        world.Frames(2);
        for (auto* found : world.application->GetWorld().FindComponents<CraftingBenchMoverController>(true)) {
            controller = found;
        }
        podium = &world.application->GetWorld().FindComponents<CraftBenchAnimator>(true).at(0)->GetTransform();
    }

    Engine::Vector2 At(float degrees) const {
        // Turns a clockwise angle from the top into the usual one from the x axis: 0 gives the
        // point (40, 1.5, 0) and 90 gives (41.5, 0, 0).
        const float radians = glm::radians(90.0F - degrees);
        const Engine::Vector3 point(40.0F + 1.5F * std::cos(radians), 1.5F * std::sin(radians), 0.0F);
        const Engine::Vector3 screen = world.camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    void Press(float degrees) {
        start = last = At(degrees);
        input.OnDragStart.Raise(Framework::DragInfo::CreateInitialDrag(start));
    }
    void DragTo(float degrees) {
        const Engine::Vector2 next = At(degrees);
        // `last` is still the previous point here and moves on only after the event, so each step
        // carries its own movement.
        input.OnDrag.Raise(Framework::DragInfo(next, last, start, 0.1F, glm::length(next - start)));
        last = next;
    }
    /// Ends the drag as one of `length` pixels over `seconds`.
    void Release(float seconds, float length) {
        // The drag ends where it last was. Time and length are free of the path dragged, so a test
        // sets the flick speed directly: 400 pixels in 0.5 s is 800 a second.
        input.OnDragEnd.Raise(Framework::DragInfo(last, last, start, seconds, length));
    }
    float Yaw() const { return Signed(podium->GetEulerAngles().y); }
    void Settle() { world.Frames(40); }
    // Counts from the start of the world, so tests compare running totals.
    int Ticks() const { return world.CountJournalled("playPreset"); }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    Framework::IInputProvider& input = world.Resolve<Framework::IInputProvider>();
    CraftingBenchMoverController* controller = nullptr;
    Engine::Transform* podium = nullptr;
    Engine::Vector2 start{0.0F};
    Engine::Vector2 last{0.0F};
};

std::unique_ptr<Testing::ContentCopy> BenchRotation::content;

TEST_F(BenchRotation, ADragTurnsTheBenchAndFlipsOncePastHalfAPageButNeverBeyondTheLastPage) {
    ASSERT_NE(controller, nullptr);
    Press(0);
    DragTo(5);
    DragTo(11);
    EXPECT_NEAR(Yaw(), 27.5F, 0.05F) << "11 degrees of drag turn the bench 27.5";
    EXPECT_EQ(controller->GetCurrentPage(), 0);
    // 12.5 * 2.5 = 31.25 degrees, just past the 30 that make half a page. The bench stays there
    // until the release, although 30 degrees of drag would make 75.
    DragTo(12.5F);
    EXPECT_EQ(controller->GetCurrentPage(), 1) << "12.5 degrees turn it past 30, half a page";
    DragTo(30);
    EXPECT_NEAR(Yaw(), 31.25F, 0.05F) << "the rest of the drag is ignored";
    Release(0.1F, 400);
    Settle();
    EXPECT_EQ(controller->GetCurrentPage(), 1) << "a flick at the end of a drag that flipped flips no more";
    EXPECT_NEAR(Yaw(), 60.0F, 0.05F);

    // Toward a second page, which there is not: the bench does not move at all.
    Press(0);
    DragTo(10);
    DragTo(20);
    EXPECT_NEAR(Yaw(), 60.0F, 0.05F);
    Release(2, 50);
    Settle();
    EXPECT_EQ(controller->GetCurrentPage(), 1);

    // The other way it turns, springs back from a slow short drag, and flips past half a page.
    Press(0);
    DragTo(-4);
    // -4 * 2.5 = -10, taken from the 60 of page 1.
    EXPECT_NEAR(Yaw(), 50.0F, 0.05F);
    Release(2, 30);
    Settle();
    EXPECT_NEAR(Yaw(), 60.0F, 0.05F) << "sprung back to page 1";
    Press(0);
    DragTo(-13);
    Release(2, 30);
    Settle();
    EXPECT_EQ(controller->GetCurrentPage(), 0);
    EXPECT_NEAR(Yaw(), 0.0F, 0.05F);
    Press(0);
    DragTo(-13);
    Settle();
    // Three pages lie around page 0 and are numbered -1 to 1. This flip comes to rest without a
    // release.
    EXPECT_EQ(controller->GetCurrentPage(), -1);
    EXPECT_NEAR(Yaw(), -60.0F, 0.05F);
}

TEST_F(BenchRotation, AFlickAtTheEndFlipsThePageAndASlowDragSpringsBack) {
    const struct {
        float degrees;
        float seconds;
        int page;
        const char* what;
    } drags[] = {
        {3, 0.5F, 1, "400 pixels in 0.5 s is a flick"},
        {-3, 3, 1, "400 pixels in 3 s, 133 a second, springs back"},
        {-3, 0.5F, 0, "a flick the other way"},
        {0, 0.5F, -1, "a flick that turned nothing counts as one to the negative side"},
        {-3, 0.5F, -1, "no flick beyond the last page"},
    };
    // The rows depend on their order, as each drag starts from the page the one before left: 0, 1,
    // 1, 0, -1, -1.
    for (const auto& drag : drags) {
        Press(0);
        // For the row of 0 degrees no drag event is raised at all, and the release follows the
        // press directly.
        if (drag.degrees != 0.0F) {
            DragTo(drag.degrees);
        }
        Release(drag.seconds, 400);
        Settle();
        EXPECT_EQ(controller->GetCurrentPage(), drag.page) << drag.what;
        EXPECT_NEAR(Yaw(), 60.0F * static_cast<float>(drag.page), 0.05F) << drag.what;
    }
}

TEST_F(BenchRotation, EveryThirdDegreeOfTurnTicksAndADisabledMoverNeitherTurnsNorTicks) {
    for (int step = 1; step <= 9; ++step) {
        controller->OnSceneRotated.Raise(step % 2 == 0 ? -1.0F : 1.0F);
        // Integer division gives one tick at steps 3, 6 and 9. The steps alternate in direction,
        // so their sum never passes one degree; it is the distance turned that counts.
        EXPECT_EQ(Ticks(), step / 3) << "after " << step << " steps of one degree, either way";
    }
    Press(0);
    // This single step turns the bench 6.25 degrees and adds one tick, not two. The count is still
    // 4 at the end, so springing back adds none.
    DragTo(2.5F);
    EXPECT_EQ(Ticks(), 4) << "a drag ticks too";
    Release(2, 10);
    Settle();

    controller->DisableMover();
    Press(0);
    // With the mover enabled, this drag would turn the bench past half a page.
    DragTo(20);
    Release(0.1F, 400);
    Settle();
    EXPECT_EQ(Ticks(), 4);
    EXPECT_EQ(controller->GetCurrentPage(), 0);
    EXPECT_NEAR(Yaw(), 0.0F, 0.05F);
}

TEST_F(BenchRotation, ThePodiumLevelsSpinByHalfATurnEachTheOtherWayOnceThePodiumFacesTheCamera) {
    Press(0);
    // 13 * 2.5 = 32.5 degrees flips to page 1, so the podium starts 60 degrees away from the
    // camera and has to turn back first.
    DragTo(13);
    Settle();
    ASSERT_NEAR(Yaw(), 60.0F, 0.05F);
    auto& animator = *world.application->GetWorld().FindComponents<CraftBenchAnimator>(true).at(0);
    Engine::Transform& lower = *animator.podiumLevels.at(0);
    Engine::Transform& upper = *animator.podiumLevels.at(1);

    animator.MovePodiumLevelsInDifferentDirections();
    world.Frames(30);
    EXPECT_NEAR(Yaw(), 0.0F, 0.05F);
    world.Frames(70);
    // The difference goes through Signed so that an angle just under 360 reads as slightly below
    // 0. The upper level starts at 30, and 30 - 180 = -150 is the same angle as 210.
    EXPECT_NEAR(Signed(lower.GetLocalEulerAngles().y - 180.0F), 0.0F, 0.05F) << "the first the given way";
    EXPECT_NEAR(Signed(upper.GetLocalEulerAngles().y - 210.0F), 0.0F, 0.05F)
        << "the next the other way, added to its turn";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
