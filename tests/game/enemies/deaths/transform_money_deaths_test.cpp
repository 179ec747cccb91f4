/*
 * Kills the imp with its transformation, money, plant and laser deaths and checks body, face,
 * materials and spawned objects at chosen moments of simulated time. A test first calls SetUpWith,
 * which spawns the imp, installs the death and measures the standing bounds; then it adjusts the
 * death's fields, calls Kill, and steps the app between checks. Settings changed after Kill would
 * come too late, since the hit has already entered the death and two frames have passed. Timings
 * come mostly from the death, the clip or the dissolve, so checks sit just before and just after
 * the expected moment.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/tools/tools_types.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/deaths/plant_money_laser_death_states.h"
#include "game/enemies/deaths/transforming_death_state.h"
#include "game/enemies/deaths/weapon_death_imp.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "game/player/player_types.h"
#include "support/log_capture.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The imp with one of the shipped weapon deaths, killed by that weapon's hit, with the player's types that the
/// transformations and the money use.
class DeathImp : public Testing::WeaponDeathImp {
protected:
    // Registers the types before the test body runs, so they are known by the time SetUpWith loads
    // a template.
    DeathImp() {
        AddPlayerTypes(types);
        Framework::AddToolsTypes(types);
    }

    /// The weapon's kill; some of these deaths hand the machine back at once.
    void Kill() { KillByWeapon(); }
    /// Whether the death's sequence is still running: the machine holds every switch until it ends.
    bool Running() const { return imp->effectsStarter->effectsMachine->IsTransitionLocked(); }
    // Slot 2 is the one compared with the entries of Faces(), so the body needs at least three
    // material slots.
    std::shared_ptr<const Engine::Material> Face() const { return imp->render->GetMaterials()[2]; }
    // The expected faces are read from the imp's own emotion view, so a change of its resources
    // does not break the comparisons.
    const AttackAffectEmotionsResources& Faces() const { return *view().EmotionView->resources; }
    // Gives an empty string when nothing was logged, so one call serves both as the condition and
    // as the message that explains a failure.
    std::string FirstError() const {
        const auto errors = log.GetTexts(Engine::Log::Level::Error);
        return errors.empty() ? std::string() : errors.front();
    }
};

// Takes whichever model the world holds, so the answer is unambiguous only while a single one
// exists. It is null when there is none, which the test without models relies on.
MagicallyTransformedModel* Model() {
    return Engine::World::Current().FindComponent<MagicallyTransformedModel>();
}

class TransformingDeath : public DeathImp {};

// The pauses add up to scalingDuration + 1.6 s with the death still running and scalingDuration +
// 1.8 s with it over, which pins the end of the hop to a window of 0.2 s.
TEST_F(TransformingDeath, TheEnemyBecomesAModelAtItsFeetThatGrowsToItsHeightAndHopsStraightUp) {
    auto& death = SetUpWith<TransformingDeathState>("Characters/Transformation/TransformingDeath");
    // No deflection and an empty angle range take the tilt out of the hop, so the sideways
    // velocity can be compared with zero.
    death.forceDeflection = 0.0F;
    death.forceAngleRange = {0.0F, 0.0F};
    death.scalingEase = Engine::Ease::Linear;
    // Read before the kill, because afterwards the imp's parent is the model.
    Engine::Transform* home = imp->GetTransform().GetParent();
    Kill();
    MagicallyTransformedModel* model = Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(imp->GetTransform().GetParent(), &model->GetTransform()) << "the enemy goes under its model";
    EXPECT_EQ(model->GetTransform().GetParent(), home);
    EXPECT_FALSE(imp->GetObject().IsActiveSelf());
    // The bounds date from before the death, and extents are half sizes: a centre at height 0.9
    // with an extent of 0.9 puts the feet at 0. Only x and z are compared, as the hop is already
    // changing the height.
    const Vector3 feet = bounds.centre - Vector3(0.0F, bounds.extents.y, 0.0F);
    EXPECT_NEAR(model->GetTransform().GetPosition().x, feet.x, 1e-3F);
    EXPECT_NEAR(model->GetTransform().GetPosition().z, feet.z, 1e-3F);
    EXPECT_LT(model->GetTransform().GetLocalScale().x, 0.5F) << "it starts small";
    const Engine::Rigidbody& body = *model->GetObject().GetComponent<Engine::Rigidbody>();
    EXPECT_NEAR(body.GetVelocity().x, 0.0F, 1e-3F) << "no tilt: straight up";
    EXPECT_NEAR(body.GetVelocity().z, 0.0F, 1e-3F);
    // Gravity has had a moment to slow the body since the launch, so the speed is held to a band:
    // a forceAmount of 5 accepts anything from 4 to 5.
    EXPECT_GT(body.GetVelocity().y, 0.8F * death.forceAmount);
    EXPECT_LE(body.GetVelocity().y, death.forceAmount + 1e-3F);

    // The extra 0.05 s carries the clock past the last frame of the growth, so the final size is
    // measured and not the one before it.
    app.RunFor(death.scalingDuration + 0.05);
    EXPECT_NEAR(model->GetBounds().GetSize().y, bounds.GetSize().y * death.scaleMultiplier, 0.02F);
    EXPECT_TRUE(Running()) << "the hop's two seconds";
    app.RunFor(1.55);
    EXPECT_TRUE(Running());
    app.RunFor(0.2);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Current(), "WeaponDeathState") << "the enemy stays in its death";
    EXPECT_EQ(Model(), model) << "and the model stays with the enemy under it";
    EXPECT_TRUE(FirstError().empty()) << FirstError();
}

// One row of the size table. The pivot is a fraction of the enemy's box on each axis, counted from
// its minimum corner. The multiplier applies to the enemy's height when dependingEnemySize is set;
// otherwise it is the local scale expected of the model.
struct Sizing {
    const char* name;
    Vector3 pivot;
    bool dependingEnemySize;
    float scaleMultiplier;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const Sizing& row, std::ostream* out) {
    *out << row.name;
}

class TransformingSizes : public TransformingDeath, public ::testing::WithParamInterface<Sizing> {};

TEST_P(TransformingSizes, TheModelStandsAtThePivotOfTheEnemysBoxAndKeepsItsSizeOrTakesTheEnemys) {
    const Sizing row = GetParam();
    auto& death = SetUpWith<TransformingDeathState>("Characters/Transformation/TransformingDeath");
    const Engine::Template<MagicallyTransformedModel> pumpkin =
        Engine::Resources::LoadTemplate<MagicallyTransformedModel>("Characters/Transformation/Pumpkin");
    // With a single candidate in the list, the model that appears is known.
    death.targetModelsPrefabs = {pumpkin};
    death.spawnPositionPivot = row.pivot;
    death.dependingEnemySize = row.dependingEnemySize;
    death.scaleMultiplier = row.scaleMultiplier;
    // Without the hop the model is not thrown off its spot, so its position can be checked after
    // the kill, and the growth alone decides when the death ends.
    death.applyForceOnTransform = false;
    Kill();
    MagicallyTransformedModel& model = *Model();
    // The product is taken axis by axis. A box from x = -0.4 with a width of 0.8 and a pivot of
    // 0.5 gives x = 0, the middle; a pivot of 0 gives the minimum corner itself.
    const Vector3 expected = bounds.GetMin() + bounds.GetSize() * row.pivot;
    const Vector3 at = model.GetTransform().GetPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-2F);
    EXPECT_NEAR(at.z, expected.z, 1e-2F);
    app.RunFor(death.scalingDuration + 0.05);
    if (row.dependingEnemySize) {
        EXPECT_NEAR(model.GetBounds().GetSize().y, bounds.GetSize().y * row.scaleMultiplier, 0.02F);
    } else {
        EXPECT_NEAR(model.GetTransform().GetLocalScale().y, row.scaleMultiplier, 1e-3F) << "its own size, scaled";
    }
    // Two more frames let the death notice that the growth is over and release the machine.
    app.Frames(2);
    EXPECT_FALSE(Running()) << "without a hop the death ends with the growth";
}

// The rows cover the middle, the minimum corner and the far corner of the box, and both ways of
// sizing. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TransformingSizes,
                         ::testing::Values(Sizing{"FeetAsTallAsTheEnemy", {0.5F, 0.0F, 0.5F}, true, 1.0F},
                                           Sizing{"MinimumCornerHalfAsTall", {0.0F, 0.0F, 0.0F}, true, 0.5F},
                                           Sizing{"OwnSizeTwiceOver", {1.0F, 0.0F, 1.0F}, false, 2.0F}),
                         [](const ::testing::TestParamInfo<Sizing>& info) { return std::string(info.param.name); });

TEST_F(TransformingDeath, UnderAScaledHomeTheModelKeepsItsTemplatesOwnScale) {
    auto& death = SetUpWith<TransformingDeathState>("Characters/Transformation/TransformingDeath");
    const Engine::Template<MagicallyTransformedModel> pumpkin =
        Engine::Resources::LoadTemplate<MagicallyTransformedModel>("Characters/Transformation/Pumpkin");
    death.targetModelsPrefabs = {pumpkin};
    death.dependingEnemySize = false;
    death.scaleMultiplier = 1.0F;
    death.applyForceOnTransform = false;
    Engine::Object& home = Engine::CreateObject("ScaledHome");
    // A home of scale 2 tells the two behaviours apart: a model that kept its world size under it
    // would end at half its template's local scale.
    home.GetTransform().SetLocalScale(Vector3(2.0F));
    // Done before the kill, so that the model finds this home as the enemy's parent and takes it
    // over.
    imp->GetObject().SetParent(&home);
    Kill();
    MagicallyTransformedModel& model = *Model();
    EXPECT_EQ(model.GetTransform().GetParent(), &home.GetTransform());
    app.RunFor(death.scalingDuration + 0.05);
    EXPECT_NEAR(model.GetTransform().GetLocalScale().y, pumpkin->GetTransform().GetLocalScale().y, 1e-3F)
        << "the template's scale, not one shrunk to undo the home's";
}

TEST_F(TransformingDeath, WithoutModelsItSaysSoAndLeavesTheEnemyAsItIs) {
    auto& death = SetUpWith<TransformingDeathState>("Characters/Transformation/TransformingDeath");
    death.targetModelsPrefabs.clear();
    Kill();
    app.Frames(2);
    // The error has to name the empty field. With nothing logged, the search in an empty text also
    // yields npos and the check fails.
    EXPECT_NE(FirstError().find("targetModelsPrefabs"), std::string::npos) << FirstError();
    EXPECT_EQ(Model(), nullptr);
    EXPECT_TRUE(imp->GetObject().IsActiveSelf());
}

// The enemy hangs under the model and not the other way round, so the model's removal has to come
// from the death being cut short.
TEST_F(TransformingDeath, AnEnemyRemovedWhileItsModelGrowsTakesTheModelWithIt) {
    SetUpWith<TransformingDeathState>("Characters/Transformation/TransformingDeath");
    Kill();
    // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle by the
    // time of the last check.
    const Engine::Ref<MagicallyTransformedModel> model = Model();
    ASSERT_TRUE(model);
    app.RunFor(0.1);
    Engine::Destroy(imp->GetObject());
    // Long enough for the growth and the hop to have run out, so anything still waiting on the
    // removed enemy would have shown itself in the log.
    app.RunFor(2.5);
    EXPECT_FALSE(model) << "no model is left behind";
    EXPECT_TRUE(FirstError().empty()) << FirstError();
}

class FallingSafe : public DeathImp {
protected:
    // Null when the world holds no safe.
    static SafeFallObject* Safe() { return Engine::World::Current().FindComponent<SafeFallObject>(); }
};

TEST_F(FallingSafe, ASafeTurnedToTheCameraGrowsOverTheHeadAsItFallsAndKnocksTheBodyDown) {
    // The camera is created before the kill because the safe takes its yaw on appearing. The pitch
    // of 10 degrees differs from the yaw of 30, so the two cannot be mistaken for each other.
    Engine::Object& eye = Engine::CreateObject("Eye");
    eye.AddComponent<Engine::Camera>();
    eye.GetTransform().SetRotation(Engine::Euler({10.0F, 30.0F, 0.0F}));
    auto& death = SetUpWith<MoneyMagicDeathState>("Characters/Money/MoneyMagicDeath");
    Kill();
    SafeFallObject* safe = Safe();
    ASSERT_NE(safe, nullptr);
    const Vector3 at = safe->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, bounds.centre.x, 1e-3F);
    EXPECT_GT(at.y, bounds.GetMax().y) << "over the head";
    EXPECT_NEAR(safe->GetTransform().GetEulerAngles().y, 30.0F, 0.5F) << "its yaw is the camera's";
    EXPECT_LT(safe->GetTransform().GetLocalScale().x, 0.2F) << "it appears small";
    // Upright, its box is as high as the safe itself; per unit of scale:
    const float unitHeight = safe->GetBounds().GetSize().y / safe->GetTransform().GetLocalScale().y;
    EXPECT_TRUE(imp->ragdoll->IsOn()) << "the body stands until the safe lands";

    app.RunFor(death.duration + 0.05);
    // After landing the safe may lie tilted, and its box would no longer give its height, so the
    // height is rebuilt from the scale. A box 0.12 high at scale 0.1 gives 1.2 per unit; at scale
    // 1.5 that makes 1.8.
    EXPECT_NEAR(safe->GetTransform().GetLocalScale().y * unitHeight, bounds.GetSize().y * death.scaleMultiplier, 0.03F);
    EXPECT_TRUE(safe->IsEnemyHitted()) << "it fell on the enemy";
    EXPECT_FALSE(imp->ragdoll->IsOn()) << "which it knocked down";
    EXPECT_FALSE(Running());
    app.RunFor(2.0);
    EXPECT_EQ(Safe(), safe) << "the safe stays where it fell";
    EXPECT_LT(safe->GetTransform().GetPosition().y, 0.5F * bounds.GetSize().y) << "down on the fallen body";
    EXPECT_EQ(Current(), "WeaponDeathState");
    EXPECT_TRUE(FirstError().empty()) << FirstError();
}

TEST_F(FallingSafe, AnEnemyRemovedWhileTheSafeFallsTakesTheSafeWithIt) {
    SetUpWith<MoneyMagicDeathState>("Characters/Money/MoneyMagicDeath");
    Kill();
    const Engine::Ref<SafeFallObject> safe = Safe();
    ASSERT_TRUE(safe);
    // Only the two frames of the kill have passed, so the safe is still in the air when its enemy
    // goes.
    Engine::Destroy(imp->GetObject());
    app.RunFor(1.0);
    EXPECT_FALSE(safe);
    EXPECT_TRUE(FirstError().empty()) << FirstError();
}

class MoneyDeaths : public DeathImp {};

TEST_F(MoneyDeaths, ThePayoutCheersTheEnemyUpUnderARainOfNotesAndItVanishesAtTheEndOfItsDeath) {
    SetUpWith<MoneyHandDeathState>("Characters/Money/MoneyHandDeath");
    Kill();
    EXPECT_EQ(Face(), Faces().regular) << "its own face over the dead one";
    EXPECT_EQ(imp->ragdoll->GetAnimator()->GetCurrentStateName(), "Death");
    // Read after the kill, while the death clip is the current state; before it, this would be the
    // length of some other clip.
    const double clip = imp->ragdoll->GetAnimator()->GetCurrentStateLength();
    // The two pauses check the imp 0.1 s before the end of the clip and 0.05 s after it.
    app.RunFor(clip - 0.1);
    EXPECT_TRUE(imp->GetObject().IsActiveSelf());
    app.RunFor(0.15);
    EXPECT_FALSE(imp->GetObject().IsActiveSelf()) << "gone in a puff";
    EXPECT_EQ(Current(), "WeaponDeathState");
    EXPECT_TRUE(FirstError().empty()) << FirstError();
}

TEST_F(MoneyDeaths, GoldDissolvesTheWalkingBodyWithItsOwnFaceAndTheMachineMovesOn) {
    const auto& death = SetUpWith<MoneySpiderDeathState>("Characters/Money/MoneySpiderDeath");
    // Sets the body walking at full pace, so that slowing down can be seen at all.
    imp->movement->InstantChangeMovesSpeedMultiplierTo(1.0F);
    Kill();
    EXPECT_EQ(Face(), Faces().regular) << "never the dead face";
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), death.dissolve);
    app.RunFor(0.5);
    EXPECT_LT(imp->movement->GetMovesSpeedMultiplier(), 1.0F) << "it slows to a stop";
    // Despite its name, the value is used as the dissolve's length in seconds. With 2 s the checks
    // fall at 0.5, 1.9 and 2.2 s after the kill; it must exceed 0.6 for the second pause to be
    // positive.
    const double dissolve = view().DissolveController->normalizedSpeed;
    app.RunFor(dissolve - 0.6);
    EXPECT_LT(Dissolved(), 1.0F);
    EXPECT_EQ(Current(), "WeaponDeathState");
    app.RunFor(0.3);
    EXPECT_EQ(Dissolved(), 1.0F);
    EXPECT_EQ(imp->movement->GetMovesSpeedMultiplier(), 0.0F);
    EXPECT_EQ(Current(), "Default") << "the death completes with the dissolve";
    EXPECT_TRUE(FirstError().empty()) << FirstError();
}

/// A death that ends by throwing the body over backwards, and when it does so.
struct BackThrow {
    // The template's key, which also serves as the row's name in failure messages.
    const char* key;
    /// Seconds from the kill to the throw.
    double (*when)(const Effects::DeadState& death, const EnemyCharacterView& enemy);
};

void PrintTo(const BackThrow& row, std::ostream* out) {
    *out << row.key;
}

// Gives the length of whatever state is current, so it is meant to be called after the kill, once
// the death clip plays.
double AfterDeathClip(const Effects::DeadState& /*death*/, const EnemyCharacterView& enemy) {
    return enemy.ragdoll->GetAnimator()->GetCurrentStateLength();
}
// Fits only the row of the spider death: for another class the cast to a reference throws
// std::bad_cast.
double AfterCappedClip(const Effects::DeadState& death, const EnemyCharacterView& /*enemy*/) {
    return dynamic_cast<const PlantSpiderDeathState&>(death).animationDelayCapping;
}
double AfterDissolve(const Effects::DeadState& /*death*/, const EnemyCharacterView& enemy) {
    return enemy.effectsView->DissolveController->normalizedSpeed;
}

class BackThrows : public DeathImp, public ::testing::WithParamInterface<BackThrow> {};

TEST_P(BackThrows, TheBodyIsThrownToWorldBackAtItsTimeWhateverItFacesAndStaysInItsDeath) {
    // A yaw of 90 degrees turns the imp to +x, so that world back (-z) differs from its own back
    // (-x) and the throw shows which of them is used.
    auto& death = SetUpWith<Effects::DeadState>(GetParam().key, 90.0F);
    // For the other rows the pointer cast gives null and their shipped settings stay.
    if (auto* spider = dynamic_cast<PlantSpiderDeathState*>(&death)) {
        // Shorter than the death clip, so that the cap decides.
        spider->animationDelayCapping = 0.5F;
    }
    Kill();
    EXPECT_EQ(Face(), Faces().onDeath);
    // Asked for only now, because the clip's length can be read only while the clip is playing.
    // The capped row gives 0.5, so the body must stand at 0.4 s and be down at 0.6 s.
    const double when = GetParam().when(death, *imp);
    ASSERT_GT(when, 0.3);
    app.RunFor(when - 0.1);
    EXPECT_TRUE(imp->ragdoll->IsOn()) << "standing until its time";
    app.RunFor(0.2);
    EXPECT_FALSE(imp->ragdoll->IsOn());
    // A few physics steps turn the push into a velocity that can be measured.
    app.Frames(3);
    EXPECT_LT(spine().GetVelocity().z, -0.5F) << "facing +x, thrown along -z";
    app.RunFor(1.0);
    EXPECT_EQ(Current(), "WeaponDeathState");
    EXPECT_FALSE(death.IsCompleted());
    EXPECT_TRUE(FirstError().empty()) << FirstError();
}

// Each key is paired with the function that knows its timing, since the throw waits for the clip,
// the cap or the dissolve depending on the death.
INSTANTIATE_TEST_SUITE_P(Shipped, BackThrows,
                         ::testing::Values(BackThrow{"Characters/Plant/PlantPoisonDeath", &AfterDeathClip},
                                           BackThrow{"Characters/Plant/PlantSpiderDeath", &AfterCappedClip},
                                           BackThrow{"Characters/Laser/MagicLaserDeath", &AfterDissolve}));

class PlantLooks : public DeathImp {};

TEST_F(PlantLooks, ThePoisonTurnsTheBodySicklyAsItPlaysItsDeath) {
    const auto& poison = SetUpWith<PlantPoisonDeathState>("Characters/Plant/PlantPoisonDeath");
    Kill();
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), poison.poisoned);
    EXPECT_EQ(imp->ragdoll->GetAnimator()->GetCurrentStateName(), "Death");
}

TEST_F(PlantLooks, TheCreepersCoverTheBodyAndComeOffWithTheThrow) {
    const auto& creepers = SetUpWith<PlantSpiderDeathState>("Characters/Plant/PlantSpiderDeath");
    Kill();
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), creepers.effectsSetup.MainMaterial);
    EXPECT_EQ(view().GetSpawnedParticles().size(), 5U) << "head, elbows, body and feet";
    // The throw comes at the cap or at the end of the clip, whichever is earlier, so waiting for
    // the cap is enough in both cases.
    app.RunFor(creepers.animationDelayCapping + 0.1);
    EXPECT_TRUE(view().GetSpawnedParticles().empty());
    // The first slot must show its initial material again, not merely have lost the creepers' one.
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), view().MaterialsController->GetInitialMaterials()[0]);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
