/*
 * Runs the window animations behind the fader interface, each ending in the caller's callback
 * through one shared helper. The slide and bump faders hang that callback on a tween's completion,
 * the clouds fader on a timed coroutine, and the default fader calls it at once. What a fader
 * needs at rest, such as its signed delta, scale or clouds, is settled in Created, which has to
 * run before the first fade.
 */
#include "framework/ui/faders.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "framework/utils/tools.h"

namespace Kestrova::Vortane::Framework {
namespace {

// Calling an empty std::function throws, so a caller that passes no callback is filtered out here.
void Finish(const FadeFinished& onFinished) {
    if (onFinished) {
        onFinished();
    }
}

Engine::Tween LocalMoveAlong(Engine::Transform& transform, int axis, float end, float duration) {
    return axis == 0 ? Engine::Tween::LocalMoveX(transform, end, duration)
                     : Engine::Tween::LocalMoveY(transform, end, duration);
}

}  // namespace

void DefaultFader::FadeIn(FadeFinished onFinished) {
    Finish(onFinished);
}

void DefaultFader::FadeOut(FadeFinished onFinished) {
    Finish(onFinished);
}

void SlideFader::Created() {
    // A delta of 300 becomes -300: a window resting at 0 then slides in from -300 to 0, and out
    // towards -300.
    if (!invert) {
        delta = -delta;
    }
}

void SlideFader::FadeIn(FadeFinished onFinished) {
    Engine::Transform& transform = GetTransform();
    const float current = transform.GetLocalPosition()[axis];
    LocalMoveAlong(transform, axis, current, duration)
        .From(current + static_cast<float>(delta))
        .OnComplete([onFinished = std::move(onFinished)] { Finish(onFinished); });
}

void SlideFader::FadeOut(FadeFinished onFinished) {
    Engine::Transform& transform = GetTransform();
    // Taken before the tween starts, as the slide changes the position that has to be restored.
    const Engine::Vector3 stood = transform.GetPosition();
    Engine::Transform* moved = &transform;
    LocalMoveAlong(transform, axis, static_cast<float>(delta), duration)
        .SetRelative()
        .OnComplete([moved, stood, onFinished = std::move(onFinished)] {
            moved->SetPosition(stood);
            Finish(onFinished);
        });
}

void BumpCrossFader::Created() {
    cg = &AddOrGetComponent<Engine::CanvasGroup>(GetObject());
    restScale = GetTransform().GetLocalScale();
}

void BumpCrossFader::FadeIn(FadeFinished onFinished) {
    Engine::Tween::Scale(GetTransform(), restScale, time)
        .From(Engine::Vector3(scale) * restScale)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([onFinished = std::move(onFinished)] { Finish(onFinished); });
    // Qualified because the member FadeIn hides the free function. The callback waits for the
    // scale tween, not for this one.
    Framework::FadeIn(*cg, 0.1F);
}

void BumpCrossFader::FadeOut(FadeFinished onFinished) {
    if (GetObject().IsDestroyRequested()) {
        // The callback is dropped too, so nothing may depend on it during destruction.
        return;
    }
    constexpr float shrinkSeconds = 0.15F;
    // The scale stays at nine tenths of rest afterwards; the next FadeIn sets its own starting
    // scale.
    Engine::Tween::Scale(GetTransform(), restScale * 0.9F, shrinkSeconds);
    Engine::CanvasGroup* group = cg.Get();
    Engine::Tween::To<float>([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 0.0F,
                             shrinkSeconds)
        .SetTarget(*group)
        .OnComplete([onFinished = std::move(onFinished)] { Finish(onFinished); });
}

void CloudsTransition::Show() {
    SetShown(true);
}

void CloudsTransition::Hide() {
    SetShown(false);
}

void CloudsTransition::SetShown(bool shown) {
    if (auto* animator = GetComponent<Engine::Animator>()) {
        animator->SetBool(key, shown);
    }
}

void CloudsFader::Created() {
    clouds = Engine::World::Current().FindComponent<CloudsTransition>();
}

void CloudsFader::FadeIn(FadeFinished onFinished) {
    if (!clouds) {
        Finish(onFinished);
        return;
    }
    // Hidden until Cover switches it on again behind the clouds.
    GetObject().SetActive(false);
    Cover(true, std::move(onFinished));
}

void CloudsFader::FadeOut(FadeFinished onFinished) {
    if (!clouds) {
        Finish(onFinished);
        return;
    }
    Cover(false, std::move(onFinished));
}

Engine::FireAndForget CloudsFader::Cover(bool showing, FadeFinished onFinished) {
    clouds->Show();
    co_await Engine::Seconds(duration);
    if (showing) {
        GetObject().SetActive(true);
    }
    // Runs before the clouds part, so the window's own work is done while they still cover it.
    Finish(onFinished);
    // Checked again because the clouds may have gone during the wait.
    if (clouds) {
        clouds->Hide();
    }
}

}  // namespace Kestrova::Vortane::Framework
