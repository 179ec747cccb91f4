/*
 * Puts enemies into a shared world fixture, advances its frames by hand and checks what their
 * view, health, looks, movement and attack selection show afterwards. Most tests spawn the imp
 * template, run at least one frame so that its components are set up, and then act through the
 * view, whose getters lead to the damage handler, effects view, animator and movement. The
 * movement tests and the jetpack test assemble their own objects instead, wiring the components
 * before the object is activated. Some effects are expected within the call itself and others only
 * after further frames, so the place of each frame step is part of what is tested.
 */
#include "game/enemies/character/enemy_character_view.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/enemies/character/baked_mesh_lod.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_attack_selector.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/jetpack_rising.h"
#include "game/enemies/character/standard_enemy_animator.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// A level whose configuration multiplies the enemies' health.
class OneLevel final : public ILevelProvider {
public:
    // An empty multiplier leaves level.Config unset, which gives a level without a configuration.
    // Otherwise the level keeps the address of this object's own config, so the provider must stay
    // where it was built while anything reads the level.
    explicit OneLevel(std::optional<float> multiplier) {
        if (multiplier) {
            config.EnemyHealthMultiplier = *multiplier;
            level.Config = &config;
        }
    }
    int GetCurrentLevelNumber() const override { return level.LevelNumber; }
    const Level& GetCurrentLevel() const override { return level; }
    Level& GetCurrentLevel() override { return level; }
    void MoveToNext() override {}
    void MoveTo(int /*levelNumber*/) override {}
    std::unique_ptr<Level> GetLevelByNumber(int /*levelNumber*/) override { return nullptr; }

    // Declared before level, so it is destroyed after the level that points at it.
    LevelConfig config;
    Level level;
};

using ImpView = Testing::EnemyWorld;

// Walks the status from Disabled through IsWaiting and IsActive to IsDead, then repeats the
// earlier calls to show that IsDead is final: status, target and both event counts stay as they
// were.
TEST_F(ImpView, ItWaitsIsActivatedWithItsTargetAndOnceDeadStaysDeadWhateverItIsAskedAfter) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 0});
    app.Frames();
    EXPECT_EQ(imp.Id(), "Enemy_Imp");
    EXPECT_EQ(imp.Specification, EnemySpecification::Common);
    EXPECT_EQ(imp.Status, EnemyStatus::Disabled);
    int activations = 0;
    std::vector<EnemyCharacterView*> deaths;
    // Both handlers hold references to locals of this test, so the events must not be raised once
    // its body has returned.
    imp.OnActivated.Add(this, [&] { ++activations; });
    imp.OnDied.Add(this, [&](EnemyCharacterView& dead) {
        EXPECT_EQ(dead.Status, EnemyStatus::IsDead) << "the status is dead before anyone hears of the death";
        deaths.push_back(&dead);
    });
    imp.SetWaiting();
    EXPECT_EQ(imp.Status, EnemyStatus::IsWaiting);
    EXPECT_TRUE(imp.IsActive());

    Engine::Object& player = Engine::CreateObject("Player");
    imp.SetActiveTarget(player.GetTransform());
    EXPECT_EQ(imp.Status, EnemyStatus::IsActive);
    EXPECT_EQ(imp.GetTargetViewTransform(), &player.GetTransform());
    EXPECT_EQ(activations, 1);

    // An imp has 100 health unless a level scales it, so one hit of 500 kills. No frame runs
    // before the checks, so the death must be announced within the call.
    imp.GetDamageHandler()->HandleDamage(500);
    EXPECT_EQ(deaths, std::vector<EnemyCharacterView*>{&imp});
    EXPECT_FALSE(imp.IsActive()) << "a dead enemy is no camera target";
    imp.SetWaiting();
    // A second object is needed here: repeating the call with the player would look the same
    // whether it was ignored or obeyed.
    Engine::Object& other = Engine::CreateObject("Other");
    imp.SetActiveTarget(other.GetTransform());
    EXPECT_EQ(imp.Status, EnemyStatus::IsDead);
    EXPECT_EQ(imp.GetTargetViewTransform(), &player.GetTransform());
    EXPECT_EQ(activations, 1) << "a dead enemy is not activated again";
    EXPECT_EQ(deaths.size(), 1U);
}

TEST_F(ImpView, ItsBoundsHoldItsBodyWhereItStandsAndItsFaceIsItsOwn) {
    // Placed away from the origin, so bounds left in the model's own space would be centred near
    // zero and miss both checks.
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {3, 0, 5});
    app.Frames();
    const Engine::Bounds bounds = imp.GetBounds();
    EXPECT_NEAR(bounds.centre.x, 3.0F, 0.3F);
    EXPECT_NEAR(bounds.centre.z, 5.0F, 0.3F);
    EXPECT_GT(bounds.GetMax().y, 1.2F);
    EXPECT_LT(bounds.GetMin().y, 0.2F);
    EXPECT_EQ(&imp.GetViewTarget(), &imp.GetTransform());

    // A null material must leave the first slot filled, which the assertion after it confirms.
    imp.UpdateMaterial(nullptr);
    Engine::Renderer& body = *imp.GetRender();
    const auto before = body.GetMaterial();
    ASSERT_NE(before, nullptr);
    // The body's own second material serves as the level's, so no further asset has to be loaded.
    imp.UpdateMaterial(body.GetMaterials()[1]);
    EXPECT_EQ(body.GetMaterial(), body.GetMaterials()[1]) << "the level's material goes on the first slot";
}

TEST_F(ImpView, TheLevelsMultiplierScalesItsHealthRoundingUpOnlyARealFraction) {
    const struct {
        float multiplier;
        int health;
    } cases[] = {{1.0F, 100}, {1.5F, 150}, {0.5F, 50}, {1.1F, 110}, {1.234F, 124}};
    for (const auto& level : cases) {
        EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 0});
        OneLevel provider(level.multiplier);
        // The provider is in place before the first frame, after which the health is read. It
        // lives for one pass of the loop only, so the imp that refers to it is destroyed before
        // the pass ends.
        imp.GetObject().GetComponent<EnemyHealthConfigModifier>()->LevelProvider.Set(&provider);
        app.Frames();
        EXPECT_EQ(imp.GetDamageHandler()->MaxHealth(), level.health) << level.multiplier;
        EXPECT_EQ(imp.GetDamageHandler()->CurrentHealth(), level.health) << level.multiplier;
        app.world.DestroyImmediate(imp.GetObject());
    }
    EnemyCharacterView& unconfigured = Spawn("Characters/Imp/ImpEnemy", {0, 0, 0});
    OneLevel unknown(std::nullopt);
    unconfigured.GetObject().GetComponent<EnemyHealthConfigModifier>()->LevelProvider.Set(&unknown);
    app.Frames();
    EXPECT_EQ(unconfigured.GetDamageHandler()->MaxHealth(), 100) << "without a level's configuration it stays";
}

TEST_F(ImpView, ItsFaceShowsItsMoodAndALookComesOffWithTheParticlesItSpawned) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 0});
    app.Frames();
    EnemyEffectsView& looks = *imp.GetEffectsView();
    EnemyAffectEmotionView& face = *looks.EmotionView;
    // The face is the material at index 2. It is read anew at each call, so the checks see the
    // slot as the last mood left it.
    const auto faceMaterial = [&] { return imp.GetRender()->GetMaterials()[2]; };
    EXPECT_EQ(faceMaterial(), face.resources->regular) << "the face starts regular";
    face.SetAngry();
    EXPECT_EQ(faceMaterial(), face.resources->afterBeingAttacked);
    face.SetElectrocuted();
    const auto electrocuted = faceMaterial();
    face.SetFreezing();
    EXPECT_EQ(faceMaterial(), electrocuted) << "there is no face of its own for electrocution";
    face.SetDead();
    EXPECT_EQ(faceMaterial(), face.resources->onDeath);
    // Were the two resources one material, the check before this would not show that death has a
    // face of its own.
    EXPECT_NE(face.resources->onDeath, face.resources->regular);

    // Kept as the baseline: the first look must not touch it, and removing the looks must bring it
    // back.
    const auto bodyMaterial = imp.GetRender()->GetMaterial();
    EnemyEffectsSetup burning;
    burning.BodyParticles =
        Engine::Resources::LoadTemplate<Engine::ParticleSystem>("Characters/Enemies/Effects/Smoulder");
    ASSERT_TRUE(burning.BodyParticles);
    looks.ApplyEffectsSetup(burning);
    EXPECT_EQ(imp.GetRender()->GetMaterial(), bodyMaterial) << "a look without materials keeps them";
    ASSERT_EQ(looks.GetSpawnedParticles().size(), 1U);
    Toolkit::ParticlesPlaceholder& anchor = *looks.GetSpawnedParticles()[0].first.Get();
    EXPECT_EQ(&anchor, looks.BodyParticlesPlaceholder.Get());
    // A spawned entry pairs the placeholder with the number of its instance. Both are kept, so
    // that after the removal the placeholder itself can be asked whether the instance is gone.
    const int instance = looks.GetSpawnedParticles()[0].second;
    EXPECT_NE(anchor.GetParticles(instance), nullptr);

    // This look is laid over the first one without removing it and has only a main material, so
    // the removal has to undo a material and particles together.
    EnemyEffectsSetup gilded;
    gilded.MainMaterial = face.resources->onBurning;
    looks.ApplyEffectsSetup(gilded);
    EXPECT_EQ(imp.GetRender()->GetMaterial(), face.resources->onBurning);
    looks.RemoveAllEffects();
    // The second call finds nothing left to undo and must not disturb the restored material.
    looks.RemoveAllEffects();
    EXPECT_TRUE(looks.GetSpawnedParticles().empty());
    EXPECT_EQ(anchor.GetParticles(instance), nullptr);
    EXPECT_EQ(imp.GetRender()->GetMaterial(), bodyMaterial);
}

TEST_F(ImpView, ItSleepsAsABakedCopyBeforeItsPointAndWakesWhenActivated) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 4});
    app.Frames(3);
    auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(imp.GetRender());
    ASSERT_NE(skinned, nullptr);
    BakedMeshLod& lod = *imp.GetObject().GetComponentInChildren<BakedMeshLod>(true);
    auto& copy = *lod.GetObject().GetComponent<Engine::MeshRenderer>();
    Engine::Animator& animator = *imp.GetAnimator()->GetAnimatorComponent();
    EXPECT_TRUE(lod.IsShowingBaked());
    EXPECT_FALSE(skinned->IsEnabled());
    // The two renderers are switched by different flags: the skinned one by being enabled, the
    // copy by forceRenderingOff. Exactly one of them may show at a time.
    EXPECT_FALSE(copy.forceRenderingOff);
    ASSERT_NE(copy.GetSharedMesh(), nullptr);
    // With all three submeshes the copy still has a part for the face material at index 2.
    EXPECT_EQ(copy.GetSharedMesh()->GetSubMeshCount(), 3);
    EXPECT_FALSE(animator.IsEnabled()) << "a sleeping enemy's animator costs nothing";

    Engine::Object& player = Engine::CreateObject("Player");
    player.GetTransform().SetPosition({0, 0, -4});
    imp.SetWaiting();
    // Activation is what wakes the enemy. The renderers and the animator are checked two frames
    // later, not straight after the call.
    imp.SetActiveTarget(player.GetTransform());
    app.Frames(2);
    EXPECT_TRUE(skinned->IsEnabled());
    EXPECT_TRUE(copy.forceRenderingOff);
    EXPECT_TRUE(animator.IsEnabled());
}

TEST_F(ImpView, OnceWokenItsCopyStandsInAfterMoreThanSixtyFramesOutOfViewAndGoesWhenSeen) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 4});
    app.Frames(3);
    auto& skinned = *dynamic_cast<Engine::SkinnedMeshRenderer*>(imp.GetRender());
    BakedMeshLod& lod = *imp.GetObject().GetComponentInChildren<BakedMeshLod>(true);
    auto& copy = *lod.GetObject().GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(lod.IsShowingBaked());
    // Marks a renderer as drawn and closes its frame by hand, so the test decides what is in view
    // without a camera. FinishFrame without the mark makes the renderer count as out of view.
    const auto seen = [](Engine::Renderer& renderer) {
        renderer.MarkSeen();
        renderer.FinishFrame();
    };
    seen(copy);
    copy.FinishFrame();
    EXPECT_TRUE(lod.IsShowingBaked()) << "before it is woken the copy stays, seen or not";

    // From here on visibility matters. The skinned mesh is seen once and then finishes a frame
    // unmarked, which takes it out of view and starts the count.
    lod.Unbake();
    seen(skinned);
    app.Frames();
    skinned.FinishFrame();
    app.Frames(60);
    EXPECT_FALSE(lod.IsShowingBaked()) << "sixty frames out of view are not enough";
    app.Frames();
    EXPECT_TRUE(lod.IsShowingBaked()) << "the 61st is";
    EXPECT_FALSE(copy.forceRenderingOff);

    // No frame runs between this and the check, so the swap must happen while the copy's frame is
    // being finished. A later swap would leave the copy visible for longer.
    seen(copy);
    EXPECT_FALSE(lod.IsShowingBaked()) << "the copy coming into view brings the real mesh back";
    EXPECT_TRUE(copy.forceRenderingOff);
    // The skinned mesh is not marked again, so the count runs from the swap: 60 frames leave the
    // real mesh, and one more brings the copy back.
    app.Frames(60);
    EXPECT_FALSE(lod.IsShowingBaked()) << "its count starts again";
    app.Frames();
    EXPECT_TRUE(lod.IsShowingBaked());
}

TEST_F(ImpView, AScaledModelAnimatesAtItsAuthoredPaceWithoutChangingHowFastItRuns) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 0});
    // A model twice as large takes steps twice as long, so its move animation runs at 1 / 2 = 0.5.
    // The scale is set before the first frame, after which the multiplier is read.
    imp.GetTransform().SetLocalScale(Vector3(2.0F));
    app.Frames();
    EntityMovement& movement = *imp.GetMovement();
    EXPECT_FLOAT_EQ(movement.GetBaseMovesSpeedMultiplier(), 0.5F);
    EXPECT_FLOAT_EQ(imp.GetAnimator()->GetMovesSpeedMultiplier(), 0.5F);
    // Goes to full speed without the eased rise, so a single frame is enough before the speed is
    // compared.
    movement.InstantMove();
    app.Frames();
    EXPECT_FLOAT_EQ(movement.CurrentSpeed(), movement.maxSpeed) << "the animation's share is not the body's";
}

/// A bare movement with its animator, as a template without a binder has it.
class Movement : public Testing::EnemyWorld {
protected:
    Movement() {
        Engine::Object& enemy = Engine::CreateObject("Enemy");
        // The object stays inactive while its components are added and wired, so none of them
        // starts with an empty reference. Activating it must remain the last step before the
        // frame.
        enemy.SetActive(false);
        body = &enemy.AddComponent<Engine::Rigidbody>();
        // Without gravity the height can change only through the movement itself, which the check
        // on the height relies on.
        body->SetUseGravity(false);
        animator = &enemy.AddComponent<StandardEnemyAnimator>();
        movement = &enemy.AddComponent<EntityMovement>();
        movement->animatorObject = enemy.GetTransform();
        movement->targetRigidbody = *body;
        movement->maxSpeed = 2.0F;
        enemy.SetActive(true);
        app.Frames();
    }
    /// Seconds until the task ends.
    double Time(const Engine::Task<>& change) {
        const double start = app.GetClock().GetTime();
        // The limit of 10 seconds turns a change that never ends into a failed expectation instead
        // of an endless wait.
        EXPECT_TRUE(RunUntil([&] { return change.IsCompleted(); }, 10.0));
        return app.GetClock().GetTime() - start;
    }

    // The three components belong to the enemy object in the world; the fixture only points at
    // them.
    Engine::Rigidbody* body = nullptr;
    StandardEnemyAnimator* animator = nullptr;
    EntityMovement* movement = nullptr;
};

// A full rise takes 3 seconds and a full fall 1 second, and a partial change takes its share: from
// 1 to 0.5 is 0.5 x 1 = 0.5 seconds, from 0.5 back to 1 is 0.5 x 3 = 1.5 seconds. The animation
// multiplier follows the same times.
TEST_F(Movement, ChangesTakeTheirShareOfTheFullTimeAndCarryTheBodyAheadOnTheGround) {
    EXPECT_NEAR(Time(movement->ChangeMovementSpeedTo(1.0F)), 3.0, 0.05) << "a full rise, eased in";
    EXPECT_FLOAT_EQ(movement->CurrentNormalizedSpeed(), 1.0F);
    EXPECT_NEAR(Time(movement->ChangeMovementSpeedTo(0.5F)), 0.5, 0.05) << "half a fall of 1 second";
    EXPECT_NEAR(Time(movement->ChangeMovementSpeedTo(1.0F)), 1.5, 0.05);
    EXPECT_NEAR(Time(movement->ChangeMovesSpeedMultiplierTo(0.0F)), 1.0, 0.05);
    EXPECT_FLOAT_EQ(animator->GetMovesSpeedMultiplier(), 0.0F);
    EXPECT_NEAR(Time(movement->ChangeMovesSpeedMultiplierTo(1.0F)), 3.0, 0.05);

    // The yaw of 90 degrees points the body along x and the pitch of 20 leans it. Following the
    // lean would cover only 2 x cos 20 = 1.88 units along x and change the height, so the heading
    // must be flattened and brought back to full length.
    body->GetTransform().SetRotation(Engine::Euler({20, 90, 0}));
    body->GetTransform().SetPosition({0, 1, 0});
    RunSeconds(1.0);
    const Vector3 moved = body->GetTransform().GetPosition();
    EXPECT_NEAR(moved.x, 2.0F, 0.05F) << "at 2 units a second along its heading";
    EXPECT_NEAR(moved.y, 1.0F, 1e-4F) << "the height stays though the body leans";
    EXPECT_NEAR(moved.z, 0.0F, 0.05F);
    EXPECT_FLOAT_EQ(animator->GetNormalizedMovementSpeed(), 1.0F);

    // A new change stops the one under way where it is, and its wait ends.
    const Engine::Task<> slowing = movement->ChangeMovementSpeedTo(0.0F);
    // A few frames let the fall get under way. The rise that replaces it must complete the first
    // task within the call, or whoever awaits that task would be left waiting.
    app.Frames(6);
    const Engine::Task<> rising = movement->ChangeMovementSpeedTo(1.0F);
    EXPECT_TRUE(slowing.IsCompleted());
    EXPECT_FALSE(rising.IsCompleted());
}

TEST_F(Movement, WithoutATopSpeedItStandsAndTellsItsAnimatorSo) {
    // Speed divided by a top speed of zero would be 0 / 0, which is not a number and fails the
    // comparisons. Zero is expected instead.
    movement->maxSpeed = 0.0F;
    movement->InstantMove();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(movement->CurrentNormalizedSpeed(), 0.0F);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 0.0F);
    EXPECT_FLOAT_EQ(animator->GetNormalizedMovementSpeed(), 0.0F);
    EXPECT_EQ(body->GetTransform().GetPosition(), Vector3(0.0F));
    // A share of health this small has to read as exactly zero.
    animator->SetNormalizedHealth(0.0005F);
    EXPECT_FLOAT_EQ(animator->GetNormalizedHealth(), 0.0F);
}

TEST_F(ImpView, AWoundedImpRunsInTheBandOfItsHealth) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 0});
    app.Frames();
    EntityMovement& movement = *imp.GetMovement();
    StandardEnemyAnimator& animator = *imp.GetAnimator();
    // Damage adds up over the steps, so the health goes 90, 60, 45, 25, 5. The shares 0.6 and 0.45
    // fall in band 0.6 with a cap of 0.8, while 0.25 and 0.05 fall in band 0.3 with a cap of 0.6.
    const struct {
        int damage;
        float band;
        float cap;
    } steps[] = {{10, 1.0F, 1.0F}, {30, 0.6F, 0.8F}, {15, 0.6F, 0.8F}, {20, 0.3F, 0.6F}, {20, 0.3F, 0.6F}};
    for (const auto& step : steps) {
        imp.GetDamageHandler()->HandleDamage(step.damage);
        EXPECT_FLOAT_EQ(animator.GetNormalizedHealth(), step.band) << imp.GetDamageHandler()->CurrentHealth();
        EXPECT_FLOAT_EQ(movement.maxSpeedMultiplier, step.cap) << imp.GetDamageHandler()->CurrentHealth();
    }
}

TEST_F(ImpView, AJetpackRisesWhenActivatedByItsHeightTiltedNoMoreThanItsAngle) {
    // The tilt may differ from one rise to the next, so several fresh enemies are tried against
    // the same limits.
    for (int rise = 0; rise < 6; ++rise) {
        Engine::Object& enemy = Engine::CreateObject("Jetpack");
        enemy.GetTransform().SetPosition({2.0F, 0.5F, 3.0F});
        auto& view = enemy.AddComponent<EnemyCharacterView>();
        // Deactivated so that JetpackRising gets its character before it starts.
        enemy.SetActive(false);
        auto& jetpack = enemy.AddComponent<JetpackRising>();
        jetpack.character = view;
        enemy.SetActive(true);
        Engine::Object& player = Engine::CreateObject("Player");
        RunSeconds(0.5);
        EXPECT_EQ(enemy.GetTransform().GetPosition(), Vector3(2.0F, 0.5F, 3.0F)) << "it waits to be activated";
        view.SetActiveTarget(player.GetTransform());
        RunSeconds(1.0);
        const float early = enemy.GetTransform().GetPosition().y - 0.5F;
        // Brings the time since activation to 3.1 seconds, just past the end of the rise.
        RunSeconds(2.1);
        const Vector3 offset = enemy.GetTransform().GetPosition() - Vector3(2.0F, 0.5F, 3.0F);
        EXPECT_NEAR(glm::length(offset), 8.0F, 1e-3F);
        // The height gained over the full length of 8 is the cosine of the tilt from the vertical.
        // The extra 0.01 degree allows for rounding.
        EXPECT_LE(glm::degrees(std::acos(offset.y / 8.0F)), 15.01F);
        // At the largest tilt, half the way is 8 x 0.5 x cos 15 = 3.86 units of height. A steady
        // rise would have covered at most 8 / 3 = 2.67 after one of its three seconds.
        EXPECT_GT(early, 8.0F * 0.5F * std::cos(glm::radians(15.0F)))
            << "it decelerates: more than half is done in a third";
        app.world.DestroyImmediate(enemy);
    }
}

TEST_F(ImpView, AnAttackMadeWhereItStandsNeedsNoRunAndOthersStandOffTheTarget) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0, 0, 6});
    app.Frames();
    auto& selector = *imp.GetObject().GetComponent<EntityAttackSelector>();
    Engine::Object& player = Engine::CreateObject("Player");
    player.GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(selector.GetAttackPointFor({5, 0, 5}), Vector3(5, 0, 5)) << "without a target it stays";
    imp.SetTargetViewTransform(&player.GetTransform());
    // With the target at the origin and the imp at z 6, the point lies on the line between them,
    // short of the target by the attack's distance plus the selector's additional one.
    const Vector3 point = selector.GetAttackPointFor(imp.GetTransform().GetPosition());
    EXPECT_NEAR(point.z, selector.LastSelectedSetup().attackDistance + selector.additionalAttackDistance, 1e-4F);
    EXPECT_NEAR(point.x, 0.0F, 1e-4F);
    // A negative distance marks an attack made on the spot. As the only setup it is sure to be
    // chosen, but the earlier choice stands until SelectNewAttackSetup is called.
    selector.attackSetups = {{.attackType = 1, .attackDistance = -1.0F, .damage = 5}};
    selector.SelectNewAttackSetup();
    EXPECT_EQ(selector.GetAttackPointFor({1, 2, 3}), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
