/*
 * Turns the authored fields of a component into one tween and steers it through a single kept
 * handle. Play and Restart reuse the tween while that handle is alive and otherwise build a new
 * one through Make, which is where the fields are read. Editing a field therefore changes nothing
 * in a live tween; it takes a Kill followed by Play or Restart.
 */
#include "engine/tween/tween_animation.h"

#include "engine/scene/object.h"

namespace Engine {

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& type) {
    type.Field("animates", &TweenAnimation::animates)
        .Field("target", &TweenAnimation::target)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("curve", &TweenAnimation::curve)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("relative", &TweenAnimation::relative)
        .Field("updateMode", &TweenAnimation::updateMode)
        .Field("id", &TweenAnimation::id)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Method("Play", &TweenAnimation::Play)
        .Method("PlayById", &TweenAnimation::PlayById)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Rewind", &TweenAnimation::Rewind)
        .Method("Kill", &TweenAnimation::Kill);
}

// If OnSpawned has already made the tween, Play finds it alive and only resumes it, so no second
// tween competes for the same value.
void TweenAnimation::Start() {
    if (autoPlay) {
        Play();
    }
}

void TweenAnimation::OnSpawned() {
    // A finished tween is still alive here, so without this kill it would linger beside the new
    // one, holding the start values of the previous spawn.
    tween.Kill();
    if (autoPlay) {
        tween = Make();
    }
}

void TweenAnimation::OnDespawned() {
    tween.Kill();
}

void TweenAnimation::Play() {
    if (tween.IsAlive()) {
        tween.Play();
    } else {
        tween = Make();
    }
}

void TweenAnimation::PlayById(const std::string& animationId) {
    for (TweenAnimation* animation : GetObject().GetComponents<TweenAnimation>()) {
        if (animation->id == animationId) {
            animation->Play();
        }
    }
}

void TweenAnimation::Restart() {
    if (tween.IsAlive()) {
        tween.Restart();
    } else {
        tween = Make();
    }
}

void TweenAnimation::Rewind() {
    tween.Rewind();
}

void TweenAnimation::Kill() {
    tween.Kill();
}

Tween TweenAnimation::Make() {
    Transform& animated = target.IsEmpty() ? GetTransform() : *target;
    // Stays an empty handle if no case matches; the settings below then do nothing.
    Tween made;
    switch (animates) {
        case Property::Position:
            made = Tween::Move(animated, endValue, duration);
            break;
        case Property::LocalPosition:
            made = Tween::LocalMove(animated, endValue, duration);
            break;
        case Property::Rotation:
            made = Tween::Rotate(animated, endValue, duration);
            break;
        case Property::LocalRotation:
            made = Tween::LocalRotate(animated, endValue, duration);
            break;
        // Unlike Rotation, keeps whole turns: a y of 720 spins twice.
        case Property::Turn:
            made = Tween::RotateBy(animated, endValue, duration, Space::Self);
            break;
        case Property::Scale:
            made = Tween::Scale(animated, endValue, duration);
            break;
        case Property::PunchPosition:
            made = Tween::PunchPosition(animated, endValue, duration);
            break;
        case Property::PunchScale:
            made = Tween::PunchScale(animated, endValue, duration);
            break;
        case Property::PunchRotation:
            made = Tween::PunchRotation(animated, endValue, duration);
            break;
    }
    made.SetRelative(relative);
    if (curve) {
        made.SetEase(*curve);
    } else {
        made.SetEase(ease);
    }
    // The delay counts once, before the first run: delay 0.5, duration 2 and 3 loops end after 6.5
    // seconds.
    return made.SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(updateMode)
        .SetId(id)
        .SetTarget(*this)
        .SetAutoKill(false);
}

}  // namespace Engine
