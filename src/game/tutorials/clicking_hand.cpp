/*
 * Moves a tutorial hand between points of the interface and controls its tapping loop, which runs
 * apart from the move. Changing the target or the normalized position starts MoveToTarget, which
 * stops a move still under way, so the latest request wins. The setters drop the returned task;
 * code that has to wait for the move awaits MoveToTarget itself.
 */
#include "game/tutorials/clicking_hand.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Game {

namespace {

/// Seconds that the hand stays hidden between fading out and in.
constexpr float hiddenPause = 0.05F;

Engine::Tween FadeTo(Engine::CanvasGroup& group, float alpha, float seconds) {
    // The tween gets no fixed starting alpha, only a way to read the current one, so a fade can
    // follow an interrupted one.
    Engine::CanvasGroup* faded = &group;
    return Engine::Tween::To<float>([faded] { return faded->alpha; }, [faded](float value) { faded->alpha = value; },
                                    alpha, seconds)
        .SetTarget(group);
}

}  // namespace

void ClickingHand::Describe(Engine::TypeBuilder<ClickingHand>& type) {
    type.Field("handTransform", &ClickingHand::handTransform)
        .Field("handCanvasGroup", &ClickingHand::handCanvasGroup)
        .Field("clickAnimation", &ClickingHand::clickAnimation)
        .Field("translationDuration", &ClickingHand::translationDuration)
        .Field("target", &ClickingHand::target)
        .Field("normalizedPosition", &ClickingHand::normalizedPosition)
        .Method("StartClicking", &ClickingHand::StartClicking)
        .Method("PauseClicking", &ClickingHand::PauseClicking);
}

void ClickingHand::SetNormalizedPosition(Engine::Vector2 value) {
    normalizedPosition = value;
    // Without a target the value is only stored, and the next move picks it up.
    if (target) {
        static_cast<void>(MoveToTarget(true));
    }
}

void ClickingHand::SetTarget(Engine::RectTransform* value) {
    // Null gives an empty reference; the call below then pauses the tapping, stops any move and
    // leaves the hand where it is.
    target = value != nullptr ? Engine::Ref<Engine::RectTransform>(*value) : Engine::Ref<Engine::RectTransform>();
    static_cast<void>(MoveToTarget(true));
}

bool ClickingHand::IsClicking() const {
    const Engine::TweenAnimation* animation = clickAnimation.Get();
    return animation != nullptr && animation->GetTween().IsPlaying();
}

void ClickingHand::SetClicking(bool clicking) {
    if (clicking) {
        StartClicking();
    } else {
        PauseClicking();
    }
}

void ClickingHand::StartClicking() {
    if (Engine::TweenAnimation* animation = clickAnimation.Get()) {
        animation->Play();
    }
}

void ClickingHand::PauseClicking() {
    if (const Engine::TweenAnimation* animation = clickAnimation.Get()) {
        animation->GetTween().Pause();
    }
}

Engine::Task<> ClickingHand::MoveToTarget(bool pauseClicking) {
    if (pauseClicking) {
        PauseClicking();
    }
    // Comes before the early return so that clearing the target also stops a running move, and so
    // that two sequences never drive the same alpha.
    move.Kill();
    Engine::RectTransform* moved = handTransform.Get();
    if (moved == nullptr || !target) {
        co_return;
    }
    // With the default of 1 s each fade takes 0.5 s; with the hidden pause the sequence lasts 1.05
    // s, while the wait at the end counts `translationDuration` alone.
    const float half = translationDuration * 0.5F;
    move = Engine::Tween::Sequence();
    if (Engine::CanvasGroup* group = handCanvasGroup.Get()) {
        move.Append(FadeTo(*group, 0.0F, half).SetEase(Engine::Ease::OutCubic));
    }
    // The target is looked up again at the moment of the jump, so the hand lands where the
    // rectangle is by then, and a target that has gone is skipped.
    move.AppendInterval(hiddenPause).AppendCallback([this, moved] {
        if (Engine::RectTransform* to = target.Get()) {
            moved->GetTransform().SetPosition(GetPositionIn(*to));
        }
    });
    if (Engine::CanvasGroup* group = handCanvasGroup.Get()) {
        move.Append(FadeTo(*group, 1.0F, half).SetEase(Engine::Ease::InCubic));
    }
    move.SetTarget(*this);
    co_await Engine::Seconds(translationDuration);
}

Engine::Vector3 ClickingHand::GetPositionIn(Engine::RectTransform& positionSource) const {
    // Counter-clockwise from the bottom left: bottom left, bottom right, top right, top left.
    const auto corners = positionSource.GetWorldCorners();
    const Engine::Vector3& bottomLeft = corners[0];
    const Engine::Vector3& bottomRight = corners[1];
    const Engine::Vector3& topLeft = corners[3];
    const float x = std::clamp(normalizedPosition.x, 0.0F, 1.0F);
    const float y = std::clamp(normalizedPosition.y, 0.0F, 1.0F);
    // Walking along the two edges instead of the world axes also fits a rotated rectangle. With
    // corners at (0, 0), (200, 0) and (0, 100), the default (0.75, 0.5) gives (150, 50).
    return bottomLeft + (bottomRight - bottomLeft) * x + (topLeft - bottomLeft) * y;
}

}  // namespace Kestrova::Vortane::Game
