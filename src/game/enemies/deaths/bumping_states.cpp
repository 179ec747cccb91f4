/*
 * Swells enemies with scale tweens, once there and back for a survivor and one way for the dead.
 * Entering a state starts its tween and returns without waiting for it; the tween's completion
 * callback then carries the story on, and leaving waits for a tween that is still playing. The
 * death variants share one Enter and differ in the two hooks it calls, one right after the tween
 * is set up and one when it ends. The completed flag is cleared at the start and set at the end of
 * the swelling, except in the plain death, which leaves it cleared.
 */
#include "game/enemies/deaths/bumping_states.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/effects/effect_state_loading.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;

void BumpingState::Describe(Engine::TypeBuilder<BumpingState>& type) {
    type.Base<EntityEffectsState>()
        .Field("bumpDuration", &BumpingState::bumpDuration)
        .Field("bumpEase", &BumpingState::bumpEase)
        .Field("scaleMultiplierRange", &BumpingState::scaleMultiplierRange);
}

Task<> BumpingState::Enter() {
    ShowFace(*this, &EnemyAffectEmotionView::SetBurning);
    EnemyCharacterView& enemy = *CharacterView();
    Engine::Transform& body = enemy.GetTransform();
    const Engine::Vector3 scale = body.GetLocalScale();
    // Health of 0.25 gives 0.75 lost, and with the default range a factor of 1.5 + 0.6 * 0.75 =
    // 1.95. The clamp keeps the factor within the range even if the health lies outside 0 to 1.
    const float lost = std::clamp(1.0F - enemy.damageHandler->CurrentNormalizedHealth(), 0.0F, 1.0F);
    // Two yoyo loops of half the duration each, 0.175 s out and 0.175 s back by default, bring the
    // body back to the scale it had on entry.
    bumpTween = Engine::Tween::Scale(body, scale * scaleMultiplierRange.Lerp(lost), bumpDuration * 0.5F)
                    .SetEase(bumpEase)
                    .SetLoops(2, Engine::LoopType::Yoyo)
                    .OnComplete([this] { SetCompleted(true); });
    SetCompleted(false);
    return Engine::CompletedTask();
}

Task<> BumpingState::Exit() {
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    return bumpTween.IsPlaying() ? bumpTween.AsTask() : Engine::CompletedTask();
}

void BumpingDeathState::Describe(Engine::TypeBuilder<BumpingDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("bumpDuration", &BumpingDeathState::bumpDuration)
        .Field("bumpEase", &BumpingDeathState::bumpEase)
        .Field("scaleMultiplier", &BumpingDeathState::scaleMultiplier);
}

Task<> BumpingDeathState::Enter() {
    // The base state enters first, so the hook below has the last word on the completed flag.
    co_await Effects::DeadState::Enter();
    Engine::Transform& body = CharacterView()->GetTransform();
    // The target is a multiple of the scale at this moment, and without loops the body keeps it.
    bumpTween = Engine::Tween::Scale(body, body.GetLocalScale() * scaleMultiplier, bumpDuration)
                    .SetEase(bumpEase)
                    .OnComplete([this] { OnBumpEnded(); });
    OnBumpStarted();
}

Task<> BumpingDeathState::Exit() {
    co_await Effects::DeadState::Exit();
    if (bumpTween.IsPlaying()) {
        co_await bumpTween.AsTask();
    }
}

void FireBumpingDeathState::Describe(Engine::TypeBuilder<FireBumpingDeathState>& type) {
    type.Base<BumpingDeathState>();
    FireLook::DescribeOn(type);
    ModelJump::DescribeOn(type);
}

void FireBumpingDeathState::OnBumpStarted() {
    SetCompleted(false);
    FireLook::PutOn(*this);
}

void FireBumpingDeathState::OnBumpEnded() {
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    PerformModelJumping(*CharacterView());
    SetCompleted(true);
}

void MagicBumpingDeathState::Describe(Engine::TypeBuilder<MagicBumpingDeathState>& type) {
    type.Base<BumpingDeathState>()
        .Inject(&MagicBumpingDeathState::EffectStateFactory)
        .Field("transformDeathState", &MagicBumpingDeathState::transformDeathState);
}

void MagicBumpingDeathState::Start() {
    // Registers the follow-up death under its template; OnBumpEnded fires that same template, so
    // the field has to stay unchanged in between.
    transformation.Add(*this, *EffectStateFactory, transformDeathState);
}

void MagicBumpingDeathState::OnBumpStarted() {
    SetCompleted(false);
    ShowFace(*this, &EnemyAffectEmotionView::SetBurning);
}

void MagicBumpingDeathState::OnBumpEnded() {
    ShowFace(*this, &EnemyAffectEmotionView::SetAngry);
    // Fired before the state is marked completed, so the follow-up has been asked for by the time
    // the flag changes.
    transformation.Fire(transformDeathState);
    SetCompleted(true);
}

}  // namespace Kestrova::Vortane::Game
