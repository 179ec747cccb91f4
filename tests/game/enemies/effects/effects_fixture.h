#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "support/test_world.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game::Testing {

using Journal = std::vector<std::string>;

/// An effect that writes down its entries and exits; it can stay busy after entering, hold its entry or exit open,
/// or fail to enter.
class ScriptedEffect final : public EntityEffectsState {
public:
    Journal* journal = nullptr;
    bool staysBusy = false;
    bool failEntry = false;
    std::optional<Engine::CompletionSource<>> heldEntry;
    std::optional<Engine::CompletionSource<>> heldExit;

    Engine::Task<> Enter() override {
        journal->push_back("enter " + GetStateId());
        if (failEntry) {
            throw Engine::Error("The effect broke.");
        }
        if (staysBusy) {
            SetCompleted(false);
        }
        return heldEntry ? heldEntry->GetTask() : Engine::CompletedTask();
    }
    Engine::Task<> Exit() override {
        journal->push_back("exit " + GetStateId());
        SetCompleted(true);
        return heldExit ? heldExit->GetTask() : Engine::CompletedTask();
    }
    void Finish() { SetCompleted(true); }
};

/// An enemy with health, a hit receiver, an effects machine with a default state "Default", and a starter over
/// settings that each test fills. The states are made before the enemy first shows, as a template's are.
class EffectsFixture {
public:
    EffectsFixture() {
        health.maxHealth = 100;
        target.damageHandler = health;
        idle.SetId("Default");
        machine.defaultState = idle;
        machine.autoInitialized = true;
        starter.affectsTarget = target;
        starter.effectsMachine = machine;
        starter.settings = settings;
        starter.runtimeStateParent = runtimeStates.GetTransform();
    }

    ScriptedEffect& MakeEffect(std::string id) {
        auto& state = Engine::CreateObject(id, &enemy).AddComponent<ScriptedEffect>();
        state.SetId(std::move(id));
        state.journal = &journal;
        starter.availableEffects.emplace_back(state);
        return state;
    }
    /// Shows the enemy and runs its first frame, in which the machine starts.
    void Start() {
        enemy.SetActive(true);
        app.Frames();
    }
    void Hit(int damage, std::vector<Toolkit::AttackModifierType> types) {
        Toolkit::InitialAttack attack;
        attack.types = std::move(types);
        attack.damage = damage;
        target.InitialAffectWith(attack);
    }
    std::string Current() const {
        const EntityEffectsState* current = machine.CurrentActiveState();
        return current != nullptr ? current->GetStateId() : "none";
    }
    std::string Queued() const {
        const EntityEffectsState* queued = machine.EnqueuedState();
        return queued != nullptr ? queued->GetStateId() : "none";
    }

    static Engine::Object& Hidden(Engine::Object& object) {
        object.SetActive(false);
        return object;
    }

    Engine::Testing::TestWorld app;
    Journal journal;
    std::shared_ptr<EnemyEffectMachineSettings> settings = std::make_shared<EnemyEffectMachineSettings>();
    Engine::Object& enemy = Hidden(Engine::CreateObject("Imp"));
    DamageHandler& health = enemy.AddComponent<DamageHandler>();
    EntityAffectsTarget& target = enemy.AddComponent<EntityAffectsTarget>();
    EffectsMachine& machine = enemy.AddComponent<EffectsMachine>();
    DefaultState& idle = Engine::CreateObject("Default", &enemy).AddComponent<DefaultState>();
    Engine::Object& runtimeStates = Engine::CreateObject("RuntimeStates", &enemy);
    EnemyEffectsStarter& starter = enemy.AddComponent<EnemyEffectsStarter>();
};

}  // namespace Kestrova::Vortane::Game::Testing
