#pragma once

#include <cstdint>
#include <functional>

#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/type_builder.h"
#include "game/player/character/hands_effects.h"
#include "toolkit/states/state.h"

namespace Kestrova::Vortane::Game {

class CharacterHandsView;
class HandsAnimator;
class PlayerCharacterView;

/// The base of every weapon's hand state. While it is entered it hears the player's taps, outside weapon swaps,
/// and its look is on the hands.
class HandsState : public Toolkit::State {
public:
    static void Describe(Engine::TypeBuilder<HandsState>& type) {
        type.Base<Toolkit::State>().Field("effectsSetup", &HandsState::effectsSetup);
    }

    /// Connects the taps to the weapon and puts the look on; completes within the call.
    Engine::Task<> Enter() override;
    /// Disconnects the taps and takes the look off; completes within the call.
    Engine::Task<> Exit() override;

    PlayerCharacterView& GetCharacterView() const;
    void SetCharacterView(PlayerCharacterView& view) { characterView = view; }
    bool IsEntered() const { return entered; }

    /// The weapon's look on the hands.
    HandsEffectsSetup effectsSetup;

protected:
    /// One accepted tap: its screen position and the world point under it. The base does nothing.
    virtual Engine::Task<> PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint);

    CharacterHandsView& GetHandsView() const;
    HandsEffectsView& GetEffectsView() const;
    HandsAnimator& GetHandsAnimator() const;
    /// Spawns the template in the placeholder; the look's removal takes it away again.
    void SpawnParticles(Toolkit::ParticlesPlaceholder& placeholder,
                        const Engine::Template<Engine::ParticleSystem>& particles);
    /// Takes the whole look off, the initial mesh and materials included.
    void RemoveAllParticles();
    /// At the hands' next attack point, while the state has not been left since, casts the tap ray again through
    /// the same screen position and hands the world point it finds to `attack`.
    void AttackAtNextAttackPoint(Engine::Vector2 screenPos, std::function<void(Engine::Vector3)> attack);

private:
    void OnTap(Engine::Vector2 screenPos, Engine::Vector3 directionPoint);
    Engine::FireAndForget TryAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint);

    Engine::Ref<PlayerCharacterView> characterView;
    bool entered = false;
    /// Counts the entries and exits, so that an attack point that comes after its state was left is dropped.
    std::uint32_t entries = 0;
};

/// The swap into a weapon's hand state: the hands play their swap clip, and the states change at its swap point.
class WeaponSwapTransition final : public Toolkit::AnyStateTransition {
public:
    static void Describe(Engine::TypeBuilder<WeaponSwapTransition>& type) { type.Base<Toolkit::AnyStateTransition>(); }

    Engine::Ref<HandsAnimator> handsAnimator;

protected:
    Engine::Task<> PerformPreTransitionView() override;
};

}  // namespace Kestrova::Vortane::Game
