/*
 * Runs an enemy's effect states one at a time. Outside code puts a state into the slot, Update
 * hands it to SwitchTo, and that coroutine exits the current state, hides its object, then shows
 * and enters the next. The transition lock and the completion flag of the current state decide
 * when Update may act. Init has to run first, since Update does nothing without a current state.
 */
#include "game/enemies/effects/effects_machine.h"

#include <exception>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_movement.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

using Engine::FireAndForget;
using Engine::Ref;
using Engine::Task;

void EntityEffectsState::Describe(Engine::TypeBuilder<EntityEffectsState>& type) {
    type.Base<Toolkit::State>()
        .Field("StateId", &EntityEffectsState::stateId)
        .Field("characterView", &EntityEffectsState::characterView);
}

void EntityEffectsState::Initialize(EnemyCharacterView& enemy) {
    characterView = &enemy;
}

EnemyCharacterView* EntityEffectsState::CharacterView() const {
    return characterView.Get();
}

EnemyEffectsView* EntityEffectsState::EffectsView() const {
    EnemyCharacterView* enemy = characterView.Get();
    return enemy != nullptr ? enemy->GetEffectsView() : nullptr;
}

Task<> Effects::DeadState::Enter() {
    if (EnemyEffectsView* view = EffectsView()) {
        if (EnemyAffectEmotionView* face = view->EmotionView.Get()) {
            face->SetDead();
        }
    }
    // Completion stays false until Exit, so Update never sees a finished state here and does not
    // queue the default state over a death.
    SetCompleted(false);
    return Engine::CompletedTask();
}

Task<> Effects::DeadState::Exit() {
    SetCompleted(true);
    return Engine::CompletedTask();
}

void EffectsMachine::Describe(Engine::TypeBuilder<EffectsMachine>& type) {
    type.Field("defaultState", &EffectsMachine::defaultState)
        .Field("setLockWhileTransition", &EffectsMachine::setLockWhileTransition)
        .Field("autoInitialized", &EffectsMachine::autoInitialized)
        .Method("Init", &EffectsMachine::Init);
}

void EffectsMachine::Init() {
    EntityEffectsState* idle = defaultState.Get();
    // Checked before anything is changed, so a machine without a default state stays uninitialized
    // when this throws.
    if (idle == nullptr) {
        throw Engine::Error(fmt::format("The effects machine on \"{0}\" has no default state: set its defaultState.",
                                        GetObject().GetName()));
    }
    currentActiveState = defaultState;
    idle->GetObject().SetActive(true);
    (void)idle->Enter();
}

void EffectsMachine::Start() {
    if (autoInitialized) {
        Init();
    }
}

void EffectsMachine::Update() {
    // Before Init there is nothing to leave: a queued state waits for it.
    if (transitionLock || !currentActiveState) {
        return;
    }
    if (enqueuedState) {
        SwitchTo(enqueuedState);
        // SwitchTo took its own copy of the reference, so emptying the slot does not affect the
        // running switch.
        enqueuedState.Reset();
        return;
    }
    // Only while no switch runs: a default state queued during a switch would follow it and cancel the effect that
    // the switch is entering.
    if (currentActiveState != defaultState && currentActiveState->IsCompleted()) {
        enqueuedState = defaultState;
    }
}

FireAndForget EffectsMachine::SwitchTo(Ref<EntityEffectsState> next) {
    transitionLock = setLockWhileTransition;
    // Lives in the coroutine's frame, so its destructor clears the lock on every way out,
    // including a frame destroyed while suspended.
    const LockRelease release{*this};
    try {
        if (EntityEffectsState* current = currentActiveState.Get()) {
            co_await current->Exit();
            // Read again after the wait, because the state may have been destroyed while its Exit
            // ran.
            if (EntityEffectsState* left = currentActiveState.Get()) {
                left->GetObject().SetActive(false);
            }
        }
        // Set before Enter is awaited, so hits arriving meanwhile are checked against the new
        // state. It also stays current if Enter throws.
        currentActiveState = next;
        next->GetObject().SetActive(true);
        co_await next->Enter();
    } catch (const std::exception& error) {
        const std::string id = next ? next->GetStateId() : std::string("(gone)");
        Engine::Log::Error("The effect state \"{0}\" of \"{1}\" failed, and the effects machine goes on: {2}", id,
                           GetObject().GetPath(), error.what());
    }
}

void EffectResettingTransition::Describe(Engine::TypeBuilder<EffectResettingTransition>& type) {
    type.Base<Toolkit::FromToTransition>().Field("characterView", &EffectResettingTransition::characterView);
}

Task<> EffectResettingTransition::PerformSequentialTransitionView() {
    EnemyCharacterView& enemy = *characterView;
    EnemyEffectsView& view = *enemy.effectsView;
    view.RemoveAllEffects();
    view.MaterialsController->ReturnInitialMainMaterials();
    enemy.movement->InstantChangeMovesSpeedMultiplierTo(1.0F);
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
