/*
 * Plays the death looks on baked enemies and checks their timing, their visible result and the
 * moment they let the behaviour machine go on. The first group performs one look directly on an
 * imp, so no rules are involved, and reads the returned task: once it completes, the end state may
 * be entered, even if the body is still moving. The second group sends a lethal hit through the
 * attack receiver and lets the enemy's own rules choose between a look and the effects machine,
 * with one table row for each kind of kill. Nearly every test also expects that no error was
 * logged.
 */
#include "game/enemies/deaths/death_transitions.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/physics/fracturable.h"
#include "engine/scene/object.h"
#include "game/enemies/character/behaviour_states.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/enemy_fixture.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "support/log_capture.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/states/state_machine.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The imp's behaviour machine given a death look between its current state and its dead state.
class DeathLooks : public Testing::EnemyWorld {
protected:
    DeathLooks() {
        imp = &Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 0.0F});
        // A frame runs before the machine is read, so the imp has been through the loop once and
        // the machine has a current state to perform from.
        app.Frames();
        machine = imp->GetObject().GetComponent<Toolkit::StateMachine>();
        dead = imp->GetObject().GetComponentInChildren<DeadState>(true);
    }

    /// The shipped look, placed on the imp's behaviour as an enemy template places it.
    template <class Look>
    Look& Add(const std::string& name) {
        auto& look = Engine::Resources::LoadTemplate<Look>("Characters/DeathLooks/" + name)
                         .Instantiate({.parent = &imp->GetObject()});
        // The shipped look cannot know the imp made by this test, so its enemy and its end state
        // are set here, before anything performs it.
        look.characterView = *imp;
        look.endState = *dead;
        return look;
    }
    /// Performs the look from the machine's current state, as the machine does once its rules hold.
    Engine::Task<Engine::Ref<Toolkit::State>> Perform(Toolkit::MonoRulesTransition& look) {
        // The look is called directly, so the machine's own state does not change. Tests must
        // judge by the returned task and by the body.
        return look.Perform(machine->GetState());
    }
    EnemyEffectsView& view() const { return *imp->effectsView; }

    Engine::Testing::LogCapture log;
    EnemyCharacterView* imp = nullptr;
    Toolkit::StateMachine* machine = nullptr;
    DeadState* dead = nullptr;
};

TEST_F(DeathLooks, TheAtomicLookLetsTheMachineOnAtOnceWhileTheBodyShrinksAndVanishes) {
    auto& look = Add<DeathAtomicTransition>("AtomicDeathLook");
    const auto performed = Perform(look);
    app.Frames();
    EXPECT_TRUE(performed.IsCompleted()) << "the end state is entered while the body shrinks";
    // The run stops at four fifths of the shrinking time, when the body must already be visibly
    // smaller but still switched on. The next run covers the last fifth and a tenth of a second to
    // spare.
    app.RunFor(look.timeToDie * 0.8);
    EXPECT_TRUE(imp->GetObject().IsActiveSelf());
    EXPECT_LT(imp->GetTransform().GetLocalScale().x, 0.8F) << "it draws in a little, then shrinks fast";
    app.RunFor(look.timeToDie * 0.2 + 0.1);
    EXPECT_FALSE(imp->GetObject().IsActiveSelf());
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DeathLooks, TheBalloonSwellsThenFloatsUpByItsHeightAndIsSwitchedOffAtTheTop) {
    auto& look = Add<DeathBalloonTransition>("BalloonDeathLook");
    // The shipped values are replaced with round ones, so the checks below can be worked out: half
    // a second of swelling, then one second of flight up to a height of 4.
    look.scaleTime = 0.5F;
    look.scaleAmount = 0.6F;
    look.flyTime = 1.0F;
    look.flyHeight = 4.0F;
    look.shakeStrength = 0.5F;
    look.shakeAmount = 4;
    const auto performed = Perform(look);
    app.Frames();
    EXPECT_TRUE(performed.IsCompleted());
    app.RunFor(0.55);
    // The scale grows from 1 by the amount of 0.6, which makes 1.6. At 0.55 seconds the swelling
    // has just ended and the flight has barely begun.
    EXPECT_NEAR(imp->GetTransform().GetLocalScale().x, 1.6F, 1e-3F) << "swollen by its amount";
    EXPECT_NEAR(imp->GetTransform().GetPosition().y, 0.0F, 0.05F) << "and only then it flies";
    // This brings the time to a little past one second, about half of the flight. The wide range
    // of 1 to 3 leaves room for easing.
    app.RunFor(0.5);
    EXPECT_GT(imp->GetTransform().GetPosition().y, 1.0F);
    EXPECT_LT(imp->GetTransform().GetPosition().y, 3.0F);
    // The flight ends at about 1.5 seconds and this run goes on to about 1.65, so the body must be
    // at its full height and switched off.
    app.RunFor(0.6);
    EXPECT_FALSE(imp->GetObject().IsActiveSelf());
    EXPECT_NEAR(imp->GetTransform().GetPosition().y, 4.0F, 0.05F);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DeathLooks, TheDissolveLookPushesWaitsDissolvesAndThenTakesItsLooksOffAgain) {
    auto& look = Add<DeathDissolveTransition>("DissolveDeathLook");
    ASSERT_TRUE(look.applyRagdoll && look.useDissolve);
    // The material is kept from before the look starts, because the look replaces it and the end
    // of the test compares against it.
    const auto initial = view().MaterialsController->GetActiveMaterial();
    const auto performed = Perform(look);
    app.Frames();
    EXPECT_FALSE(imp->ragdoll->IsOn()) << "pushed at once";
    EXPECT_EQ(view().GetSpawnedParticles().size(), 1U);
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), look.targetMainMaterial);
    // The run stops a tenth of a second short of the delay, so a dissolve that began with the push
    // would show here.
    app.RunFor(look.ragdollDelay - 0.1);
    EXPECT_EQ(imp->render->GetPropertyBlock(0).FindFloat("dissolve").value_or(0.0F), 0.0F)
        << "the dissolve waits for the delay";
    EXPECT_FALSE(performed.IsCompleted());
    // The first 0.2 seconds cross the end of the delay with a tenth to spare, and the rest covers
    // the dissolve itself, whose length in seconds is the controller's normalizedSpeed.
    app.RunFor(0.2 + view().DissolveController->normalizedSpeed);
    EXPECT_TRUE(performed.IsCompleted());
    EXPECT_TRUE(view().GetSpawnedParticles().empty());
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), initial) << "the initial materials are back";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DeathLooks, TheFracturingLookWaitsForThePushOnlyWhenItPushesThenBreaksTheBody) {
    auto& look = Add<DeathFracturingTransition>("FracturingDeathLook");
    ASSERT_TRUE(look.applyRagdoll);
    const auto pushed = Perform(look);
    app.Frames();
    EXPECT_FALSE(imp->ragdoll->IsOn());
    EXPECT_FALSE(pushed.IsCompleted());
    // Together with the frame already run, this still ends before the delay does, so the task must
    // be waiting.
    app.RunFor(look.ragdollDelay - 0.05);
    EXPECT_FALSE(pushed.IsCompleted()) << "the push comes first";
    app.RunFor(1.0);
    EXPECT_TRUE(pushed.IsCompleted()) << "then the imp's pre-cut body breaks";

    // The same look is performed again on the same imp, with only the push turned off. Finishing
    // before the delay has passed shows that the delay belongs to the push.
    look.applyRagdoll = false;
    const auto still = Perform(look);
    app.RunFor(look.ragdollDelay - 0.05);
    EXPECT_TRUE(still.IsCompleted()) << "without the push nothing waits for its delay";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DeathLooks, TheSnowLookWithoutAFractureSwitchesTheBodyOffAfterItsDelay) {
    auto& look = Add<DeathSnowTransition>("SnowDeathLook");
    look.applyFracture = false;
    look.delayBeforeDisappearing = 2.0F;
    const auto performed = Perform(look);
    // 1.9 seconds is just under the delay of 2, and the 0.2 that follow end just over it, so the
    // two checks close in on the moment from both sides.
    app.RunFor(1.9);
    EXPECT_TRUE(imp->GetObject().IsActiveSelf());
    EXPECT_FALSE(performed.IsCompleted());
    app.RunFor(0.2);
    EXPECT_FALSE(imp->GetObject().IsActiveSelf());
    EXPECT_TRUE(performed.IsCompleted());
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DeathLooks, TheSlicingLookPassesStraightToTheEndState) {
    auto& look = Add<DeathSlicingTransition>("SlicingDeathLook");
    const auto performed = Perform(look);
    app.Frames();
    EXPECT_TRUE(performed.IsCompleted());
    // The task's result is the state that the machine is to enter next, here the dead state that
    // Add placed on the look.
    EXPECT_EQ(performed.GetResult().Get(), dead);
}

TEST_F(DeathLooks, AnEnemyRemovedDuringTheDissolveLooksDelayEndsItQuietly) {
    auto& look = Add<DeathDissolveTransition>("DissolveDeathLook");
    Perform(look);
    app.Frames();
    // The look is still waiting out its delay when its enemy goes. The two seconds after that give
    // it time to resume, and the empty error log shows that it did not act on the destroyed body.
    Engine::Destroy(imp->GetObject());
    app.RunFor(2.0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

using Toolkit::AttackModifierType;
using enum Toolkit::AttackModifierType;

/// A lethal hit of some kind on an enemy as the game's enemies are built, and what it shows a little later.
struct KillCase {
    // The name becomes the last part of the test's name, so it must be unique in the table and
    // hold nothing but letters, digits and underscores.
    const char* name;
    const char* enemy;
    std::vector<AttackModifierType> types;
    /// The effect state that the hit starts: the look's own death for the kills that a look shows.
    const char* effect;
    /// Whether a death look took the kill.
    bool looked;
    // It is asked about one second after the hit, so it must describe what can be seen at that
    // time, which may be the middle of a death.
    std::function<bool(EnemyCharacterView&)> shows;
};

// GoogleTest prints a failing case with this operator; a struct that holds a function has no
// readable form of its own.
std::ostream& operator<<(std::ostream& out, const KillCase& kill) {
    return out << kill.name;
}

template <class Look>
Look& LookOn(EnemyCharacterView& enemy) {
    // The result is dereferenced without a check, so this may be called only for an enemy whose
    // template carries that look.
    return *enemy.GetObject().GetComponentInChildren<Look>(true);
}

bool Broken(EnemyCharacterView& enemy) {
    auto* body = enemy.GetObject().GetComponentInChildren<Engine::Fracturable>(true);
    // An enemy without a fracturable body counts as unbroken, so a negated use of this also holds
    // for one that cannot break.
    return body != nullptr && body->IsFractured();
}

bool Wears(const EnemyCharacterView& enemy, const std::shared_ptr<const Engine::Material>& material) {
    // The check for null comes first, so a look with no material set cannot pass by matching an
    // enemy that has no active material.
    return material != nullptr && enemy.effectsView->MaterialsController->GetActiveMaterial() == material;
}

// The enemy and the hit's types together decide the outcome: an explosion with a push shatters the
// shooter, while a plain explosion dissolves it. The columns effect and looked are separate, as
// the weapon row shows: its effect stays Default, yet a transition of the behaviour takes the
// kill.
const KillCase kills[] = {
    {"StunnedImpTurnsToSnowAndBreaks",
     "Characters/Imp/ImpEnemy",
     {Base, Stunning},
     "LookDeath",
     true,
     [](EnemyCharacterView& imp) {
         // Both halves are needed: the body must be broken and must still wear the snow material
         // after breaking.
         return Broken(imp) && Wears(imp, LookOn<DeathSnowTransition>(imp).customMainMaterial);
     }},
    {"PushedImpSwellsLikeABalloon",
     "Characters/Imp/ImpEnemy",
     {Base, Pushing},
     "LookDeath",
     true,
     [](EnemyCharacterView& imp) { return imp.GetTransform().GetLocalScale().x > 1.4F; }},
    {"BlownImpShrinksAway",
     "Characters/Imp/ImpEnemy",
     {Explosion},
     "LookDeath",
     true,
     [](EnemyCharacterView& imp) { return !imp.GetObject().IsActiveSelf(); }},
    {"BlownShooterDissolves",
     "Characters/Shooter/ShooterEnemy",
     {Base, Explosion},
     "LookDeath",
     true,
     [](EnemyCharacterView& shooter) {
         // The threshold asks only that the dissolve is well under way, since one second after the
         // hit it need not be complete.
         return shooter.render->GetPropertyBlock(0).FindFloat("dissolve").value_or(0.0F) > 0.2F;
     }},
    {"PushedShooterShatters", "Characters/Shooter/ShooterEnemy", {Explosion, Pushing}, "LookDeath", true, Broken},
    {"PushedFlyerShatters", "Characters/Flyer/FlyerEnemy", {Explosion, Pushing}, "LookDeath", true, Broken},
    {"PushedBossShatters", "Characters/Boss/BossEnemy", {Pushing}, "LookDeath", true, Broken},
    // A weapon's own death shows the kill; the behaviour only passes to its dead state.
    {"WeaponKillIsLeftToTheWeapon",
     "Characters/Imp/ImpEnemy",
     {Base, Weapon},
     "Default",
     true,
     [](EnemyCharacterView& imp) { return imp.GetObject().IsActiveSelf() && !Broken(imp); }},
    // Kills that the effects machine shows keep their own deaths, with no look over them.
    {"PlainKillDissolvesWithoutALook",
     "Characters/Imp/ImpEnemy",
     {Base},
     "DissolveDeath",
     false,
     [](EnemyCharacterView& imp) { return imp.GetTransform().GetLocalScale().x == 1.0F && !Broken(imp); }},
    {"BurningBlastLiftsWithoutALook",
     "Characters/Shooter/ShooterEnemy",
     {Explosion, Burning},
     "FireLiftingDeath",
     false,
     [](EnemyCharacterView& shooter) { return !Broken(shooter); }},
};

class DeathLooksInPlay : public Testing::EnemyWorld, public ::testing::WithParamInterface<KillCase> {};

TEST_P(DeathLooksInPlay, ALethalHitIsShownByTheEnemysLookOrByItsEffectsButNeverByBoth) {
    const KillCase& kill = GetParam();
    Engine::Testing::LogCapture log;
    EnemyCharacterView& enemy = Spawn(kill.enemy, {0.0F, 0.0F, 0.0F});
    app.Frames();
    Toolkit::AttackSetup setup;
    // The damage is far beyond the health of an enemy, so a single hit kills every one in the
    // table.
    setup.initialDamage = 100000;
    setup.initialAttackModifiers = kill.types;
    // The hit goes straight to the receiver without a ray. It strikes the middle of the enemy's
    // bounds and points against its forward, as a blow from the front would.
    enemy.GetObject().GetComponentInChildren<Toolkit::AttackReceiver>()->TryReceiveAttack(
        setup.CreateAttack(enemy.GetBounds().centre, -enemy.GetTransform().GetForward()));
    app.Frames(3);
    const EntityEffectsState* effect = enemy.effectsStarter->effectsMachine->CurrentActiveState();
    EXPECT_EQ(effect != nullptr ? effect->GetStateId() : "none", kill.effect);
    // The lethal hit raises this flag and the look that takes the kill lowers it, so it stays up
    // for the kills left to the effects machine.
    EXPECT_EQ(enemy.characterAffectTarget->InitialAttackDeathTrigger, !kill.looked)
        << "a look takes the kill once; otherwise none does";
    app.RunFor(1.0);
    EXPECT_TRUE(kill.shows(enemy));
    auto* machine = enemy.GetObject().GetComponent<Toolkit::StateMachine>();
    // This holds for every row, so the behaviour reaches its dead state even when no look was
    // chosen.
    EXPECT_EQ(machine->GetState().Get(), enemy.GetObject().GetComponentInChildren<DeadState>(true))
        << "the behaviour lies dead";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryLook, DeathLooksInPlay, ::testing::ValuesIn(kills),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Kestrova::Vortane::Game
