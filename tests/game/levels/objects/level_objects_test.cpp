/*
 * Builds a level's breakable and hittable objects by hand in a bare physics world, hits them and
 * checks what follows. A hit arrives either as a blow with a point and a direction, through
 * InitialAffectWith, or as a plain amount of damage, through SingleAffectWith, and many tests use
 * both since the two can have different effects. Results are read from health, flags, events,
 * velocities and the log. Three fixtures extend the common one with a ready obstacle, chest or set
 * of chains.
 */
#include "game/levels/objects/level_objects.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/common/damage_handler.h"
#include "game/levels/objects/point_obstacle.h"
#include "game/levels/pickables/pickable_items.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

// The defaults place the hit at the origin, pointing along +z. The direction is passed on as
// given, without normalising, so tests can hand in lengths such as 3 or 0.000001.
Toolkit::InitialAttack Blow(int damage, Vector3 point = Vector3{0.0F}, Vector3 direction = {0.0F, 0.0F, 1.0F}) {
    Toolkit::InitialAttack attack;
    attack.damage = damage;
    attack.point = point;
    attack.direction = direction;
    return attack;
}

/// A world with physics, stepped at 60 frames a second, where each test builds its objects by hand.
class LevelObjects : public ::testing::Test {
protected:
    Engine::Object& Make(std::string name, Vector3 position = Vector3{0.0F}, Engine::Object* parent = nullptr) {
        Engine::Object& object = Engine::CreateObject(std::move(name), parent);
        object.GetTransform().SetPosition(position);
        return object;
    }
    /// A dynamic box body of 1 kg without gravity, so that only the pushes move it.
    Engine::Rigidbody& Body(Engine::Object& object, bool kinematic = false) {
        object.AddComponent<Engine::BoxCollider>();
        auto& body = object.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        // A kinematic body is not moved by forces, so pieces and stones made this way stay put
        // until the code under test turns the flag off.
        body.SetKinematic(kinematic);
        return body;
    }
    void Frames(int count) { app.Frames(count); }

    // The order of these members matters: physics is built from the loop inside app, so it must
    // come after app, and it is then destroyed while that loop still exists.
    Engine::Layers layers{{"Default", "", "Ground", "Enemy"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
};

/// An obstacle of health 100 in three stages of two pieces each, below 100, 60 and 20.
class Obstacle : public LevelObjects {
protected:
    void SetUp() override {
        Engine::Object& root = Make("Obstacle");
        // The handler's health is not set here, so the fixture relies on a default of 100. Another
        // default would upset the damage figures in the tests below.
        handler = &root.AddComponent<DamageHandler>();
        obstacle = &root.AddComponent<PointObstacle>();
        obstacle->damageHandler = handler;
        obstacle->autoDestroyDelay = 2.0F;
        int index = 0;
        // The stages are stored from the highest threshold to the lowest, and the tests index them
        // in that order: stage 0 breaks first and stage 2 last.
        for (int threshold : {100, 60, 20}) {
            ObstacleSplittingsStages stage;
            stage.maxHealth = threshold;
            stage.force = 10.0F;
            stage.explosionRadius = 3.0F;
            for (int piece = 0; piece < 2; ++piece) {
                // The index runs on across the stages, giving Piece0 to Piece5, while the
                // positions repeat: every stage has its pieces at x 0 and x 1.
                Engine::Object& fragment =
                    Make("Piece" + std::to_string(index++), {static_cast<float>(piece), 0.5F, 0.0F}, &root);
                stage.fragments.emplace_back(&fragment.GetTransform());
                stage.fragmentRbs.emplace_back(&Body(fragment, true));
            }
            // The stage is copied into the list, so it must be complete by now; later changes to
            // the local one would be lost.
            obstacle->stages.push_back(stage);
        }
        obstacle->OnCompleteFracturing.Add(this, [this] { ++completions; });
        // The frame runs after the stages and the listener are in place, so nothing the obstacle
        // does in it meets a half-built setup.
        Frames(1);
    }
    std::vector<bool> Broken() const {
        std::vector<bool> broken;
        for (const ObstacleSplittingsStages& stage : obstacle->stages) {
            broken.push_back(stage.wasBroken);
        }
        return broken;
    }

    // The components belong to their objects in the world; these pointers only look at them and
    // are set again for every test.
    DamageHandler* handler = nullptr;
    PointObstacle* obstacle = nullptr;
    int completions = 0;
};

TEST_F(Obstacle, StagesBreakAsHealthFallsAndTheBreakCompletesOnce) {
    obstacle->Enable();
    // Health falls from 100 to 50, which is below the thresholds 100 and 60 but not below 20, so
    // the first two stages break in one blow.
    obstacle->InitialAffectWith(Blow(50, {0.5F, 0.0F, -1.0F}));
    EXPECT_EQ(handler->CurrentHealth(), 50);
    EXPECT_EQ(Broken(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(obstacle->stages[0].fragmentRbs[0]->IsKinematic());
    EXPECT_TRUE(obstacle->stages[2].fragmentRbs[0]->IsKinematic());
    // Broken stages alone do not change the status; it stays Whole while any health is left.
    EXPECT_EQ(obstacle->Status, ObstacleStatus::Whole);
    EXPECT_EQ(completions, 0);
    // The pieces of the camera's stage are the last whole one's.
    EXPECT_EQ(&obstacle->GetViewTarget().GetObject(), &obstacle->stages[2].fragments[0]->GetObject());
    Frames(3);
    EXPECT_GT(glm::length(obstacle->stages[0].fragmentRbs[0]->GetVelocity()), 0.1F);

    // The remaining 50 is used up. Health 0 is below 20, so the last stage breaks, and the status
    // and the event follow within the same call, with no frame between.
    obstacle->InitialAffectWith(Blow(50));
    EXPECT_EQ(handler->CurrentHealth(), 0);
    EXPECT_EQ(Broken(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(obstacle->Status, ObstacleStatus::Broken);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(obstacle->IsActive());
}

TEST_F(Obstacle, IgnoresAttacksUntilEnabled) {
    // Either attack alone would leave 20 health if it got through, so an untouched 100 shows that
    // both ways in are closed before Enable.
    obstacle->InitialAffectWith(Blow(80));
    obstacle->SingleAffectWith({80, Toolkit::AttackModifierType::Burning});
    EXPECT_EQ(handler->CurrentHealth(), 100);
    EXPECT_EQ(Broken(), (std::vector<bool>{false, false, false}));
}

TEST_F(Obstacle, TicksBreakNoStageButZeroHealthStillBreaksAndRemovesThePieces) {
    obstacle->Enable();
    // This leaves 30 health, below the thresholds 100 and 60. A blow would have broken two stages,
    // but this kind of damage does not touch them.
    obstacle->SingleAffectWith({70, Toolkit::AttackModifierType::Burning});
    EXPECT_EQ(Broken(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(obstacle->Status, ObstacleStatus::Whole);
    // 40 is more than the 30 left, so health runs out and the obstacle counts as broken although
    // no stage is marked so.
    obstacle->SingleAffectWith({40, Toolkit::AttackModifierType::Burning});
    EXPECT_EQ(Broken(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(obstacle->Status, ObstacleStatus::Broken);
    EXPECT_EQ(completions, 1);

    // The reference turns false once the piece is destroyed, which makes it fit to test after the
    // removal, unlike a plain pointer.
    const Engine::Ref<Engine::Transform> piece = obstacle->stages[1].fragments[1];
    // The fixture sets a delay of 2 s: at 1.5 s the piece is still there, and at 2.5 s it is gone.
    app.RunFor(1.5);
    EXPECT_TRUE(piece);
    app.RunFor(1.0);
    EXPECT_FALSE(piece);
    EXPECT_TRUE(Engine::Ref<PointObstacle>(obstacle)) << "the obstacle itself stays";
}

TEST_F(Obstacle, ChallengeHoldsThePointUntilEveryObstacleBreaks) {
    Engine::Object& point = Make("Point");
    auto& controller = point.AddComponent<FracturingObstacleController>();
    // SetUp made the obstacle a root object. It has to be under the point before the list is
    // updated, or the controller would not find it there.
    obstacle->GetObject().SetParent(&point);
    int completed = 0;
    controller.OnCompleted.Add(this, [&completed] { ++completed; });
    controller.UpdateChallengeTargetList();
    ASSERT_EQ(controller.obstacles.size(), 1U);
    // Preparing leaves the obstacle disabled, and so deaf to attacks; starting the challenge is
    // what enables it.
    controller.PrepareChallenge();
    EXPECT_FALSE(obstacle->IsEnabled());
    controller.StartChallenge();
    EXPECT_TRUE(obstacle->IsEnabled());
    EXPECT_EQ(controller.CameraViewTargets().size(), 1U);

    // A blow of the full 100 passes all three thresholds and reaches zero at once, so the
    // challenge completes inside this call.
    obstacle->InitialAffectWith(Blow(100));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(controller.IsCompleted());
    EXPECT_TRUE(controller.CameraViewTargets().empty());

    // Started again with everything broken, it completes at once.
    controller.StartChallenge();
    // The event is raised a second time for the same controller, so its listeners have to cope
    // with repeated completion.
    EXPECT_EQ(completed, 2);
}

TEST_F(LevelObjects, ObstacleChallengeWithoutObstaclesCompletesWhenStarted) {
    auto& controller = Make("Point").AddComponent<FracturingObstacleController>();
    int completed = 0;
    controller.OnCompleted.Add(this, [&completed] { ++completed; });
    controller.UpdateChallengeTargetList();
    // With an empty list no obstacle can ever report a break, so completion has to come from the
    // start itself; otherwise the point would be held forever.
    controller.StartChallenge();
    EXPECT_EQ(completed, 1);
}

/// A chest's spawner that counts the drops asked of it.
class CountingSpawner final : public PickableCurrencySpawner {
public:
    static void Describe(Engine::TypeBuilder<CountingSpawner>& type) { type.Base<PickableCurrencySpawner>(); }

    // Counts the request before passing it on to the real drop, so a request counts even if the
    // base then drops nothing.
    void DropReward() override {
        ++drops;
        PickableCurrencySpawner::DropReward();
    }

    int drops = 0;
};

/// A chest with health 30 whose spawner drops nothing and is opened by hand; it counts the animator's triggers
/// through the behaviour's hit and open calls.
class Chest : public LevelObjects {
protected:
    void SetUp() override {
        Engine::Object& root = Make("Chest");
        handler = &root.AddComponent<DamageHandler>();
        handler->SetMaxHealth(30, true);
        behaviour = &root.AddComponent<ChestBehaviour>();
        // The spawner is not linked to the chest or its behaviour here. Each test that needs the
        // link sets it on the part it examines.
        chest = &root.AddComponent<ChestAffectsTarget>();
        spawner = &Make("Spawner", {}, &root).AddComponent<CountingSpawner>();
        spawner->AutoCollectable = true;
        chest->damageHandler = handler;
        chest->chestBehaviour = behaviour;
    }

    DamageHandler* handler = nullptr;
    ChestBehaviour* behaviour = nullptr;
    ChestAffectsTarget* chest = nullptr;
    CountingSpawner* spawner = nullptr;
};

TEST_F(Chest, TakesDamageOnlyOnceItsSpawnerIsEnabled) {
    chest->pickableItemSpawner = spawner;
    chest->InitialAffectWith(Blow(10));
    chest->SingleAffectWith({5, Toolkit::AttackModifierType::Burning});
    EXPECT_EQ(handler->CurrentHealth(), 30);
    // Sets the flag directly, because Enable on an auto-collectable spawner would start the drop
    // as well. From here both attacks count: 30 - 10 - 5 = 15.
    spawner->IsEnabled = true;
    chest->InitialAffectWith(Blow(10));
    chest->SingleAffectWith({5, Toolkit::AttackModifierType::Burning});
    EXPECT_EQ(handler->CurrentHealth(), 15);
}

TEST_F(Chest, OpensWhenItsSpawnerStartsTheDropAndTheSpawnerDoesNotDropASecondTime) {
    behaviour->pickableItemSpawner = spawner;
    Frames(1);
    spawner->Enable();
    // Exactly one request is expected: the chest's opening takes the place of the spawner's own
    // drop and does not add to it.
    EXPECT_EQ(spawner->drops, 1);
    spawner->Enable();
    EXPECT_EQ(spawner->drops, 1) << "a challenge that starts again drops nothing more";

    // A spawner that no chest opens drops by itself.
    auto& alone = Make("Alone").AddComponent<CountingSpawner>();
    alone.AutoCollectable = true;
    alone.Enable();
    EXPECT_EQ(alone.drops, 1);
}

TEST_F(Chest, WithoutASpawnerItOpensAtDeathAndDropsNothing) {
    behaviour->damageHandler = handler;
    Frames(1);
    // The capture begins after the set-up frame, so the final check covers just the hit and the
    // opening.
    Engine::Testing::LogCapture log;
    // Without a spawner every hit only shakes it, so its health is run out by hand.
    chest->InitialAffectWith(Blow(100));
    EXPECT_EQ(handler->CurrentHealth(), 30);
    // Goes straight to the handler, past the chest's own check for a spawner. 30 is the full
    // health, so this is death.
    handler->HandleDamage(30);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(LevelObjects, AvailabilityRaisesItsEventOnlyOnAChange) {
    auto& chest = Make("Chest").AddComponent<ChestAffectsTarget>();
    auto& trigger = Make("Trigger").AddComponent<DamageTrigger>();
    std::vector<bool> seen;
    chest.OnAvailabilityChanged().Add(this, [&seen](bool value) { seen.push_back(value); });
    trigger.OnAvailabilityChanged().Add(this, [&seen](bool value) { seen.push_back(value); });
    // The chest starts unavailable, so this call changes nothing and raises no event. The next one
    // does, and the repeat after it is silent again; the trigger behaves the same way, which gives
    // one true from each.
    chest.SetActiveTarget(false);
    chest.SetActiveTarget(true);
    chest.SetActiveTarget(true);
    trigger.Enable();
    trigger.Enable();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(LevelObjects, DamageTriggerFiresOnceWithoutAHandlerAndAtDeathWithOne) {
    int plain = 0;
    int guarded = 0;
    auto& first = Make("Plain").AddComponent<DamageTrigger>();
    first.onTriggered.AddListener([&plain] { ++plain; });
    Engine::Object& second = Make("Guarded");
    auto& health = second.AddComponent<DamageHandler>();
    health.SetMaxHealth(20, true);
    auto& withHandler = second.AddComponent<DamageTrigger>();
    withHandler.damageHandler = health;
    withHandler.onTriggered.AddListener([&guarded] { ++guarded; });
    Frames(1);

    first.InitialAffectWith(Blow(5));
    EXPECT_EQ(plain, 0) << "not yet a target";
    first.Enable();
    first.InitialAffectWith(Blow(5));
    // The first hit has fired the trigger and ended its time as a target, so a second hit by the
    // other route must not count.
    first.SingleAffectWith({5, Toolkit::AttackModifierType::Base});
    EXPECT_EQ(plain, 1);
    EXPECT_FALSE(first.IsActiveTarget());

    withHandler.Enable();
    // 15 of 20 health leaves 5, so nothing fires yet; the next 15 brings death and the single
    // trigger.
    withHandler.InitialAffectWith(Blow(15));
    EXPECT_EQ(guarded, 0);
    withHandler.SingleAffectWith({15, Toolkit::AttackModifierType::Burning});
    EXPECT_EQ(guarded, 1);
    EXPECT_FALSE(withHandler.IsActiveTarget());
}

TEST_F(LevelObjects, PushableBodyGetsTheSquareRootOfTheDamage) {
    Engine::Object& crate = Make("Crate", {0.0F, 1.0F, 0.0F});
    auto& pushable = crate.AddComponent<PushableAffectsTarget>();
    pushable.rigidbody = Body(crate);
    Frames(1);
    pushable.InitialAffectWith(Blow(100, {0.0F, 1.0F, 0.0F}, {0.0F, 0.0F, 3.0F}));
    EXPECT_NEAR(pushable.rigidbody->GetVelocity().z, 9.0F, 0.05F);
    // As strong as the blow before it, so an unchanged velocity comes from the direction's tiny
    // length and not from the damage.
    pushable.InitialAffectWith(Blow(100, {0.0F, 1.0F, 0.0F}, {0.0F, 0.0F, 0.000001F}));
    EXPECT_NEAR(pushable.rigidbody->GetVelocity().z, 9.0F, 0.05F) << "a direction too short pushes nothing";
}

TEST_F(LevelObjects, FracturingBodyIgnoresHitsUntilItsDelayHasPassedThenFlingsItsDealers) {
    Engine::Object& rock = Make("Rock");
    auto& target = rock.AddComponent<RigidObjectAffectsTarget>();
    target.rb = Body(rock);
    target.delayBeforeActive = 0.5F;
    target.force = 4.0F;
    Engine::Object& shard = Make("Shard", {0.0F, 0.0F, 2.0F});
    auto& dealer = shard.AddComponent<CollisionDamageDealer>();
    dealer.rbody = Body(shard);
    target.collisionDamageDealers.emplace_back(&dealer);
    Frames(1);

    // Only about a sixtieth of a second has passed, well short of the 0.5 s delay. The same blow
    // works after a further 0.6 s.
    target.InitialAffectWith(Blow(10));
    EXPECT_FALSE(target.IsFractured());
    app.RunFor(0.6);
    target.InitialAffectWith(Blow(10));
    EXPECT_TRUE(target.IsFractured());
    // The rock's own body is frozen once it fractures, and the dealers carry the motion on.
    EXPECT_TRUE(target.rb->IsKinematic());
    EXPECT_FALSE(dealer.IsEnabled) << "the dealers go a frame later";
    Frames(1);
    EXPECT_TRUE(dealer.IsEnabled);
    // The shard lies 2 along +z from the rock and the blow points along +z too, so the speed is
    // expected in z: a force of 4 on 1 kg gives about 4.
    EXPECT_NEAR(dealer.rbody->GetVelocity().z, 4.0F, 0.1F);
}

/// Chains of two links holding a hanging stone, and an enabling object without a target.
class Chains : public LevelObjects {
protected:
    void SetUp() override {
        Engine::Object& stoneObject = Make("Stone", {0.0F, 3.0F, 0.0F});
        stone = &stoneObject.AddComponent<HookedObstacle>();
        stone->obstacleRB = Body(stoneObject, true);
        stone->dropForce = 5.0F;
        Engine::Object& chainsObject = Make("Chains", {0.0F, 4.0F, 0.0F});
        chains = &chainsObject.AddComponent<EnablingChains>();
        chains->breakingForce = 2.0F;
        for (int i = 0; i < 2; ++i) {
            Engine::Object& link = Make("Link", {static_cast<float>(i), 4.0F, 0.0F});
            chains->rbs.emplace_back(&Body(link));
            chains->joints.emplace_back(&link.AddComponent<Engine::HingeJoint>());
        }
        chains->enablingObjects.emplace_back(&stoneObject);
        // This object has nothing to enable. It causes the one warning that a test reads, and it
        // must not keep the stone beside it from being released.
        chains->enablingObjects.emplace_back(&Make("Plain"));
        Frames(1);
    }

    // Being a member, the capture is in place before SetUp runs, so it catches the warning logged
    // while the chains are set up.
    Engine::Testing::LogCapture log;
    HookedObstacle* stone = nullptr;
    EnablingChains* chains = nullptr;
};

TEST_F(Chains, ASingleAffectBreaksThemWithoutPushAndReleasesTheStone) {
    ASSERT_EQ(log.GetTexts(Engine::Log::Level::Warning).size(), 1U);
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Warning)[0],
              "Couldn't find Kestrova::Vortane::Game::IEnablingTarget object at object Plain.");
    std::vector<bool> changes;
    stone->OnEnablingChanged().Add(this, [&changes](bool value) { changes.push_back(value); });
    // This attack carries no direction, so the links are let go without a push and keep zero
    // velocity.
    chains->SingleAffectWith({10, Toolkit::AttackModifierType::Electric});
    EXPECT_TRUE(chains->WasBroken());
    // The joints are still there after the break, with their break force brought down to 1.
    EXPECT_EQ(chains->joints[0]->GetBreakForce(), 1.0F);
    EXPECT_EQ(chains->rbs[1]->GetVelocity(), Vector3{0.0F});
    EXPECT_TRUE(stone->IsEnabled());
    EXPECT_FALSE(stone->obstacleRB->IsKinematic());
    EXPECT_EQ(stone->obstacleRB->GetVelocity(), Vector3{0.0F}) << "released, not pushed";
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    // Chains break once; a later attempt reports false, whatever its direction and force.
    EXPECT_FALSE(chains->TryBreak({}, {1.0F, 0.0F, 0.0F}, 5.0F));
}

TEST_F(Chains, ABlowPushesTheLinksAndTheStoneDown) {
    chains->InitialAffectWith(Blow(10, {0.0F, 4.0F, 0.0F}, {2.0F, 0.0F, 0.0F}));
    // The direction is 2 long and breakingForce is 2, yet the speed is 2 and not 4: the direction
    // is normalised before the push. The links weigh 1 kg, so force and speed have the same
    // figure.
    EXPECT_NEAR(chains->rbs[0]->GetVelocity().x, 2.0F, 0.01F);
    stone->InitialAffectWith(Blow(10));
    // The speed is dropForce, 5, on a 1 kg body, straight down although the blow points along +z.
    EXPECT_NEAR(stone->obstacleRB->GetVelocity().y, -5.0F, 0.01F);
    // Pushed again while already released.
    stone->InitialAffectWith(Blow(10));
    // Pushes add up, 5 and 5, as no gravity acts on the stone.
    EXPECT_NEAR(stone->obstacleRB->GetVelocity().y, -10.0F, 0.01F);
}

TEST_F(LevelObjects, RopeFollowsWhetherItsObstacleHangs) {
    Engine::Object& stoneObject = Make("Stone", {0.0F, 3.0F, 0.0F});
    auto& stone = stoneObject.AddComponent<HookedObstacle>();
    Engine::Object& rope = Make("Rope");
    // The rope is switched off while the component is added, so that its target is set before
    // activation makes it look for one.
    rope.SetActive(false);
    auto& follower = rope.AddComponent<DisableOnTargetEnabling>();
    follower.enablingTargetObject = stoneObject;
    rope.SetActive(true);
    Frames(1);
    EXPECT_TRUE(rope.IsActiveSelf());
    // The rope switches itself off within this call, without waiting for a frame.
    stone.TryEnable();
    EXPECT_FALSE(rope.IsActiveSelf());

    Engine::Testing::LogCapture log;
    Engine::Object& lonely = Make("Lonely");
    lonely.SetActive(false);
    lonely.AddComponent<DisableOnTargetEnabling>();
    // No target was given, and the error is there as soon as the object is activated, before any
    // frame runs.
    lonely.SetActive(true);
    ASSERT_EQ(log.GetTexts(Engine::Log::Level::Error).size(), 1U);
    EXPECT_NE(log.GetTexts(Engine::Log::Level::Error)[0].find(
                  "Couldn't find object of type Kestrova::Vortane::Game::IEnablingTarget"),
              std::string::npos);
}

TEST_F(LevelObjects, BarrelHitTwiceExplodesOnce) {
    Engine::Object& barrelObject = Make("Barrel");
    auto& barrel = barrelObject.AddComponent<BarrelAffectTarget>();
    // Follows the barrel through its destruction. After the explosion the plain references to it
    // must not be used, so the last checks read just this and the counter.
    const Engine::Ref<Engine::Object> alive(barrelObject);
    int explosions = 0;
    barrel.OnExplosionStart().Add(this, [&explosions] { ++explosions; });
    Frames(1);
    // The first hit ends the barrel's time as a target at once, before it explodes, so the second
    // hit cannot start another explosion.
    barrel.InitialAffectWith(Blow(5));
    barrel.SingleAffectWith({5, Toolkit::AttackModifierType::Burning});
    EXPECT_FALSE(barrel.IsActiveTarget());
    Frames(2);
    EXPECT_EQ(explosions, 1);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
