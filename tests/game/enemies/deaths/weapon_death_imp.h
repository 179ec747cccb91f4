#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/enemy_fixture.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "support/log_capture.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game::Testing {

/// The imp given a weapon's shipped death state, as the effect-state factory gives it, and killed by that weapon.
class WeaponDeathImp : public Testing::EnemyWorld {
protected:
    /// The imp, turned by `yaw`, with the death under the key as its weapon's death; the death as its class.
    template <class T = Effects::DeadState>
    T& SetUpWith(const std::string& key, float yaw = 0.0F) {
        imp = &Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 0.0F}, yaw);
        app.Frames();
        auto& state = Engine::Resources::LoadTemplate<Effects::DeadState>(key).Instantiate(
            {.parent = &imp->effectsStarter->GetObject()});
        state.SetId(std::string(IEffectStateFactory::weaponDeathStateId));
        state.Initialize(*imp);
        imp->effectsStarter->AddEffect(state);
        death = &state;
        app.Frames();
        bounds = imp->GetBounds();
        return dynamic_cast<T&>(state);
    }

    /// A lethal hit of a weapon with a death of its own, on the imp's chest from the front; the death runs on.
    void Kill() {
        KillByWeapon();
        EXPECT_FALSE(death->IsCompleted());
    }
    /// The same hit, for a death that may be over as soon as it is entered.
    void KillByWeapon() {
        Toolkit::AttackSetup setup;
        setup.initialDamage = 500;
        setup.initialAttackModifiers = {Toolkit::AttackModifierType::Base, Toolkit::AttackModifierType::Weapon};
        imp->GetObject().GetComponentInChildren<Toolkit::AttackReceiver>()->TryReceiveAttack(
            setup.CreateAttack({0.0F, 0.95F, 0.3F}, {0.0F, 0.0F, -1.0F}));
        app.Frames(2);
        ASSERT_EQ(Current(), "WeaponDeathState") << "the weapon's death is mapped from its lethal hit";
    }
    std::string Current() const {
        const EntityEffectsState* current = imp->effectsStarter->effectsMachine->CurrentActiveState();
        return current != nullptr ? current->GetStateId() : "none";
    }
    Engine::Vector3 Root() const { return imp->GetTransform().GetPosition(); }
    EnemyEffectsView& view() const { return *imp->effectsView; }
    /// How far the body's first slot has dissolved, as it is drawn.
    float Dissolved() const { return imp->render->GetPropertyBlock(0).FindFloat("dissolve").value_or(0.0F); }
    const Engine::Rigidbody& spine() const { return *imp->ragdoll->GetBody(Toolkit::RagdollBones::MiddleSpine); }
    /// The enemy stays in its death, and nothing was logged as an error on the way.
    void ExpectStaysDeadQuietly() {
        app.RunFor(1.0);
        EXPECT_EQ(Current(), "WeaponDeathState");
        EXPECT_FALSE(death->IsCompleted());
        EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
    }

    Engine::Testing::LogCapture log;
    EnemyCharacterView* imp = nullptr;
    Effects::DeadState* death = nullptr;
    /// The imp's bounds as it stood before its death.
    Engine::Bounds bounds;
};

}  // namespace Kestrova::Vortane::Game::Testing
