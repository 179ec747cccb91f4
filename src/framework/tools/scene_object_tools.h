#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/async/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/listener_list.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils/editor_marks.h"

namespace Kestrova::Vortane::Framework {

/// Moves toward a target each frame by a share of the way that is left, keeping the offset it had at the start.
class TransformFollower final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TransformFollower>& type) {
        type.Field("isActive", &TransformFollower::isActive)
            .Field("followTarget", &TransformFollower::followTarget)
            .Field("keepInitialOffset", &TransformFollower::keepInitialOffset)
            .Field("targetOffset", &TransformFollower::targetOffset)
            .Field("followSensitivity", &TransformFollower::followSensitivity);
    }

    Engine::Transform* GetFollowTarget() const { return followTarget.Get(); }
    /// Follows the target (none stops), measuring the offset now when it keeps one.
    void SetFollowTarget(Engine::Transform* target);

    bool isActive = true;
    Engine::Ref<Engine::Transform> followTarget;
    bool keepInitialOffset = true;
    Engine::Vector3 targetOffset{0.0F};
    /// The share of the way left that a frame covers, from 0 (never moves) to 1 (snaps).
    float followSensitivity = 0.9F;

protected:
    void Created() override { SetFollowTarget(followTarget.Get()); }
    void Update() override;
};

/// Eases toward the point of the z axis at the depth of the tracked object, every frame.
class TransformMovementProjection final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TransformMovementProjection>& type) {
        type.Field("trackedTransform", &TransformMovementProjection::trackedTransform)
            .Field("sensitivity", &TransformMovementProjection::sensitivity);
    }

    /// Its own object when none is set.
    Engine::Ref<Engine::Transform> trackedTransform;
    float sensitivity = 0.7F;

protected:
    void Created() override;
    void Update() override;
};

/// An idle sway of position and rotation in smooth noise around a centre; a move made by anything else shifts the
/// centre instead of being pulled back.
class WanderAround final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WanderAround>& type) {
        type.Field("isWorking", &WanderAround::isWorking)
            .Field("translateAmplitude", &WanderAround::translateAmplitude)
            .Field("rotateAmplitude", &WanderAround::rotateAmplitude)
            .Field("timeScale", &WanderAround::timeScale)
            .Method("StartWandering", &WanderAround::StartWandering)
            .Method("StopWandering", &WanderAround::StopWandering);
    }

    void StartWandering();
    void StopWandering() { isWorking = false; }
    Engine::Vector3 GetOriginalPosition() const { return startPosition; }
    /// Euler degrees.
    Engine::Vector3 GetOriginalRotation() const { return startAngles; }

    bool isWorking = false;
    /// Metres on each axis.
    Engine::Vector3 translateAmplitude{0.2F};
    /// Degrees about each axis.
    Engine::Vector3 rotateAmplitude{7.0F, 5.0F, 7.0F};
    /// How fast the noise runs, per second of game time.
    float timeScale = 0.1F;

protected:
    void Created() override { Begin(); }
    void LateUpdate() override;
    void Destroyed() override { isWorking = false; }

private:
    void Begin();
    Engine::Vector3 Noise(Engine::Vector3 amplitude) const;

    Engine::Vector3 startPosition{0.0F};
    Engine::Vector3 lastPosition{0.0F};
    Engine::Vector3 startAngles{0.0F};
    Engine::Vector3 lastAngles{0.0F};
    float offset = 0.0F;
};

/// Turns its object once, when created, by a random angle about a world axis, snapped to steps unless told not to.
class RandomAngleRotator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RandomAngleRotator>& type) {
        type.Field("rotationAxis", &RandomAngleRotator::rotationAxis)
            .Field("applySnapping", &RandomAngleRotator::applySnapping)
            .Field("snappingAngle", &RandomAngleRotator::snappingAngle)
            .Field("angleRange", &RandomAngleRotator::angleRange);
    }

    Engine::Vector3 rotationAxis{0.0F, 1.0F, 0.0F};
    bool applySnapping = true;
    /// Degrees.
    float snappingAngle = 90.0F;
    /// The least and greatest angle in degrees, both included.
    Engine::Vector2 angleRange{-180.0F, 180.0F};

protected:
    void Created() override;
};

/// Swells its object's scale to `scaleValue` and back, without end, while enabled (or while switched on by hand).
class Bump final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Bump>& type) {
        type.Field("scaleValue", &Bump::scaleValue)
            .Field("scaleTime", &Bump::scaleTime)
            .Field("manualSwitch", &Bump::manualSwitch)
            .Field("ease", &Bump::ease);
    }

    /// True starts the bump again; false stops it and leaves the scale at exactly 1.
    void SetBumping(bool bumping);

    float scaleValue = 1.1F;
    /// Seconds of one swell.
    float scaleTime = 0.7F;
    /// Leaves the bump to SetBumping alone.
    bool manualSwitch = false;
    /// The tweens' own default when unset.
    std::optional<Engine::Ease> ease;

protected:
    void Enabled() override;
    void Disabled() override;

private:
    void Begin();
    void Cancel();

    Engine::Tween bump;
};

enum class SlidingDirection : std::int32_t { Upside = 0, Downside = 1, Left = 2, Right = 3 };

/// A panel that slides out of its place and back; out is its active state. The events come before the movement, and
/// only when the state changes.
class SlideOutRectangle final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SlideOutRectangle>& type) {
        type.Field("slidingBody", &SlideOutRectangle::slidingBody)
            .Field("slidingDirection", &SlideOutRectangle::slidingDirection)
            .Field("isActiveAtStartup", &SlideOutRectangle::isActiveAtStartup)
            .Field("defaultSlidingDuration", &SlideOutRectangle::defaultSlidingDuration)
            .Field("defaultToggleDuration", &SlideOutRectangle::defaultToggleDuration)
            .Field("normalizedSlidingPart", &SlideOutRectangle::normalizedSlidingPart)
            .Field("additionalSlideValue", &SlideOutRectangle::additionalSlideValue)
            .Field("slidingEaseType", &SlideOutRectangle::slidingEaseType)
            .Field("onTogglingOn", &SlideOutRectangle::onTogglingOn)
            .Field("onTogglingOff", &SlideOutRectangle::onTogglingOff)
            .Method("ToggleSlider", &SlideOutRectangle::ToggleSlider);
    }

    bool IsCurrentlyOut() const { return isCurrentlyActive; }
    void ToggleSlider() { ToggleSliderFor(defaultToggleDuration, {}); }
    /// Out for `isOnDuration` seconds of real time, then in again, then the callback. A pending slide-in is not
    /// cancelled by later transitions.
    void ToggleSliderFor(float isOnDuration, std::function<void()> callback);
    void SetSliderState(bool isOut) { Transition(isOut, defaultSlidingDuration, {}); }
    void SetSliderState(bool isOut, float duration) { Transition(isOut, duration, {}); }
    void SetSliderState(bool isOut, std::function<void()> callback) {
        Transition(isOut, defaultSlidingDuration, std::move(callback));
    }
    void SetSliderState(bool isOut, float duration, std::function<void()> callback) {
        Transition(isOut, duration, std::move(callback));
    }

    Engine::Ref<Engine::RectTransform> slidingBody;
    SlidingDirection slidingDirection = SlidingDirection::Upside;
    bool isActiveAtStartup = false;
    /// Seconds.
    float defaultSlidingDuration = 1.0F;
    float defaultToggleDuration = 2.5F;
    /// The share of the body's size that it slides.
    float normalizedSlidingPart = 1.0F;
    /// Canvas units beyond that.
    float additionalSlideValue = 0.0F;
    Engine::Ease slidingEaseType = Engine::Ease::OutQuint;
    Engine::ListenerList onTogglingOn;
    Engine::ListenerList onTogglingOff;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void Transition(bool out, float duration, std::function<void()> callback);
    Engine::Vector2 Place(bool out) const;
    Engine::Vector2 Direction() const;

    bool isCurrentlyActive = false;
    Engine::Vector2 transitionVector{0.0F};
    Engine::Vector2 slidingAnchor{0.0F};
};

/// The application's pause and quit, logged and raised again.
class PauseTracker final : public Engine::Component {
public:
    /// True when paused, false when resumed.
    Engine::Event<bool> ApplicationPause;
    Engine::Event<> ApplicationQuitting;

protected:
    void Created() override;
    void Destroyed() override;
};

/// Names the scene that the game starts from, for a button of the settings editor that opens it. The game itself
/// never reads it: a scene's container is installed and its objects injected as the scene opens, before any of its
/// objects exists, so there is nothing left for the loader to run when it is created.
class StartSceneLoader final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StartSceneLoader>& type) {
        type.Field("defaultSceneToLoad", &StartSceneLoader::defaultSceneToLoad)
            .Method("LoadDefaultScene", &StartSceneLoader::LoadDefaultScene)
            .Mark(EditorButtonAttribute());
    }

    /// Opens `defaultSceneToLoad` in place of every open scene.
    void LoadDefaultScene();

    std::string defaultSceneToLoad = "Splash";
};

/// Moves its root object to the scene that keeps objects across loads.
class DontDestroyOnLoadObject final : public Engine::Component {
protected:
    void Created() override;
};

/// Hides its object as the game runs: for objects that only the editor shows.
class DisableOnPlayMode final : public Engine::Component {
protected:
    void Created() override;
};

/// Hides the direct children of its object as the game runs; the object itself stays.
class DisableChildrenOnPlayMode final : public Engine::Component {
protected:
    void Created() override;
};

}  // namespace Kestrova::Vortane::Framework
