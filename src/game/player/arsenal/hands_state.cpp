/*
 * Connects a weapon's hand state to the player's taps and to the effects on the hands. Between
 * Enter and Exit a tap runs through OnTap and TryAttack to the weapon's own PerformAttack, unless
 * a selection is under way. Weapons that strike later in their clip use AttackAtNextAttackPoint,
 * which compares the entry counter to tell whether the state was left meanwhile. SetCharacterView
 * has to be called before Enter, as the getters all start from that view.
 */
#include "game/player/arsenal/hands_state.h"

#include <utility>

#include "game/common/required.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"

namespace Kestrova::Vortane::Game {

Engine::Task<> HandsState::Enter() {
    GetCharacterView().GetControl().OnAttackInPointDirection.Add(this, &HandsState::OnTap);
    entered = true;
    ++entries;
    GetEffectsView().ApplyEffectsSetup(effectsSetup);
    return Engine::CompletedTask();
}

Engine::Task<> HandsState::Exit() {
    GetCharacterView().GetControl().OnAttackInPointDirection.Remove(this, &HandsState::OnTap);
    entered = false;
    // Counted on exit as well as on entry. A strike noted at count 3 is dropped after an exit (4)
    // and a new entry (5), though `entered` is true again.
    ++entries;
    GetEffectsView().RemoveAllEffects();
    return Engine::CompletedTask();
}

Engine::Task<> HandsState::PerformAttack(Engine::Vector2 /*screenPos*/, Engine::Vector3 /*directionPoint*/) {
    return Engine::CompletedTask();
}

void HandsState::OnTap(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    TryAttack(screenPos, directionPoint);
}

Engine::FireAndForget HandsState::TryAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    // Asked once, when the tap arrives; a refused tap is lost. An attack that acts later has to
    // check again for itself.
    if (GetCharacterView().GetWeaponSelector().IsWeaponAvailable()) {
        co_await PerformAttack(screenPos, directionPoint);
    }
}

PlayerCharacterView& HandsState::GetCharacterView() const {
    return Required(characterView, *this, "player: the weapon was not made for one");
}

CharacterHandsView& HandsState::GetHandsView() const {
    return GetCharacterView().GetHandsView();
}

HandsEffectsView& HandsState::GetEffectsView() const {
    return GetHandsView().GetEffectsView();
}

HandsAnimator& HandsState::GetHandsAnimator() const {
    return GetHandsView().GetHandsAnimator();
}

void HandsState::SpawnParticles(Toolkit::ParticlesPlaceholder& placeholder,
                                const Engine::Template<Engine::ParticleSystem>& particles) {
    GetEffectsView().SpawnParticles(particles, placeholder);
}

void HandsState::RemoveAllParticles() {
    GetEffectsView().RemoveAllEffects();
}

void HandsState::AttackAtNextAttackPoint(Engine::Vector2 screenPos, std::function<void(Engine::Vector3)> attack) {
    GetHandsAnimator().AttackPointEvent.AddOneTimeListener(
        this, [this, screenPos, entry = entries, attack = std::move(attack)] {
            if (entry == entries && entered) {
                attack(GetCharacterView().GetControl().FindTargetPoint(screenPos));
            }
        });
}

Engine::Task<> WeaponSwapTransition::PerformPreTransitionView() {
    HandsAnimator& animator = Required(handsAnimator, *this, "hands animator");
    animator.TriggerSwap();
    // The swap goes on only when the clip reaches its swap point. Another clip started before that
    // could keep the point from coming, which is why hand states must not play attacks during a
    // swap.
    co_await animator.SwapPointEvent.Await();
}

}  // namespace Kestrova::Vortane::Game
