#include "game/ui/fader.h"

#include <algorithm>

#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Game {
namespace {

double GameTime() {
    return Engine::Scheduler::Current().GetClock().GetTime();
}

}  // namespace

void Fader::Describe(Engine::TypeBuilder<Fader>& type) {
    type.Base<InjectableView<Fader>>()
        .Field("mask", &Fader::mask)
        .Field("canvasGroup", &Fader::canvasGroup)
        .Field("fadeInTime", &Fader::fadeInTime)
        .Field("fadeInEase", &Fader::fadeInEase)
        .Field("fadeInRectPos", &Fader::fadeInRectPos)
        .Field("alphaInTime", &Fader::alphaInTime)
        .Field("alphaInEase", &Fader::alphaInEase)
        .Field("innerAnimationRoot", &Fader::innerAnimationRoot)
        .Field("innerAnimationTarget", &Fader::innerAnimationTarget)
        .Field("innerRollDuration", &Fader::innerRollDuration)
        .Field("bumpScale", &Fader::bumpScale)
        .Field("fadeOutTime", &Fader::fadeOutTime)
        .Field("fadeOutScaleTime", &Fader::fadeOutScaleTime)
        .Field("fadeOutEase", &Fader::fadeOutEase)
        .Field("fadeOutRectPos", &Fader::fadeOutRectPos)
        .Field("alphaOutTime", &Fader::alphaOutTime)
        .Field("alphaOutEase", &Fader::alphaOutEase)
        .Field("minTimeBetweenFadeInAndOut", &Fader::minTimeBetweenFadeInAndOut);
}

void Fader::Created() {
    InjectableView::Created();
    mask->SetAnchoredPosition(fadeOutRectPos);
    canvasGroup->alpha = 0.0F;
    innerAnimationTarget->GetObject().SetActive(false);
    innerAnimationRoot->GetTransform().SetLocalScale(Engine::Vector3(0.0F));
}

bool Fader::IsShowing() const {
    return covered || canvasGroup->alpha > 0.0F;
}

void Fader::Finish(std::vector<std::function<void()>>& waiting) {
    // A callback may ask for the next fade at once, which waits on its own.
    for (const std::function<void()>& callback : std::exchange(waiting, {})) {
        if (callback) {
            callback();
        }
    }
}

void Fader::FadeIn(std::function<void()> onEnd) {
    if (fadingOut) {
        // The routine goes first: a part that is killed resumes whoever awaits it.
        fadeOut.Stop();
        for (const Engine::Tween& part : std::exchange(fadeOutParts, {})) {
            part.Kill();
        }
        fadingOut = false;
        std::ranges::move(std::exchange(fadeOutWaiting, {}), std::back_inserter(fadeInWaiting));
    }
    fadeInWaiting.push_back(std::move(onEnd));
    if (std::exchange(fadingIn, true)) {
        return;
    }
    fadeInMoment = GameTime();
    MaskSize(0.0F, fadeInTime, fadeInEase).OnComplete([this] {
        Cover();
        StartInnerAnimation();
    });
    Alpha(1.0F, alphaInTime, alphaInEase);
    MaskPosition(fadeInRectPos, fadeInTime, fadeInEase);
}

void Fader::Cover() {
    // A camera that is in the record already is blank now: its own mask is the one recorded. Only cameras that came
    // while the screen was covered join the record.
    for (Engine::Camera* camera : Engine::Camera::GetActive()) {
        const bool recorded = std::ranges::any_of(camerasCullingMasks,
                                                  [camera](const auto& entry) { return entry.first.Get() == camera; });
        if (!recorded) {
            camerasCullingMasks.emplace_back(*camera, camera->cullingMask);
        }
        camera->cullingMask = Engine::LayerMask::Nothing();
    }
    Engine::Physics::Current().SetSimulating(false);
    covered = true;
}

void Fader::Uncover() {
    for (const auto& [camera, cullingMask] : camerasCullingMasks) {
        if (camera) {
            camera->cullingMask = cullingMask;
        }
    }
    camerasCullingMasks.clear();
    Engine::Physics::Current().SetSimulating(true);
    covered = false;
}

void Fader::StartInnerAnimation() {
    // A cover over a cover keeps one emblem rolling, not two.
    innerAnimation.Kill();
    Engine::Transform& target = innerAnimationTarget->GetTransform();
    innerAnimationTarget->GetObject().SetActive(true);
    target.SetLocalScale(Engine::Vector3(1.0F));
    target.SetLocalRotation(Engine::QuaternionIdentity());
    const float half = innerRollDuration / 2.0F;
    const Engine::Sequence pulse =
        Engine::Tween::Sequence()
            .Append(Engine::Tween::Scale(target, -bumpScale, half).SetRelative().SetEase(Engine::Ease::OutQuart))
            .Append(Engine::Tween::Scale(target, bumpScale, half).SetRelative().SetEase(Engine::Ease::InQuad));
    innerAnimation =
        Engine::Tween::Sequence()
            .Append(Engine::Tween::RotateBy(target, {0.0F, 0.0F, 360.0F}, innerRollDuration, Engine::Space::Self)
                        .SetEase(Engine::Ease::OutBack))
            .Join(pulse)
            // Each run turns a whole turn and the pulse ends where it began, so a restart carries on from where the
            // last run ended, as running on incrementally would.
            .SetLoops(-1, Engine::LoopType::Restart)
            .SetTarget(*this);
    Engine::Tween::Scale(innerAnimationRoot->GetTransform(), Engine::Vector3(1.0F), innerAppearTime)
        .SetEase(Engine::Ease::OutQuad)
        .SetTarget(*this)
        .OnComplete([this] {
            fadingIn = false;
            Finish(fadeInWaiting);
        });
}

void Fader::FadeOut(std::function<void()> onEnd) {
    fadeOutWaiting.push_back(std::move(onEnd));
    if (std::exchange(fadingOut, true)) {
        return;
    }
    const auto elapsed = static_cast<float>(static_cast<int>(GameTime() - fadeInMoment));
    fadeOut = FadeOutAfter(minTimeBetweenFadeInAndOut > elapsed ? minTimeBetweenFadeInAndOut - elapsed : 0.0F);
}

Engine::Routine Fader::FadeOutAfter(float wait) {
    if (wait > 0.0F) {
        co_await Engine::Seconds(wait);
    }
    while (fadingIn) {
        co_await Engine::NextFrame();
    }
    if (innerAnimation.IsAlive()) {
        const Engine::Tween shrinking =
            Engine::Tween::Scale(innerAnimationRoot->GetTransform(), Engine::Vector3(0.0F), fadeOutScaleTime)
                .SetEase(Engine::Ease::InQuad)
                .SetTarget(*this);
        fadeOutParts.push_back(shrinking);
        co_await shrinking;
        innerAnimation.Kill();
        innerAnimationTarget->GetObject().SetActive(false);
    }
    Uncover();
    fadeOutParts.push_back(MaskSize(openMaskSize, fadeOutTime, fadeOutEase).OnComplete([this] {
        fadingOut = false;
        fadeOutParts.clear();
        Finish(fadeOutWaiting);
    }));
    fadeOutParts.push_back(
        Engine::Tween::DelayedCall(std::max(0.0F, fadeOutTime - alphaOutTime - 0.01F),
                                   [this] { fadeOutParts.push_back(Alpha(0.0F, alphaOutTime, alphaOutEase)); })
            .SetUpdate(Engine::UpdateMode::RealTime)
            .SetTarget(*this));
    fadeOutParts.push_back(MaskPosition(fadeOutRectPos, fadeOutTime, fadeOutEase));
}

Engine::Tween Fader::MaskSize(float size, float duration, Engine::Ease ease) {
    Engine::RectTransform* rect = mask.Get();
    return Engine::Tween::To<Engine::Vector2>([rect] { return rect->GetSize(); },
                                              [rect](Engine::Vector2 value) { rect->SetSize(value); },
                                              Engine::Vector2(size), duration)
        .SetEase(ease)
        .SetTarget(*rect);
}

Engine::Tween Fader::MaskPosition(Engine::Vector2 position, float duration, Engine::Ease ease) {
    Engine::RectTransform* rect = mask.Get();
    return Engine::Tween::To<Engine::Vector2>([rect] { return rect->GetAnchoredPosition(); },
                                              [rect](Engine::Vector2 value) { rect->SetAnchoredPosition(value); },
                                              position, duration)
        .SetEase(ease)
        .SetTarget(*rect);
}

Engine::Tween Fader::Alpha(float alpha, float duration, Engine::Ease ease) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    return Engine::Tween::To<float>([group] { return group->alpha; }, [group](float value) { group->alpha = value; },
                                    alpha, duration)
        .SetEase(ease)
        .SetTarget(*group);
}

Engine::Routine FaderTestScript::Run() {
    while (true) {
        co_await Engine::Seconds(openSeconds);
        Engine::CompletionSource<> covered;
        fader->FadeIn([covered]() mutable { covered.SetResult(); });
        co_await covered.GetTask();
        co_await Engine::Seconds(coveredSeconds);
        Engine::CompletionSource<> opened;
        fader->FadeOut([opened]() mutable { opened.SetResult(); });
        co_await opened.GetTask();
    }
}

void FadeInCommand::Run() {
    Lock();
    fader->FadeIn(GetUnlock());
}

void FadeOutCommand::Run() {
    Lock();
    fader->FadeOut(GetUnlock());
}

}  // namespace Kestrova::Vortane::Game
