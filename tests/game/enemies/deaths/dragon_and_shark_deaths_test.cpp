/*
 * Plays the deaths in which a weapon summons a shark or a dragon, and checks where the actor
 * appears, when it strikes, how the body ends and whether the actor leaves. Most tests follow one
 * path: set up the imp with a death template, kill it, find the summoned actor in the world, then
 * run simulated time up to its strike and beyond. Ground and extra anchors must be added before
 * the moment that uses them, the ground before the spawn and the anchor before the breath. The
 * closing parameterised test removes the enemy in the middle of a sequence, with the death state
 * kept outside it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/fracturable.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/deaths/dragon_death_states.h"
#include "game/enemies/deaths/water_shark_death.h"
#include "game/enemies/deaths/weapon_death_imp.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The imp, killed by a weapon whose death summons a shark or a dragon.
class SummonedDeaths : public Testing::WeaponDeathImp {
protected:
    /// A floor on the ground's layer whose top lies `top` below the imp's feet.
    void AddGround(float top) {
        Engine::Object& ground = Engine::CreateObject("Ground");
        auto& box = ground.AddComponent<Engine::BoxCollider>();
        // The box is 1 high, so its centre sits half a unit under the wanted surface: a top of
        // 0.05 gives a centre at -0.55 and a box from -1.05 to -0.05.
        box.SetCentre({0.0F, -top - 0.5F, 0.0F});
        box.SetSize({20.0F, 1.0F, 20.0F});
    }
    // Both finders search the world afresh on every call and give null when no such actor is
    // there, so tests can also use them to check that an actor has gone.
    static BitingSharkEffectView* Shark() { return Engine::World::Current().FindComponent<BitingSharkEffectView>(); }
    static DragonView* Dragon() { return Engine::World::Current().FindComponent<DragonView>(); }
    bool Broken() const { return imp->GetObject().GetComponent<Engine::Fracturable>()->IsFractured(); }
    /// Runs until the summoned dragon's attack point and stops in that frame.
    void RunToAttackPoint() {
        // A dragon must already be in the world, since the finder's result is used unchecked. Time
        // stops in the frame of the event, so callers see the state at the attack point itself and
        // not some frames later.
        bool reached = false;
        Dragon()->onAttackPointReached.AddListener([&reached] { reached = true; });
        ASSERT_TRUE(RunUntil([&reached] { return reached; }, 2.0)) << "the dragon reaches its attack point";
    }
    /// The pooled flames riding on the dragon's anchors.
    static std::size_t FlamesOn(const DragonView& dragon) {
        // The count is a sum over the anchors' subtrees, so it is right only while no anchor lies
        // beneath another; a flame on a nested anchor would be counted twice.
        std::size_t count = 0;
        for (const Engine::Ref<Engine::Transform>& anchor : dragon.AttackAnchors()) {
            count += anchor->GetObject().GetComponentsInChildren<DespawnParticles>().size();
        }
        return count;
    }
    /// Gives the summoned dragon a second anchor beside its mouth.
    static void AddSecondAnchor() {
        // Call it after the dragon appears and before it breathes, so that the breath finds two
        // anchors.
        DragonView& dragon = *Dragon();
        Engine::Object& mouth = dragon.AttackAnchors().front()->GetObject();
        Engine::Object& second = Engine::CreateObject("SecondMouth");
        // The new anchor becomes a sibling of the mouth, not its child, which keeps the two
        // subtrees apart for the flame count. A mouth without a parent gives a second anchor
        // without one.
        second.SetParent(
            mouth.GetTransform().GetParent() != nullptr ? &mouth.GetTransform().GetParent()->GetObject() : nullptr,
            false);
        second.GetTransform().SetLocalPosition(mouth.GetTransform().GetLocalPosition() + Vector3(0.2F, 0.0F, 0.0F));
        dragon.attackAnchors.emplace_back(&second.GetTransform());
    }
};

TEST_F(SummonedDeaths, TheSharkComesOutOfARingOnTheGroundAsTallAsTheEnemyAndBreaksItAsItsJawsClose) {
    AddGround(0.05F);
    SetUpWith("Characters/Shark/WaterSharkDeath");
    const auto& water = dynamic_cast<const WaterSharkDeathState&>(*death);
    // Measured before the kill, while the body still has its living size.
    const Engine::Bounds body = imp->GetBounds();
    Kill();
    BitingSharkEffectView* shark = Shark();
    ASSERT_NE(shark, nullptr);
    // The ground's top is at -0.05, and 0.01 above it is -0.04.
    EXPECT_NEAR(shark->GetTransform().GetPosition().y, -0.04F, 1e-3F) << "0.01 above the ground found below";
    EXPECT_TRUE(shark->baseObject->GetObject().IsActiveSelf()) << "from the ground it comes through its ring";
    EXPECT_NEAR(shark->bounds.GetSize().y * shark->GetTransform().GetLocalScale().y,
                body.GetSize().y * water.scaleMultiplier, 1e-3F)
        << "its size box, scaled, is as tall as the enemy's times the multiplier";
    bool brokenAtBite = false;
    // Despite its name, the flag becomes true when the body is still whole as the bite event
    // arrives.
    shark->BiteMidPointEvent.AddListener(this, [this, &brokenAtBite] { brokenAtBite = !Broken(); });
    // The reference turns false once the shark is destroyed, which the plain pointer cannot show.
    const Engine::Ref<BitingSharkEffectView> bitten = shark;
    ASSERT_TRUE(RunUntil([this] { return Broken(); }, 2.0));
    EXPECT_TRUE(brokenAtBite) << "whole until the jaws close";
    EXPECT_FALSE(imp->ragdoll->IsOn()) << "and the body falls";
    EXPECT_TRUE(bitten) << "the shark still fades away";
    app.RunFor(2.0);
    EXPECT_FALSE(bitten) << "then it is gone";
    ExpectStaysDeadQuietly();
}

TEST_F(SummonedDeaths, WithoutGroundBelowTheSharkFadesInAtTheEnemysHeightWithoutItsRing) {
    SetUpWith("Characters/Shark/WaterSharkDeath");
    // With no floor added, the height must come from the imp itself: raised to 1.0, it puts the
    // shark at 1.01.
    imp->GetTransform().SetPosition({0.0F, 1.0F, 0.0F});
    Kill();
    BitingSharkEffectView* shark = Shark();
    ASSERT_NE(shark, nullptr);
    EXPECT_NEAR(shark->GetTransform().GetPosition().y, imp->GetTransform().GetPosition().y + 0.01F, 1e-3F);
    EXPECT_FALSE(shark->baseObject->GetObject().IsActiveSelf());
    const Toolkit::MaterialParameterController& alpha = *shark->sharkAlphaController;
    // The order of the two waits matters: the maximum counts as a fade-in only after the minimum
    // has been seen.
    ASSERT_TRUE(RunUntil([&alpha] { return alpha.GetCurrentValue() == alpha.minimumValue; }, 1.0))
        << "set out of sight once the ring has risen";
    ASSERT_TRUE(RunUntil([&alpha] { return alpha.GetCurrentValue() == alpha.maximumValue; }, 1.0)) << "and fades in";
    EXPECT_TRUE(RunUntil([this] { return Broken(); }, 2.0));
}

/// Which way each spawner places its dragon around the enemy.
TEST_F(SummonedDeaths, TheCircleDragonStandsBesideTheEnemyTowardPositiveXAndZAndTheSphereDragonNeverBelowItsMiddle) {
    AddGround(0.1F);
    SetUpWith("Characters/Dragon/FireDragonDeath");
    auto& circle = dynamic_cast<CircleDragonSpawner&>(*dynamic_cast<BaseDragonDeathState&>(*death).dragonSpawner);
    auto& sphere = Engine::Resources::LoadTemplate<Effects::DeadState>("Characters/Dragon/IceDragonDeath")
                       .Instantiate({.parent = &imp->effectsStarter->GetObject()});
    sphere.Initialize(*imp);
    DragonSpawner& hover = *dynamic_cast<IceDragonDeathState&>(sphere).dragonSpawner;
    // Taken once, so the imp has to be back at the origin whenever a hovering dragon is measured
    // against it.
    const Vector3 middle = MiddleSpinePosition(*imp);
    // Positions vary from one spawn to the next, so the limits are tested over 24 rounds, each
    // with the imp both near the floor and well above it.
    for (int draw = 0; draw < 24; ++draw) {
        for (const float raised : {0.0F, 1.0F}) {
            imp->GetTransform().SetPosition({0.0F, raised, 0.0F});
            DragonView& stands = circle.SpawnDragon();
            const Vector3 at = stands.GetTransform().GetPosition();
            // The floor's top is at -0.1, so a dragon standing on it is at -0.09. With the imp
            // raised to 1.0 the floor is not used, and the expected height is 1.01.
            EXPECT_NEAR(at.y, raised > 0.0F ? raised + 0.01F : -0.09F, 1e-3F)
                << "on the ground, or at the enemy's height";
            // The imp stays at zero in x and z, so the position is also the offset. Both axes must
            // lie within the radius plus or minus the delta, which is a square beside the enemy
            // and not a ring around it.
            for (const float offset : {at.x, at.z}) {
                EXPECT_GE(offset, circle.spawnRadius - circle.spawnDelta - 1e-4F);
                EXPECT_LE(offset, circle.spawnRadius + circle.spawnDelta + 1e-4F);
            }
            // The direction includes the small height difference; a dot product above 0.999 allows
            // about 2.5 degrees between it and the dragon's forward.
            const Vector3 toEnemy = Engine::Normalize(imp->GetTransform().GetPosition() - at);
            EXPECT_GT(glm::dot(stands.GetTransform().GetForward(), toEnemy), 0.999F) << "facing it";
            Engine::Destroy(stands.GetObject());
        }
        imp->GetTransform().SetPosition({0.0F, 0.0F, 0.0F});
        DragonView& hovers = hover.SpawnDragon();
        const Vector3 offset = hovers.GetTransform().GetPosition() - middle;
        // A height of zero or more together with a fixed distance places the dragon on the upper
        // half of a sphere around the middle.
        EXPECT_GE(offset.y, 0.0F);
        EXPECT_NEAR(glm::length(offset), hover.spawnRadius, 1e-3F);
        Engine::Destroy(hovers.GetObject());
    }
    app.Frames();
    EXPECT_EQ(Dragon(), nullptr);
}

TEST_F(SummonedDeaths, TheFireDragonGrowsBreathesFromEveryAnchorAtItsAttackPointThenTheBodyDissolvesAndTheDeathEnds) {
    SetUpWith("Characters/Dragon/FireDragonDeath");
    auto& fire = dynamic_cast<BaseDragonDeathState&>(*death);
    Kill();
    ASSERT_NE(Dragon(), nullptr);
    const Engine::Ref<DragonView> dragon = Dragon();
    EXPECT_LT(dragon->GetTransform().GetLocalScale().x, 0.5F) << "it grows out of its smoke";
    AddSecondAnchor();
    // Starts at a value the flames cannot plausibly reach, so a listener that never ran is not
    // mistaken for one that saw no flames.
    std::size_t flamesAtItsCall = 99;
    dragon->onAttackPointReached.AddListener([&] { flamesAtItsCall = fire.flames.size(); });
    RunToAttackPoint();
    EXPECT_EQ(flamesAtItsCall, 0U) << "the template's own calls come before the breath";
    EXPECT_NEAR(dragon->GetTransform().GetLocalScale().x, 1.0F, 1e-3F);
    EXPECT_EQ(fire.flames.size(), 2U);
    EXPECT_EQ(FlamesOn(*dragon), 2U) << "one flame on each anchor";
    // Taken at the attack point, before the flames move the body, and pointing from the mouth to
    // the middle of the spine.
    const Vector3 away = MiddleSpinePosition(*imp) - dragon->AttackAnchors().front()->GetPosition();
    app.Frames(2);
    // The dot product with a unit vector is the speed along it, so sideways motion or falling does
    // not count as being thrown.
    EXPECT_GT(glm::dot(spine().GetVelocity(), Engine::Normalize(away)), 1.0F) << "the flames throw the body";
    EXPECT_GT(Dissolved(), 0.0F);
    app.RunFor(dragon->disappearDuration + fire.dragonScaleDownDuration + 0.1);
    EXPECT_FALSE(dragon) << "shrunk into smoke and gone";
    for (const Engine::Spawned<DespawnParticles>& flame : fire.flames) {
        // The flames ride on the dragon's anchors, so they have to be handed back before the
        // dragon is destroyed.
        EXPECT_FALSE(flame.IsOut()) << "its flames went back to the pool first";
    }
    EXPECT_EQ(Current(), "WeaponDeathState");
    // The controller's value is used here as the dissolve's length in seconds, with the death's
    // own delay added.
    app.RunFor(view().DissolveController->normalizedSpeed + fire.deathDelay);
    EXPECT_EQ(Dissolved(), 1.0F);
    EXPECT_EQ(Current(), "Default") << "the fire death completes a moment after the dissolve";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(SummonedDeaths, ThePoisonDragonSpitsOnceFromItsFirstAnchorAndTheDeathEndsAfterTheDissolve) {
    SetUpWith("Characters/Dragon/PoisonDragonDeath");
    Kill();
    const Engine::Ref<DragonView> dragon = Dragon();
    ASSERT_TRUE(dragon);
    EXPECT_GE(dragon->GetTransform().GetPosition().y, MiddleSpinePosition(*imp).y) << "it hovers over the enemy";
    AddSecondAnchor();
    RunToAttackPoint();
    EXPECT_EQ(dragon->AttackAnchors().front()->GetObject().GetComponentsInChildren<DespawnParticles>().size(), 1U);
    EXPECT_EQ(FlamesOn(*dragon), 1U) << "the first anchor only";
    app.Frames(2);
    EXPECT_FALSE(imp->ragdoll->IsOn());
    // The extra 0.4 s leaves room for the state to complete and the machine to return to its
    // default.
    app.RunFor(view().DissolveController->normalizedSpeed + 0.4);
    EXPECT_EQ(Dissolved(), 1.0F);
    EXPECT_EQ(Current(), "Default");
    EXPECT_FALSE(dragon);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(SummonedDeaths, TheIceDragonFindsTheEnemyFrozenStiffAndShattersItAtItsAttackPoint) {
    SetUpWith("Characters/Dragon/IceDragonDeath");
    const auto& ice = dynamic_cast<const IceDragonDeathState&>(*death);
    Kill();
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), ice.frozenMaterial);
    app.Frames(10);
    EXPECT_LT(imp->movement->GetMovesSpeedMultiplier(), 1.0F) << "it comes to a stop";
    EXPECT_TRUE(imp->GetObject().IsActiveSelf());
    RunToAttackPoint();
    EXPECT_TRUE(Broken());
    EXPECT_FALSE(imp->GetObject().IsActiveSelf()) << "every part broke, so the body is switched off";
    // The state is asked directly, because the machine is switched off along with the broken body
    // and no longer moves on to its default.
    EXPECT_TRUE(death->IsCompleted()) << "the ice death completes as the body breaks";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(SummonedDeaths, TheMetalDragonBreathesEarlyOnTheMetalBodyBreaksItAtItsAttackPointAndTheEnemyStaysInIt) {
    SetUpWith("Characters/Dragon/MetalDragonDeath");
    auto& metal = dynamic_cast<MetalDragonDeathState&>(*death);
    Kill();
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), metal.metalMaterial);
    const Engine::Ref<DragonView> dragon = Dragon();
    ASSERT_TRUE(dragon);
    AddSecondAnchor();
    bool breathBeforeBreak = false;
    // Both conditions are read inside the event, because once the run returns the body is already
    // broken and the order could not be told.
    dragon->onAttackPointReached.AddListener([&] { breathBeforeBreak = FlamesOn(*dragon) == 2U && !Broken(); });
    RunToAttackPoint();
    EXPECT_TRUE(breathBeforeBreak) << "two flames before the attack point, the break at it";
    EXPECT_TRUE(Broken());
    app.RunFor(2.0);
    EXPECT_EQ(Current(), "WeaponDeathState");
    // Two seconds after the break the state is still current and unfinished; only the explicit
    // exit below completes it.
    EXPECT_FALSE(death->IsCompleted());
    EXPECT_FALSE(dragon);
    (void)metal.Exit();
    EXPECT_TRUE(death->IsCompleted()) << "leaving it is what completes it";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

struct Vanishing {
    const char* key;
    /// Seconds after the kill at which the enemy goes: before or after the actor's blow.
    double removedAt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. A row then prints as "Characters/Shark/WaterSharkDeath at 0.3" instead of raw bytes.
void PrintTo(const Vanishing& row, std::ostream* out) {
    *out << row.key << " at " << row.removedAt;
}

class EnemyGoneMidway : public SummonedDeaths, public ::testing::WithParamInterface<Vanishing> {};

// The state lies outside its enemy and is entered directly, so that nothing ends its sequence with the enemy: it
// resumes after its wait with the enemy gone.
TEST_P(EnemyGoneMidway, TheSequenceEndsQuietlyAndItsSummonedActorIsStillRemoved) {
    imp = &Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 0.0F});
    app.Frames();
    // Instantiated without a parent, so destroying the imp does not take the state with it.
    death = &Engine::Resources::LoadTemplate<Effects::DeadState>(GetParam().key).Instantiate();
    death->Initialize(*imp);
    death->GetObject().SetActive(true);
    // The task is kept so that it can be asked at the end whether the sequence faulted.
    const Engine::Task<> entered = death->Enter();
    app.RunFor(GetParam().removedAt);
    // Guards the premise: if no actor were out yet, the checks for its removal would pass without
    // proving anything.
    ASSERT_TRUE(Shark() != nullptr || Dragon() != nullptr);
    const Engine::Ref<Effects::DeadState> state = death;
    Engine::Destroy(imp->GetObject());
    app.RunFor(3.0);
    EXPECT_TRUE(state) << "the death outlives its enemy";
    EXPECT_FALSE(entered.IsFaulted());
    EXPECT_EQ(Shark(), nullptr);
    EXPECT_EQ(Dragon(), nullptr);
    // The message is built only when the check fails, so the first error is read only from a list
    // that has one.
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty()) << log.GetTexts(Engine::Log::Level::Error).front();
}

// The shark's rows lie on either side of the 0.82 s listed for its death in the effect stories.
// The ice dragon has a single row, at 0.2 s, ahead of the 0.53 s listed for its break.
INSTANTIATE_TEST_SUITE_P(EachSummoningDeath, EnemyGoneMidway,
                         ::testing::Values(Vanishing{"Characters/Shark/WaterSharkDeath", 0.3},
                                           Vanishing{"Characters/Shark/WaterSharkDeath", 1.0},
                                           Vanishing{"Characters/Dragon/FireDragonDeath", 0.2},
                                           Vanishing{"Characters/Dragon/FireDragonDeath", 0.9},
                                           Vanishing{"Characters/Dragon/PoisonDragonDeath", 0.2},
                                           Vanishing{"Characters/Dragon/PoisonDragonDeath", 0.9},
                                           Vanishing{"Characters/Dragon/IceDragonDeath", 0.2},
                                           Vanishing{"Characters/Dragon/MetalDragonDeath", 0.05},
                                           Vanishing{"Characters/Dragon/MetalDragonDeath", 0.3}));

}  // namespace
}  // namespace Kestrova::Vortane::Game
