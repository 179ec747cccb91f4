/*
 * Sends touches through a headless application and checks which of them become an attack, and at
 * which point in the world. Queued pointer events pass through the input service to the tap
 * control, which casts a ray from the camera and raises an event that the fixture records as a
 * screen place and a world point. Some tests call the control directly to leave the pointer path
 * out. A tap counts only when five frames have passed since the last one that counted, so the
 * tests run frames before tapping.
 */
#include "game/player/character/player_tap_control.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/physics/colliders.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/input_installer.h"
#include "framework/input/input_provider.h"
#include "framework/utils/utils_installer.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Kind = Engine::PointerEvent::Kind;

constexpr int enemyLayer = 9;
// Not in the control's mask, so colliders on it must be invisible to the aiming ray.
constexpr int wallLayer = 10;

void AddTypes(Engine::TypeRegistry& registry) {
    Framework::AddUtilsTypes(registry);
    Framework::AddInputTypes(registry);
}

/// A headless application with the pointer service, a camera at the origin looking along +z and a player whose tap
/// control aims at the enemy layer; what the control asked for is written down.
class TapControl : public ::testing::Test {
protected:
    TapControl() {
        // The game's own actions, as it ships them.
        std::filesystem::create_directories(folder / "content");
        // The file has to be in the content folder before the application is made on it. The
        // source path is a macro that the build must define.
        std::filesystem::copy_file(std::filesystem::path(VORTANE_CONTENT_SOURCE) / "InputActions.json",
                                   folder / "content" / "InputActions.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // A fixed seed and a virtual clock make the runs repeat exactly, without waiting on real
        // time.
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = Engine::Identity::Player(),
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddTypes,
        });
        Engine::Container& container = application->GetContainer();
        Framework::UtilsInstaller().Install(container);
        Framework::InputInstaller().Install(container);
        // Started only after both installers have added their bindings, and before the provider is
        // resolved from it below.
        container.Start();

        camera = &Engine::CreateObject("Camera").AddComponent<Engine::Camera>();
        Engine::Object& player = Engine::CreateObject("Player");
        // Inactive until the input provider and the target layers are set, so that the control
        // does not come to life without them.
        player.SetActive(false);
        control = &player.AddComponent<PlayerTapControl>();
        control->InputProvider.Set(&container.Resolve<Framework::IInputProvider>());
        control->tapTargetLayers = Engine::LayerMask::Of(enemyLayer);
        player.SetActive(true);
        // Registered under the fixture's address, which lets a test remove this one listener again
        // by the same key.
        control->OnAttackInPointDirection.Add(this, [this](Vector2 screen, Vector3 point) {
            screens.push_back(screen);
            points.push_back(point);
        });
    }

    // The camera sits at the origin and looks along +z, so a ray through this pixel runs straight
    // down the z axis.
    Vector2 Centre() const { return camera->GetPixelSize() * 0.5F; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->RunFrame();
        }
    }
    /// A touch and its release at one place, the way a finger taps.
    void Tap(Vector2 at) {
        // The move and the press share one frame and the release comes in the next, so one tap
        // uses two frames. These count towards the wait before the following tap.
        application->GetInput().Queue(Engine::PointerEvent{.kind = Kind::Move, .position = at});
        application->GetInput().Queue(Engine::PointerEvent{.kind = Kind::Down, .position = at});
        application->RunFrame();
        application->GetInput().Queue(Engine::PointerEvent{.kind = Kind::Up, .position = at});
        application->RunFrame();
    }
    Engine::Object& Box(std::string name, Vector3 at, int layer, bool trigger = false) {
        Engine::Object& object = Engine::CreateObject(std::move(name));
        object.GetTransform().SetPosition(at);
        object.SetLayer(layer);
        // The collider keeps its default size of one unit, so the face towards the camera lies
        // half a unit before the position given.
        object.AddComponent<Engine::BoxCollider>().SetTrigger(trigger);
        return object;
    }
    /// A screen image over the whole screen.
    Engine::Image& Cover(bool raycastTarget) {
        Engine::Object& canvas = Engine::CreateObject("Hud");
        canvas.AddComponent<Engine::Canvas>();
        Engine::Object& object = Engine::CreateObject("Panel", &canvas);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the panel over the whole canvas,
        // whatever the screen's resolution.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        auto& image = object.AddComponent<Engine::Image>();
        image.raycastTarget = raycastTarget;
        return image;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3F);
        EXPECT_NEAR(actual.y, expected.y, 1e-3F);
        EXPECT_NEAR(actual.z, expected.z, 1e-3F);
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    Engine::Camera* camera = nullptr;
    PlayerTapControl* control = nullptr;
    std::vector<Vector2> screens;
    std::vector<Vector3> points;
};

TEST_F(TapControl, ATapOfTheFingerAimsAtWhatTheCameraRayMeetsOnTheTargetLayers) {
    Box("Wall", {0, 0, 2}, wallLayer);
    Box("Enemy", {0, 0, 4}, enemyLayer);
    // Its near face is at z = 9.5, past the control's reach of 6, so it can never be the point hit
    // even though its layer is right.
    Box("Far", {1, 0, 10}, enemyLayer);
    // A new control drops taps until it has seen five frames.
    Frames(5);

    Tap(Centre());
    ASSERT_EQ(points.size(), 1U);
    EXPECT_EQ(screens[0], Centre());
    ExpectNear(points[0], {0, 0, 3.5F});  // through the wall, onto the enemy's near face

    Frames(5);
    // Nine tenths of the way from the centre to the right edge, which takes the ray clear of the
    // enemy in the middle.
    const Vector2 aside = Centre() + Vector2(Centre().x * 0.9F, 0);
    Tap(aside);
    ASSERT_EQ(points.size(), 2U);
    const Engine::Ray ray = camera->ScreenPointToRay(aside);
    // A miss is no failure: the attack is still raised, aimed six units along the ray.
    ExpectNear(points[1], ray.origin + Engine::Normalize(ray.direction) * 6.0F);  // nothing within reach: the ray's end
}

TEST_F(TapControl, TriggersOnTheTargetLayersStopTheRay) {
    Box("Cloud", {0, 0, 2}, enemyLayer, true);
    // Asks for the point directly, so the count of frames between taps plays no part. The trigger
    // at z = 2 is met at its near face, 1.5.
    EXPECT_NEAR(control->FindTargetPoint(Centre()).z, 1.5F, 1e-3F);
}

TEST_F(TapControl, TapsComeNoSoonerThanFiveFramesApartAndDisablingDoesNotStopTheCount) {
    // Tells whether a direct attack after so many more frames was let through, judged by a new
    // entry from the listener.
    const auto tapAfter = [this](int frames) {
        Frames(frames);
        const std::size_t before = points.size();
        control->TryAttack(Centre());
        return points.size() > before;
    };
    EXPECT_FALSE(tapAfter(4)) << "a new player waits its first frames";
    EXPECT_TRUE(tapAfter(1));
    // Three frames after the tap that counted is too soon, and two more make five. Had the dropped
    // tap restarted the count, the next check would have only two and fail.
    EXPECT_FALSE(tapAfter(3)) << "too soon, and the dropped tap restarts nothing";
    EXPECT_TRUE(tapAfter(2));

    control->SetEnabled(false);
    // Five frames have passed, so only the disabling can be the reason for the refusal here.
    EXPECT_FALSE(tapAfter(5));
    control->SetEnabled(true);
    EXPECT_TRUE(tapAfter(0)) << "the frames went on counting while disabled";
}

TEST_F(TapControl, OnlyInterfaceImagesThatTakeRaycastsKeepTapsFromTheGame) {
    Engine::Image& panel = Cover(false);
    Frames(5);
    Tap(Centre());
    EXPECT_EQ(points.size(), 1U) << "an image that lets raycasts through";

    panel.raycastTarget = true;
    // Waits out the count again, so that a tap that goes missing can be put down to the panel
    // alone.
    Frames(5);
    Tap(Centre());
    EXPECT_EQ(points.size(), 1U) << "a button under the finger";
}

TEST_F(TapControl, WithoutListenersTheTapIsStillCountedAndADestroyedControlStopsListening) {
    // Drops the fixture's own recorder, leaving the event with no listener at all for the next
    // tap.
    control->OnAttackInPointDirection.RemoveAll(this);
    Frames(5);
    control->TryAttack(Centre());
    int heard = 0;
    control->OnAttackInPointDirection.Add(this, [&](Vector2, Vector3) { ++heard; });
    // No frame has run since the unheard tap. If that one had not counted, this one would get
    // through and be heard.
    control->TryAttack(Centre());
    EXPECT_EQ(heard, 0) << "the unheard tap restarted the count";

    Engine::Destroy(control->GetObject());
    // More than the five frames a tap has to wait, so a control still listening could not stay
    // silent for being too early. The pointer to it must not be used from here on.
    Frames(6);
    Tap(Centre());  // would reach a destroyed control if it still listened
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
