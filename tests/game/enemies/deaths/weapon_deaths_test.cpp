/*
 * Kills the imp with the insect, water, druid and hand deaths and follows each through simulated
 * time. SetUpWith installs the death, Kill delivers the lethal hit and also requires that the
 * death is still going on two frames later, and the pauses are then mostly built from the death's
 * own durations. Some deaths keep the enemy in their state, which ExpectStaysDeadQuietly confirms;
 * others complete, and the machine moves to another state. The removal tests destroy the imp
 * partway and require that summoned helpers vanish with it and that no error is logged.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/tools/tools_types.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/druid_death_states.h"
#include "game/enemies/deaths/druid_grower_death.h"
#include "game/enemies/deaths/hand_death_states.h"
#include "game/enemies/deaths/insect_death_states.h"
#include "game/enemies/deaths/water_death_states.h"
#include "game/enemies/deaths/weapon_death_imp.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "support/log_capture.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;
using Kind = Toolkit::AttackModifierType;
using Testing::WeaponDeathImp;

/// How a death of the table ends: up in the air, or where the enemy stood.
enum class Ending { Rises, Collapses };

// One row of the insect table; the ending selects which branch of the test applies.
struct InsectDeath {
    const char* key;
    Ending ending;
    /// What the death clip's length is divided by before the body moves.
    float clipDivisor;
};

// Lets GoogleTest print the template's key in failures instead of the row's bytes.
void PrintTo(const InsectDeath& death, std::ostream* out) {
    *out << death.key;
}

class InsectDeaths : public WeaponDeathImp, public ::testing::WithParamInterface<InsectDeath> {
protected:
    // The parameter is already set when the fixture is constructed, so each test body starts with
    // the row's death installed and the imp still alive.
    InsectDeaths() { SetUpWith(GetParam().key); }
};

TEST_P(InsectDeaths, TheSwarmCoversTheBodyThenItIsCarriedUpOrCollapsesAtItsPartsTimes) {
    const InsectDeath row = GetParam();
    Kill();
    EXPECT_EQ(view().GetSpawnedParticles().size(), 4U) << "both elbows, the head and the body";
    EXPECT_EQ(imp->ragdoll->GetAnimator()->GetCurrentStateName(), "Death");
    // The moment at which the body should move. A clip of 1.8 s with a divisor of 1.5 gives 1.2 s;
    // a divisor of 1 waits for the whole clip.
    const double clip = imp->ragdoll->GetAnimator()->GetCurrentStateLength() / row.clipDivisor;
    // Keeps the pause of clip - 0.1 well above zero.
    ASSERT_GT(clip, 0.3);

    app.RunFor(clip - 0.1);
    EXPECT_TRUE(imp->ragdoll->IsOn()) << "the body waits for its clip";
    EXPECT_NEAR(Root().y, 0.0F, 1e-3F);
    if (row.ending == Ending::Collapses) {
        EXPECT_GT(Dissolved(), 0.0F) << "the dissolve began at the start";
        app.RunFor(0.2);
        EXPECT_FALSE(imp->ragdoll->IsOn()) << "it collapses where it stands";
        EXPECT_NEAR(Root().y, 0.0F, 1e-3F);
    } else {
        // The cast to a reference throws if a row marked as rising names a death of another class,
        // so a wrong table entry cannot pass unnoticed.
        const auto& rising = dynamic_cast<const RisingInsectsDeathState&>(*death);
        EXPECT_EQ(Dissolved(), 0.0F);
        // The 0.1 s makes up for the early stop before the clip's end, which puts this check
        // halfway through the rise. The wide band from 20 to 80 percent of the height leaves the
        // easing free.
        app.RunFor(0.1 + rising.riseDuration / 2.0);
        EXPECT_TRUE(imp->ragdoll->IsOn()) << "carried, not falling";
        EXPECT_GT(Root().y, 0.2F * rising.riseHeight);
        EXPECT_LT(Root().y, 0.8F * rising.riseHeight);
        app.RunFor(rising.riseDuration / 2.0 + 0.05);
        const float top = Root().y;
        EXPECT_LE(top, rising.riseHeight + 1e-3F);
        // The rise may lean by up to riseAngleDeviation degrees, which costs height: 2 units at 20
        // degrees still reach about 1.88. Root must therefore end between that value and the full
        // riseHeight.
        EXPECT_GE(top, rising.riseHeight * std::cos(glm::radians(rising.riseAngleDeviation)) - 1e-3F);
        EXPECT_FALSE(imp->ragdoll->IsOn()) << "let go at the top";
        EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), rising.endMainMaterial);
        app.RunFor(1.0);
        // The spine starts above the root of a standing body, so ending half a unit below the
        // root's highest point means a drop of more than that.
        EXPECT_LT(spine().GetTransform().GetPosition().y, top - 0.5F) << "and it falls from there";
    }
    EXPECT_TRUE(view().GetSpawnedParticles().empty()) << "the swarm leaves the body";
    ExpectStaysDeadQuietly();
}

TEST_P(InsectDeaths, AnEnemyRemovedInTheMiddleOfTheRiseOrTheDissolveEndsTheDeathQuietly) {
    Kill();
    // At 0.3 s past the body's moment a rising death is on its way up and a collapsing one is
    // still dissolving, so the removal interrupts work in progress.
    app.RunFor(imp->ragdoll->GetAnimator()->GetCurrentStateLength() / GetParam().clipDivisor + 0.3);
    Engine::Destroy(imp->GetObject());
    // Outlasts the waits still pending, so that one touching the removed enemy would show up in
    // the log.
    app.RunFor(3.0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

class WaterDeaths : public WeaponDeathImp {};

TEST_F(WaterDeaths, ElectricWaterShocksTheWetBodyForAMomentThenDissolvesItAndThrowsItBack) {
    SetUpWith("Characters/Water/WaterElectricDeath");
    const auto& electric = dynamic_cast<const WaterElectricDeathState&>(*death);
    // Turned to +x, the imp's own back is -x, so the later check along -z tells world back from
    // it. The stored bounds were measured before this turn and are not used here.
    imp->GetTransform().SetRotation(Engine::Euler({0.0F, 90.0F, 0.0F}));
    Kill();
    EXPECT_TRUE(imp->animator->GetIsElectrocuted());
    EXPECT_EQ(view().GetSpawnedParticles().size(), 4U) << "drops from the head and elbows, sparks at the feet";
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), electric.bodyEffectMaterial);
    // Just past the shock, where the electric material must have given way to the dissolving one.
    app.RunFor(electric.shockDuration + 0.05);
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), electric.dissolve);
    EXPECT_TRUE(imp->ragdoll->IsOn()) << "it stands while it dissolves";
    // The controller's value counts as seconds here. The dissolve starts when the shock ends, so
    // this pause lands shortly after its completion, when the animator flag, the particles and the
    // upright pose must all be gone together.
    app.RunFor(view().DissolveController->normalizedSpeed + 0.1);
    EXPECT_EQ(Dissolved(), 1.0F);
    EXPECT_FALSE(imp->animator->GetIsElectrocuted());
    EXPECT_TRUE(view().GetSpawnedParticles().empty());
    EXPECT_FALSE(imp->ragdoll->IsOn());
    // The throw needs a few physics steps before it shows as a velocity.
    app.Frames(3);
    EXPECT_LT(spine().GetVelocity().z, -0.5F) << "thrown to world back, whatever its facing";
    ExpectStaysDeadQuietly();
}

TEST_F(WaterDeaths, PushingWaterThrowsTheBodyUpAndBackAtOnceAndDissolvesItAfterItsWait) {
    SetUpWith("Characters/Water/WaterPushingDeath");
    const auto& pushing = dynamic_cast<const WaterPushingDeathState&>(*death);
    Kill();
    EXPECT_FALSE(imp->ragdoll->IsOn());
    // Measured after the hit, so the displacement below covers just the 0.25 s of flight that
    // follow.
    const Vector3 start = spine().GetTransform().GetPosition();
    app.RunFor(0.25);
    const Vector3 thrown = spine().GetTransform().GetPosition() - start;
    EXPECT_GT(thrown.y, 0.1F) << "up";
    EXPECT_LT(thrown.z, -0.5F) << "and back: the imp faces +z";
    // The dissolving material is already on the body during the wait, while its dissolve value is
    // still 0.
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), pushing.onEnemyDeathDissolve);
    // Together with the 0.25 s above this stops 0.1 s before the wait ends. With a wait of 1 s and
    // a dissolve of 2 s the two checks fall at 0.9 and 3.1 s. The wait must be longer than 0.35 s
    // for this pause to be positive.
    app.RunFor(pushing.waitAfterDissolving - 0.35);
    EXPECT_EQ(Dissolved(), 0.0F);
    app.RunFor(0.1 + view().DissolveController->normalizedSpeed + 0.1);
    EXPECT_EQ(Dissolved(), 1.0F);
    ExpectStaysDeadQuietly();
}

TEST_F(WaterDeaths, AnEnemyRemovedWhileShockedEndsTheDeathQuietly) {
    SetUpWith("Characters/Water/WaterElectricDeath");
    Kill();
    // Two frames after the hit the shock is still on, so the dissolve and the throw that would
    // follow have not begun.
    Engine::Destroy(imp->GetObject());
    app.RunFor(3.0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

class DruidDeaths : public WeaponDeathImp {
protected:
    // The summoned animal feels its way with a trigger relay.
    DruidDeaths() { Framework::AddToolsTypes(types); }
};

TEST_F(DruidDeaths, TheWindThrowsTheBodyToTheEnemysLeftOrRight) {
    SetUpWith("Characters/Druid/DruidWindDeath");
    imp->GetTransform().SetRotation(Engine::Euler({0.0F, 90.0F, 0.0F}));
    Kill();
    EXPECT_FALSE(imp->ragdoll->IsOn());
    const Vector3 start = spine().GetTransform().GetPosition();
    app.RunFor(0.3);
    const Vector3 thrown = spine().GetTransform().GetPosition() - start;
    // The side may be either one, so only the size of the movement counts, not its sign.
    EXPECT_GT(std::abs(thrown.z), 0.3F) << "facing +x, its sides are along z";
    EXPECT_LT(std::abs(thrown.x), std::abs(thrown.z));
    ExpectStaysDeadQuietly();
}

TEST_F(DruidDeaths, TheBatCarriesTheBodyUpByItsHeadVanishesAtTheTopAndTheDeathCompletes) {
    SetUpWith("Characters/Bat/BatDeath");
    const auto& bat = dynamic_cast<const BatDruidDeathState&>(*death);
    Engine::Transform& head = *imp->ragdoll->ragdollBones.head;
    // The head's height while standing, taken before the bat lifts it; the later heights are
    // measured from it.
    const float headStart = head.GetPosition().y;
    Kill();
    Engine::Transform* carrier = imp->GetTransform().GetParent();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->GetObject().GetName(), "Bat") << "the enemy hangs under the bat";
    EXPECT_FALSE(imp->ragdoll->IsOn());
    // Stops 0.1 s short of the top, and the next pause ends 0.1 s past it, so the release is
    // caught between the two.
    app.RunFor(bat.riseDuration - 0.1);
    EXPECT_GT(head.GetPosition().y, headStart + 0.8F * bat.riseHeight) << "held by the head on the way up";
    EXPECT_LT(head.GetPosition().y, headStart + bat.riseHeight + 0.1F);
    EXPECT_EQ(Current(), "WeaponDeathState");
    app.RunFor(0.2);
    // The imp was spawned without a parent, so being let go means having none again.
    EXPECT_EQ(imp->GetTransform().GetParent(), nullptr) << "let go: the bat is gone";
    const float top = head.GetPosition().y;
    app.RunFor(1.0);
    EXPECT_LT(head.GetPosition().y, top - 1.0F) << "and the body falls from the height";
    // This death completes, so ExpectStaysDeadQuietly, which expects the opposite, does not fit
    // here.
    EXPECT_EQ(Current(), "Default") << "the bat's death completes when the bat vanishes";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DruidDeaths, LeavingInTheMiddleOfTheLiftRemovesTheBatWithTheEnemy) {
    SetUpWith("Characters/Bat/BatDeath");
    Kill();
    // Has to stay within riseDuration: once the bat lets go, the imp has no parent and the next
    // line would dereference null.
    app.RunFor(0.4);
    Engine::Object& carrier = imp->GetTransform().GetParent()->GetObject();
    const Engine::Ref<Engine::Object> bat = &carrier;
    // The enemy is the child and the bat its parent, so the bat must be removed by the interrupted
    // death, not by going down with the enemy.
    Engine::Destroy(imp->GetObject());
    app.Frames(2);
    EXPECT_FALSE(bat) << "no bat is left behind";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

class HandDeaths : public WeaponDeathImp {
protected:
    // Null before a hand is summoned and again once it is gone, and the tests check for both.
    static CrazyHand* Hand() { return Engine::World::Current().FindComponent<CrazyHand>(); }

    // A member and not a local, because the smoke death is handed its address and needs it later,
    // when the second death is due.
    EffectStateFactory factory;
};

TEST_F(HandDeaths, TheHandSlapsTheBodyAwayAlongItsAnchorAndTheDeathCompletesAfterItsDelay) {
    SetUpWith("Characters/CrazyHand/SlapHandDeath");
    Kill();
    ASSERT_NE(Hand(), nullptr) << "the hand is summoned at once";
    // Taken while the hand is still there and before the blow, to compare with the flight
    // afterwards.
    const Vector3 direction = Hand()->AttackAnchor().GetForward();
    EXPECT_TRUE(imp->ragdoll->IsOn()) << "the body stands until the slap";
    app.RunFor(0.45);
    EXPECT_FALSE(imp->ragdoll->IsOn());
    // Read just after the slap, so the movement measured from here is the throw's. The checks then
    // fall at about 0.55 s, with the death still on, and 0.75 s, with it complete.
    const Vector3 start = spine().GetTransform().GetPosition();
    app.RunFor(0.1);
    EXPECT_EQ(Current(), "WeaponDeathState");
    app.RunFor(0.2);
    EXPECT_EQ(Current(), "Default") << "complete a moment after the slap; the body stays";
    // The dot product gives how far the body moved along the anchor's direction; a flight straight
    // sideways would give 0 and fail.
    EXPECT_GT(glm::dot(spine().GetTransform().GetPosition() - start, direction), 0.5F)
        << "thrown along the anchor's forward axis";
    EXPECT_NE(Hand(), nullptr);
    app.RunFor(1.0);
    EXPECT_EQ(Hand(), nullptr) << "the hand is gone a second after its blow";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(HandDeaths, TheHandShootsAndTheSecondDeathTakesOverAfterTheDelay) {
    SetUpWith("Characters/CrazyHand/SmokeHandDeath");
    // Has to be set before the kill, since the death turns to this factory for the state that
    // follows it.
    dynamic_cast<SmokeHandDeathState&>(*death).EffectStateFactory.Set(&factory);
    Kill();
    ASSERT_NE(Hand(), nullptr);
    // The change to the second death must fall between 0.6 s and 0.9 s after the kill.
    app.RunFor(0.6);
    EXPECT_EQ(Current(), "WeaponDeathState") << "the shot, then a short wait";
    app.RunFor(0.3);
    EXPECT_EQ(Current(), "DissolveDeath") << "the second death carries on";
    app.RunFor(1.0);
    EXPECT_EQ(Hand(), nullptr);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(HandDeaths, AnEnemyRemovedBeforeTheBlowTakesItsHandWithIt) {
    for (const char* key : {"Characters/CrazyHand/SlapHandDeath", "Characters/CrazyHand/SmokeHandDeath"}) {
        SCOPED_TRACE(key);
        // Each round spawns a new imp and replaces the fixture's imp and death. The log runs on
        // through both rounds, so an error from the first would be reported in the second as well.
        SetUpWith(key);
        // The slap death gives null here and needs no factory.
        if (auto* smoke = dynamic_cast<SmokeHandDeathState*>(death)) {
            smoke->EffectStateFactory.Set(&factory);
        }
        Kill();
        // Earlier than the blow, as the body is still standing at this point of the slap.
        app.RunFor(0.2);
        Engine::Destroy(imp->GetObject());
        app.RunFor(2.0);
        EXPECT_EQ(Hand(), nullptr);
        EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
    }
}

TEST_F(DruidDeaths, TheAnimalRunsInFromAfarAtTheEnemysMiddleAndThrowsTheBodyOnAlongItsRun) {
    SetUpWith("Characters/Druid/DruidGrowerDeath");
    const auto& grower = dynamic_cast<const DruidGrowerDeathState&>(*death);
    // Kept from before the kill, because the body's bounds move once it is thrown.
    const Vector3 centre = imp->GetBounds().centre;
    Kill();
    auto* animal = app.world.FindComponent<AnimalView>();
    ASSERT_NE(animal, nullptr);
    const Vector3 spawn = animal->GetTransform().GetPosition();
    EXPECT_NEAR(spawn.y, centre.y, 0.05F) << "at the height of the enemy's middle";
    // Two frames into its run, a few steps in from where it showed up.
    const float away = glm::length(Vector3(spawn.x - centre.x, 0.0F, spawn.z - centre.z));
    EXPECT_LE(away, grower.spawnRange);
    EXPECT_GT(away, grower.spawnRange - 1.0F);
    // The imp stands at the origin, so the negated spawn position points at it: a spawn at x = 3,
    // z = 4 gives the direction -0.6, -0.8.
    const Vector3 run = Engine::Normalize(Vector3(-spawn.x, 0.0F, -spawn.z));
    const Engine::Ref<AnimalView> runner = animal;
    app.RunFor(3.0);
    EXPECT_FALSE(runner) << "gone once it reached the enemy";
    // As the enemy stood at the origin, the spine's position is also its displacement and can be
    // projected onto the run directly.
    const Vector3 thrown = spine().GetTransform().GetPosition();
    EXPECT_GT(glm::dot(Vector3(thrown.x, 0.0F, thrown.z), run), 0.5F) << "thrown the way the animal ran";
    ExpectStaysDeadQuietly();
}

TEST_F(DruidDeaths, TheAnimalStrikesWhatItMeetsOnTheWayAndVanishesAtTheTarget) {
    SetUpWith("Characters/Druid/DruidGrowerDeath");
    // Placed halfway along the path: the animal starts at z = 8 and runs towards the imp at z = 0.
    EnemyCharacterView& bystander = Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 4.0F});
    app.Frames();
    const int health = bystander.GetDamageHandler()->CurrentHealth();
    auto& animal = Engine::Resources::LoadTemplate<AnimalView>("Characters/Animal/Boar")
                       .Instantiate({.position = Vector3(0.0F, 0.0F, 8.0F),
                                     .rotation = Engine::LookRotation({0.0F, 0.0F, -1.0F}),
                                     .inject = false});
    const Engine::Ref<AnimalView> runner = &animal;
    // Starts the run directly, without a kill, so the imp is simply a living target. The task
    // completes with true when the animal arrives.
    Engine::Task<bool> arrived =
        animal.StartMoveTo(imp->GetTransform(), imp->GetObject().GetComponent<Toolkit::AttackReceiver>());
    app.RunFor(2.0);
    EXPECT_LT(bystander.GetDamageHandler()->CurrentHealth(), health) << "struck on the way";
    // Fatal on failure, because the result below may be read only from a completed task.
    ASSERT_TRUE(arrived.IsCompleted());
    EXPECT_TRUE(arrived.GetResult());
    EXPECT_FALSE(runner) << "the target's touch removes it";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DruidDeaths, LeavingInTheMiddleOfTheRunRemovesTheAnimalWithTheEnemy) {
    SetUpWith("Characters/Druid/DruidGrowerDeath");
    Kill();
    const Engine::Ref<AnimalView> runner = app.world.FindComponent<AnimalView>();
    ASSERT_TRUE(runner);
    // The animal showed up only two frames ago and is still far off, so it cannot have vanished by
    // reaching its target.
    Engine::Destroy(imp->GetObject());
    app.Frames(2);
    EXPECT_FALSE(runner) << "no animal is left running";
    app.RunFor(1.0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

// Only the wind row shortens the wait for the clip, and only the dissolving row takes the
// collapsing branch.
INSTANTIATE_TEST_SUITE_P(Shipped, InsectDeaths,
                         ::testing::Values(InsectDeath{"Characters/Insects/FireInsectsDeath", Ending::Rises, 1.0F},
                                           InsectDeath{"Characters/Insects/WindInsectsDeath", Ending::Rises, 1.5F},
                                           InsectDeath{"Characters/Insects/DissolvingInsectsDeath", Ending::Collapses,
                                                       1.0F}));

}  // namespace
}  // namespace Kestrova::Vortane::Game
