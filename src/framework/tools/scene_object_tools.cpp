/*
 * Moves, turns, pulses, slides and switches scene objects through small separate components, and
 * passes on the application's pause and quit events. Where a motion needs a starting pose, a setup
 * step records it and the per-frame steps or tweens build on it. Tweens are tied to a target,
 * either the sliding body or the component itself, by which they are found and stopped again.
 * Random starting values come from one shared source.
 */
#include "framework/tools/scene_object_tools.h"

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/tools/extensions.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// The application's seeded source, or one of the process's own where no application runs.
Engine::Random& SharedRandom() {
    static Engine::Random fallback(0);
    Engine::Application* application = Engine::Application::TryCurrent();
    return application != nullptr ? application->GetRandom() : fallback;
}

/// Each angle brought into [0, 360).
Engine::Vector3 Wrapped(Engine::Vector3 degrees) {
    for (int i = 0; i < 3; ++i) {
        // The inner remainder keeps its sign and lies between −360 and 360; adding 360 makes it
        // positive for the outer one: −90 gives 270 and 725 gives 5.
        degrees[i] = std::fmod(std::fmod(degrees[i], 360.0F) + 360.0F, 360.0F);
    }
    return degrees;
}

bool Differs(Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector3 d = a - b;
    // The limit applies to the squared length, so a difference shorter than 0.00001 counts as
    // none.
    return glm::dot(d, d) >= 1e-10F;
}

}  // namespace

void TransformFollower::SetFollowTarget(Engine::Transform* target) {
    isActive = target != nullptr;
    followTarget = target;
    if (target != nullptr) {
        // Update steers for the target's position less this offset. With the offset kept, that is
        // the follower's present place, so it does not jump; a zero offset draws it onto the
        // target itself.
        targetOffset = keepInitialOffset ? target->GetPosition() - GetTransform().GetPosition() : Engine::Vector3(0.0F);
    }
}

void TransformFollower::Update() {
    const Engine::Transform* target = followTarget.Get();
    if (!isActive || target == nullptr) {
        return;
    }
    Engine::Transform& own = GetTransform();
    const float share = std::clamp(followSensitivity, 0.0F, 1.0F);
    const Engine::Vector3 position = own.GetPosition();
    // Covers a share of the remaining way per update: with 10 left and a share of 0.1 it moves 1,
    // then 0.9; a share of 1 arrives at once.
    own.SetPosition(position + share * (target->GetPosition() - targetOffset - position));
}

void TransformMovementProjection::Created() {
    if (!trackedTransform) {
        trackedTransform = &GetTransform();
    }
}

void TransformMovementProjection::Update() {
    const Engine::Transform* tracked = trackedTransform.Get();
    if (tracked == nullptr) {
        return;
    }
    Engine::Transform& own = GetTransform();
    // The goal lies on the z axis at the tracked object's depth, so x and y run towards 0. The
    // easing bends the sensitivity: 0.25 covers about 0.146 of the way.
    own.SetPosition(
        CosineInterpolate(own.GetPosition(), Engine::Vector3(0.0F, 0.0F, tracked->GetPosition().z), sensitivity));
}

Engine::Vector3 WanderAround::Noise(Engine::Vector3 amplitude) const {
    const auto time = static_cast<float>(Engine::Scheduler::Current().GetClock().GetTime());
    const float at = time * timeScale + offset;
    Engine::Vector3 noise;
    for (int i = 0; i < 3; ++i) {
        // Each axis reads its own row of the noise (0, 5 and 10), so the axes differ. A noise of 0
        // gives the full amplitude, 0.5 gives nothing and 1 gives the negative amplitude. Position
        // and angles read the same rows and so sway together.
        noise[i] = amplitude[i] * (1.0F - 2.0F * Engine::PerlinNoise(at, 5.0F * static_cast<float>(i)));
    }
    return noise;
}

void WanderAround::Begin() {
    // Has to be drawn before the Noise calls below, which read it.
    offset = SharedRandom().Value() * 1000.0F;
    const Engine::Transform& transform = GetTransform();
    startPosition = transform.GetLocalPosition() - Noise(translateAmplitude);
    lastPosition = startPosition;
    startAngles = Wrapped(transform.GetLocalEulerAngles()) - Noise(rotateAmplitude);
    lastAngles = startAngles;
}

void WanderAround::StartWandering() {
    Begin();
    isWorking = true;
}

void WanderAround::LateUpdate() {
    if (!isWorking) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 moved = Noise(translateAmplitude);
    // A position other than the one last set means that something else moved the object; the start
    // is then shifted so that it stays there for this frame. Placed at 11 and moved to 20, with a
    // noise of 1.5, it gets the start 18.5 and remains at 20.
    if (Differs(transform.GetLocalPosition(), lastPosition)) {
        startPosition = transform.GetLocalPosition() - moved;
    }
    transform.SetLocalPosition(startPosition + moved);
    lastPosition = transform.GetLocalPosition();

    const Engine::Vector3 turned = Noise(rotateAmplitude);
    const Engine::Vector3 angles = Wrapped(transform.GetLocalEulerAngles());
    if (Differs(angles, lastAngles)) {
        startAngles = angles - turned;
    }
    transform.SetLocalEulerAngles(startAngles + turned);
    // Read back and wrapped like the angles it is compared with next time, as the sum set above
    // may lie outside 0 to 360.
    lastAngles = Wrapped(transform.GetLocalEulerAngles());
}

void RandomAngleRotator::Created() {
    float angle = SharedRandom().Range(angleRange.x, angleRange.y);
    if (applySnapping && snappingAngle != 0.0F) {
        // With a step of 45, 100 becomes 90, and so does 112.5, whose 2.5 steps round to the even
        // 2. The result can land outside angleRange: 80 also gives 90.
        angle = snappingAngle * Engine::RoundHalfEven(angle / snappingAngle);
    }
    Engine::Transform& transform = GetTransform();
    transform.RotateAround(transform.GetPosition(), rotationAxis, angle);
}

void Bump::SetBumping(bool bumping) {
    if (bumping) {
        Begin();
    } else {
        Cancel();
    }
}

void Bump::Enabled() {
    if (!manualSwitch) {
        Begin();
    }
}

void Bump::Disabled() {
    Cancel();
}

void Bump::Begin() {
    // Ends a live bump first, so that the new one starts from a scale of 1 and not from one caught
    // midway.
    Cancel();
    bump = Engine::Tween::Scale(GetTransform(), Engine::Vector3(scaleValue), scaleTime)
               .SetLoops(-1, Engine::LoopType::Yoyo)
               .SetTarget(*this);
    if (ease) {
        bump.SetEase(*ease);
    }
}

void Bump::Cancel() {
    // Without a live bump the object keeps its scale; otherwise it goes to 1, whatever it was
    // before the bump.
    if (!bump.IsAlive()) {
        return;
    }
    bump.Kill();
    bump = {};
    GetTransform().SetLocalScale(Engine::Vector3(1.0F));
}

void SlideOutRectangle::Created() {
    Engine::RectTransform& body = *slidingBody;
    const Engine::Vector2 size = body.GetSize();
    const Engine::Vector3 scale = body.GetTransform().GetLocalScale();
    switch (slidingDirection) {
        case SlidingDirection::Upside:
            transitionVector = {0.0F, normalizedSlidingPart * size.y * scale.y};
            break;
        case SlidingDirection::Downside:
            transitionVector = {0.0F, -normalizedSlidingPart * size.y * scale.y};
            break;
        case SlidingDirection::Left:
            transitionVector = {-normalizedSlidingPart * size.x * scale.x, 0.0F};
            break;
        case SlidingDirection::Right:
            transitionVector = {normalizedSlidingPart * size.x * scale.x, 0.0F};
            break;
    }
    const Engine::Vector2 half = transitionVector / 2.0F;
    // The anchor lies midway between the two resting places. Sliding right by half of a width of
    // 200 gives (100, 0); a body that starts in at x = 0 has its anchor at 50, and with an
    // additionalSlideValue of 10, Place gives 110 for out and −10 for in.
    slidingAnchor = body.GetAnchoredPosition() + (isActiveAtStartup ? -half : half);
    isCurrentlyActive = isActiveAtStartup;
}

Engine::Vector2 SlideOutRectangle::Direction() const {
    switch (slidingDirection) {
        case SlidingDirection::Upside:
            return {0.0F, 1.0F};
        case SlidingDirection::Downside:
            return {0.0F, -1.0F};
        case SlidingDirection::Left:
            return {-1.0F, 0.0F};
        case SlidingDirection::Right:
            return {1.0F, 0.0F};
    }
    return {0.0F, 0.0F};
}

Engine::Vector2 SlideOutRectangle::Place(bool out) const {
    const Engine::Vector2 beyond = transitionVector / 2.0F + Direction() * additionalSlideValue;
    return out ? slidingAnchor + beyond : slidingAnchor - beyond;
}

void SlideOutRectangle::Transition(bool out, float duration, std::function<void()> callback) {
    Engine::RectTransform* body = slidingBody.Get();
    if (body == nullptr) {
        return;
    }
    Engine::Tween::KillTweensOf(*body);
    // The events mark a change of state as the slide begins, so asking for the present state again
    // moves the body without an event. While listeners run, isCurrentlyActive still holds the old
    // state.
    if (out && !isCurrentlyActive) {
        onTogglingOn.Invoke();
    } else if (!out && isCurrentlyActive) {
        onTogglingOff.Invoke();
    }
    isCurrentlyActive = out;
    Engine::Tween::To<Engine::Vector2>([body] { return body->GetAnchoredPosition(); },
                                       [body](Engine::Vector2 value) { body->SetAnchoredPosition(value); }, Place(out),
                                       duration)
        .SetTarget(*body)
        .SetEase(slidingEaseType)
        .OnComplete([callback = std::move(callback)] {
            if (callback) {
                callback();
            }
        });
}

// From the slid-in state the wait starts once the slide out is complete, so isOnDuration covers
// the time fully out. The callback runs after the slide back in, and not at all without a body.
void SlideOutRectangle::ToggleSliderFor(float isOnDuration, std::function<void()> callback) {
    if (Engine::RectTransform* body = slidingBody.Get()) {
        Engine::Tween::KillTweensOf(*body);
    }
    // The wait belongs to the component rather than the body, so that the body's transitions leave it alone.
    auto slideInLater = [this, isOnDuration, callback = std::move(callback)] {
        Engine::Tween::DelayedCall(isOnDuration,
                                   [this, callback] { Transition(false, defaultSlidingDuration, callback); })
            .SetUpdate(Engine::UpdateMode::RealTime)
            .SetTarget(*this);
    };
    if (isCurrentlyActive) {
        slideInLater();
    } else {
        Transition(true, defaultSlidingDuration, std::move(slideInLater));
    }
}

// The slide is tied to the body and the wait to this component, so both are ended here; their
// functions hold plain pointers to the two.
void SlideOutRectangle::Destroyed() {
    if (Engine::RectTransform* body = slidingBody.Get()) {
        Engine::Tween::KillTweensOf(*body, true);
    }
    Engine::Tween::KillTweensOf(*this, true);
}

void PauseTracker::Created() {
    Engine::Application& application = Engine::Application::Current();
    application.Paused.Add(this, [this](bool paused) {
        Engine::Log::Info("Application paused <color=blue>{0}</color>", paused);
        ApplicationPause.Raise(paused);
    });
    application.Quitting.Add(this, [this] {
        Engine::Log::Info("Application quitting");
        ApplicationQuitting.Raise();
    });
}

// The handlers capture this, so they have to go before the component does. TryCurrent allows for
// an application that has already ended.
void PauseTracker::Destroyed() {
    if (Engine::Application* application = Engine::Application::TryCurrent()) {
        application->Paused.RemoveAll(this);
        application->Quitting.RemoveAll(this);
    }
}

void StartSceneLoader::LoadDefaultScene() {
    Engine::Application::Current().GetSceneLoader().LoadScene(defaultSceneToLoad, {.additive = false});
}

void DontDestroyOnLoadObject::Created() {
    Engine::World::Current().KeepAcrossLoads(GetObject());
}

void DisableOnPlayMode::Created() {
    GetObject().SetActive(false);
}

void DisableChildrenOnPlayMode::Created() {
    Engine::Object& object = GetObject();
    // Reaches the direct children only; the object itself is not switched.
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        object.GetChild(i).SetActive(false);
    }
}

}  // namespace Kestrova::Vortane::Framework
