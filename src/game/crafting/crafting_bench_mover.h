#pragma once

#include <optional>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/inject/lazy_injected.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/sound/sound_settings.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class DragInfo;
class IInputProvider;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class GameCamerasController;
class VortaneSounds;

/// Turns the podium under the bench to a page's angle, and spins the podium's stacked levels for show.
class CraftBenchAnimator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftBenchAnimator>& type);

    /// Turns this object the shortest way to the Euler angles, in degrees; ends with the turn.
    Engine::Task<> MovePodiumToAngle(Engine::Vector3 angles);
    Engine::Task<> MovePodiumToDefaultRotation();
    /// Once the podium faces the camera, spins each level half a turn the other way from the one below it.
    Engine::FireAndForget MovePodiumLevelsInDifferentDirections();

    Engine::Ease toDefaultRotation = Engine::Ease::InOutBack;
    /// Seconds of the levels' spin.
    float duration = 2.0F;
    /// Seconds of a turn to a page.
    float moveToDuration = 0.4F;
    /// Degrees that each level spins.
    float endAngle = -180.0F;
    /// From the bottom up.
    std::vector<Engine::Ref<Engine::Transform>> podiumLevels;

private:
    /// A turn cuts the one before it short, so that two never fight over the rotation.
    Engine::Tween moveTween;
};

/// Rotates the bench about its vertical axis as a drag goes, and sends it to a page. Pages are `defaultViewAngle`
/// degrees apart, page 0 facing the camera.
class CraftingDeskMover final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingDeskMover>& type);

    /// Turns the bench by `yAngle` degrees about its own vertical axis.
    void RotateSceneTo(float yAngle);
    /// Whether a drag of `angle` degrees turns the bench past half the way to the next page.
    bool IsCanSwitchToNextSegment(float angle) const;
    /// To the page beside `segment` on the side of `direction` (its x is +1 or −1).
    void MoveToNextSegment(Engine::Vector2 direction, int segment);
    /// Back to the page `segment`.
    void MoveToNearestSegment(Engine::Vector2 direction, int segment);

    Engine::Ref<CraftBenchAnimator> craftBenchAnimator;
    /// Degrees between two pages.
    float defaultViewAngle = 60.0F;
    /// Degrees of bench per degree of drag.
    float rotationSpeed = 2.5F;

private:
    void MoveToAngle(float yAngle);
};

/// Follows drags across the screen on the vertical plane z = 0 and turns the bench page by page: a drag that turns
/// it past half a page, or a flick, flips to the neighbouring page, and anything less springs back. One drag flips
/// at most one page.
class CraftingBenchMoverController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingBenchMoverController>& type);

    /// (1, 0) while the present drag has turned the bench to the positive side, else (−1, 0).
    Engine::Vector2 DragDirection() const;
    /// Stops following drags for good.
    void DisableMover();
    int GetCurrentPage() const { return currentPage; }

    /// Degrees of each drag step, before the bench's own speed.
    Engine::Event<float> OnSceneRotated;

    Engine::Injected<Framework::IInputProvider> InputProvider;
    /// Whose main camera maps the screen onto the plane; without one, the screen's main camera does.
    Engine::OptionalLazyInjected<GameCamerasController> CamerasController;
    Engine::Ref<CraftingDeskMover> craftingDeskMover;
    /// Pages run from −(pagesCount − 1) / 2 to (pagesCount − 1) / 2.
    int pagesCount = 3;
    /// Screen pixels a second above which a drag's end is a flick.
    float swipeThreshold = 150.0F;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnDragStart(const Framework::DragInfo& drag);
    void OnDrag(const Framework::DragInfo& drag);
    void OnDragEnd(const Framework::DragInfo& drag);
    std::optional<Engine::Vector3> PointOnPlane(Engine::Vector2 screenPosition);
    /// Whether the page beside the current one on the side of the present drag exists.
    bool HasPageAhead() const;
    void FlipPage();
    CraftingDeskMover& GetMover() const;

    /// The previous drag point on the plane.
    Engine::Vector3 currentPosition{0.0F};
    bool isDragging = false;
    /// This drag has flipped a page already.
    bool isSceneMoved = false;
    /// Degrees of drag since the drag started or the last page flip.
    float currentDragAngle = 0.0F;
    int currentPage = 0;
    bool listening = false;
};

/// Light haptic ticks while the bench turns: one for every `hapticPerAngle` degrees of drag.
class CraftingBenchMoverSounds final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingBenchMoverSounds>& type);

    Engine::Injected<VortaneSounds> Sounds;
    Engine::Ref<CraftingBenchMoverController> craftingBenchMoverController;
    Framework::HapticTypes onMove = Framework::HapticTypes::LightImpact;
    /// Degrees of drag between two ticks.
    float hapticPerAngle = 2.0F;

protected:
    void Start() override;

private:
    void OnSceneRotated(float angle);

    /// Degrees of drag since the last tick.
    float angleSum = 0.0F;
};

}  // namespace Kestrova::Vortane::Game
