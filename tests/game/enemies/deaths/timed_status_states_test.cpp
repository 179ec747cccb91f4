#include "game/enemies/deaths/timed_status_states.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_fixture.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/deaths/bumping_states.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "support/log_capture.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The imp with its shipped hit states, played as its effects starter plays them.
class StatusImp : public Testing::EnemyWorld {
protected:
    StatusImp() {
        imp = &Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 0.0F});
        app.Frames();
    }

    void Play(const char* stateId) {
        imp->effectsStarter->TryFireEffectState(stateId, true);
        app.Frames();
        ASSERT_EQ(imp->effectsStarter->effectsMachine->CurrentActiveState()->GetStateId(), stateId);
    }
    /// Takes health away, outside any hit, down to the fraction given.
    void HurtTo(float health) {
        DamageHandler& handler = *imp->damageHandler;
        (void)handler.HandleDamage(handler.CurrentHealth() - static_cast<int>(health * handler.MaxHealth()));
        ASSERT_NEAR(handler.CurrentNormalizedHealth(), health, 0.01F);
    }
    float Multiplier() const { return imp->movement->GetMovesSpeedMultiplier(); }

    Engine::Testing::LogCapture log;
    EnemyCharacterView* imp = nullptr;
};

/// The poison slows a healthy enemy least (full health is the upper end of its range), and a bump swells a hurt
/// enemy most (full health is the lower end of its range).
TEST_F(StatusImp, PoisonAndBumpingAreScaledByTheEnemysHealth) {
    const auto& poison = *imp->GetObject().GetComponentInChildren<PoisonedState>(true);
    const auto& bump = *imp->GetObject().GetComponentInChildren<BumpingState>(true);
    ASSERT_LT(poison.slowDownRange.x, poison.slowDownRange.y);
    ASSERT_LT(bump.scaleMultiplierRange.x, bump.scaleMultiplierRange.y);
    for (const float health : {1.0F, 0.5F, 0.2F}) {
        SCOPED_TRACE(health);
        HurtTo(health);
        Play("Poisoned");
        app.RunFor(1.5);
        EXPECT_NEAR(Multiplier(), poison.slowDownRange.Lerp(health), 0.02F);

        Play("Bumping");
        float peak = 0.0F;
        for (int frame = 0; frame < 30; ++frame) {
            peak = std::max(peak, imp->GetTransform().GetLocalScale().x);
            app.Frames();
        }
        EXPECT_NEAR(peak, bump.scaleMultiplierRange.Lerp(1.0F - health), 0.05F);
        EXPECT_NEAR(imp->GetTransform().GetLocalScale().x, 1.0F, 1e-3F) << "and shrinks back";
    }
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

/// Electrocution stops the enemy at once and, at its end, gives back the pace its behaviour last asked for: a
/// running enemy runs on, a waiting one keeps waiting.
TEST_F(StatusImp, ElectrocutionEndsAtThePaceTheBehaviourLastAskedFor) {
    for (const float asked : {1.0F, 0.0F}) {
        SCOPED_TRACE(asked);
        (void)imp->movement->ChangeMovementSpeedTo(asked);
        app.RunFor(1.0);
        ASSERT_NEAR(imp->movement->CurrentNormalizedSpeed(), asked, 1e-3F);
        Play("Electrocution");
        EXPECT_NEAR(imp->movement->CurrentNormalizedSpeed(), 0.0F, 1e-3F);
        app.RunFor(3.2);
        ASSERT_EQ(imp->effectsStarter->effectsMachine->CurrentActiveState()->GetStateId(), "Default");
        EXPECT_NEAR(imp->movement->CurrentNormalizedSpeed(), asked, 1e-3F);
    }
}

/// An enemy killed while electrocuted and frozen leaves that state for its death; the body's pace multiplier, held
/// near 0 by the freeze, must not climb back and set the corpse travelling.
TEST_F(StatusImp, ADeadBodyLeavingTheElectrifiedFreezeIsNotSpedUpAgain) {
    Play("ElectrocutedFrozen");
    app.RunFor(1.0);
    const float frozen = Multiplier();
    ASSERT_LT(frozen, 0.1F);
    Toolkit::AttackSetup setup;
    setup.initialDamage = 100000;
    setup.initialAttackModifiers = {Toolkit::AttackModifierType::Base};
    imp->GetObject().GetComponentInChildren<Toolkit::AttackReceiver>()->TryReceiveAttack(
        setup.CreateAttack(imp->GetBounds().centre, -imp->GetTransform().GetForward()));
    app.Frames(2);
    ASSERT_EQ(imp->effectsStarter->effectsMachine->CurrentActiveState()->GetStateId(), "DissolveDeath");
    float highest = 0.0F;
    for (int frame = 0; frame < 90; ++frame) {
        highest = std::max(highest, Multiplier());
        app.Frames();
    }
    EXPECT_LE(highest, frozen + 1e-4F);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
