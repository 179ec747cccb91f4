/*
 * Kills a baked imp and follows its dissolve death from the blow to the vanished body. A lethal
 * blow goes by raycast to the attack receiver, the effects machine enters the death on its next
 * frame, and the death then changes the materials, adds particles, pushes the ragdoll and, after a
 * delay, dissolves the body. The fixture reads each of these stages back through small accessors.
 * Tests change the fields of the death before they strike, because it starts on the frame after
 * the blow. The last test covers the calculation of the push by itself.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/render_assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "framework/tools/extensions.h"
#include "game/common/common_types.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/enemy_fixture.h"
#include "game/enemies/character/enemy_types.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/deaths/deaths_types.h"
#include "game/enemies/deaths/dissolve_death_state.h"
#include "game/enemies/deaths/lethal_hit_push.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "game/enemies/effects/effects_types.h"
#include "support/log_capture.h"
#include "support/test_world.h"
#include "toolkit/animation/animation_types.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/states/state_types.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;
using Kind = Toolkit::AttackModifierType;

/// The baked imp enemy with its effects, standing in a world with real physics, animation and tweens.
class DyingImp : public Testing::EnemyWorld {
protected:
    DyingImp() {
        imp = &Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 0.0F});
        app.Frames();
        death = FindDeath("DissolveDeath");
    }

    // Null is returned both when the imp has no effect with this name and when the effect with
    // this name is of another class.
    DissolveDeathState* FindDeath(const std::string& id) const {
        for (const Engine::Ref<EntityEffectsState>& state : imp->effectsStarter->GetAvailableEffects()) {
            if (state->GetStateId() == id) {
                return dynamic_cast<DissolveDeathState*>(state.Get());
            }
        }
        return nullptr;
    }

    /// A blow at the imp's chest from `from`, toward its middle, delivered to what the ray struck.
    void Strike(Vector3 from, int damage, std::vector<Kind> kinds = {Kind::Base}) {
        // The aim follows the imp's present position, so the caller chooses only the side from
        // which the blow comes.
        const Vector3 chest = imp->GetTransform().GetPosition() + Vector3(0.0F, 0.95F, 0.0F);
        const auto hit = physics.Raycast(from, glm::normalize(chest - from));
        // The ASSERT macros return from the function they stand in, so this helper must return
        // void, and a failure here ends the helper and not the test that called it.
        ASSERT_TRUE(hit.has_value()) << "the ray missed the imp";
        auto* receiver = hit->collider->GetObject().GetComponentInParent<Toolkit::AttackReceiver>();
        ASSERT_NE(receiver, nullptr);
        Toolkit::AttackSetup setup;
        setup.initialDamage = damage;
        setup.initialAttackModifiers = std::move(kinds);
        receiver->TryReceiveAttack(setup.CreateAttack(hit->point, -hit->normal));
    }

    std::string Current() const {
        // The machine may have no active state, and the word none keeps the comparisons in the
        // tests readable in that case.
        const EntityEffectsState* current = imp->effectsStarter->effectsMachine->CurrentActiveState();
        return current != nullptr ? current->GetStateId() : "none";
    }
    EnemyEffectsView& view() const { return *imp->effectsView; }
    Toolkit::MaterialParameterController& dissolve() const { return *view().DissolveController; }
    /// The dissolve of each of the body's slots, and whether the slot's look can dissolve at all.
    std::vector<std::pair<float, bool>> Dissolved() const {
        // A slot whose property was never set counts as 0, which means not dissolved at all. The
        // flag beside it shows whether the slot's material would react to the value.
        std::vector<std::pair<float, bool>> slots;
        const Engine::Renderer& body = *imp->render;
        for (int slot = 0; slot < static_cast<int>(body.GetMaterials().size()); ++slot) {
            slots.emplace_back(
                body.GetPropertyBlock(slot).FindFloat("dissolve").value_or(0.0F),
                body.GetMaterials()[static_cast<std::size_t>(slot)]->look == Engine::ShaderLook::Dissolve);
        }
        return slots;
    }
    // The middle of the spine stands for the whole body when the tests measure how it flies and
    // where it lies.
    Engine::Rigidbody& spine() const { return *imp->ragdoll->GetBody(Toolkit::RagdollBones::MiddleSpine); }

    Engine::Testing::LogCapture log;
    EnemyCharacterView* imp = nullptr;
    DissolveDeathState* death = nullptr;
};

TEST_F(DyingImp, ALethalHitFromTheLeftThrowsTheBodyRightFromTheHitPointAndItDissolvesLeavingNothing) {
    ASSERT_NE(death, nullptr);
    ASSERT_TRUE(death->applyRagdoll && death->useDissolve) << "the imp's death pushes and dissolves";
    // The imp has 100 health, so the first 60 leave 40 and the second 60 kill.
    Strike({-4.0F, 0.95F, 0.0F}, 60);
    app.Frames();
    EXPECT_EQ(Current(), "Default") << "a blow that does not kill starts no death";
    Strike({-4.0F, 0.95F, 0.0F}, 60);
    EXPECT_EQ(Current(), "Default") << "the death starts at the machine's next frame";
    app.Frames();
    EXPECT_EQ(Current(), "DissolveDeath");
    EXPECT_FALSE(death->IsCompleted());
    EXPECT_EQ(imp->render->GetMaterials()[2],
              Engine::Resources::Load<Engine::Material>("Characters/Enemies/Faces/FaceDead"))
        << "the dead face";
    EXPECT_EQ(view().GetSpawnedParticles().size(), 1U);
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), death->targetMainMaterial);
    EXPECT_FALSE(imp->ragdoll->IsOn()) << "the body went physical at once";
    // The position is taken as the push begins, so the distance checked below is what the throw
    // alone has covered.
    const Vector3 start = spine().GetTransform().GetPosition();
    app.Frames(3);
    // The blow came from x = -4 and travelled toward positive x, so a positive speed means that
    // the body flies away from it.
    EXPECT_GT(spine().GetVelocity().x, 0.5F) << "thrown to the right, away from the blow";
    EXPECT_GE(spine().GetVelocity().y, 0.0F);
    using Slots = std::vector<std::pair<float, bool>>;
    EXPECT_EQ(Dissolved(), (Slots{{0.0F, true}, {0.0F, true}, {0.0F, true}})) << "the dissolve waits for the delay";

    app.RunFor(0.5);
    EXPECT_GT(spine().GetTransform().GetPosition().x - start.x, 0.3F) << "and the body flies as it was thrown";
    EXPECT_FALSE(imp->ragdoll->GetAnimator()->IsEnabled()) << "no clip takes the body back";
    // Half a second of the delay has already passed, so this runs out the rest of it and then half
    // of the dissolve. It relies on a delay of at least half a second.
    app.RunFor(death->ragdollDelay - 0.5 + dissolve().normalizedSpeed / 2.0);
    const float halfway = Dissolved()[0].first;
    EXPECT_GT(halfway, 0.3F) << "the body dissolves over the controller's time, from the material's own value";
    EXPECT_LT(halfway, 0.7F);
    // The second half of the dissolve follows, with 0.2 seconds to spare for the last frame and
    // the clean-up of the particles.
    app.RunFor(dissolve().normalizedSpeed / 2.0 + 0.2);
    EXPECT_EQ(Dissolved(), (Slots{{1.0F, true}, {1.0F, true}, {1.0F, true}})) << "body, horns and face all gone";
    EXPECT_TRUE(view().GetSpawnedParticles().empty()) << "the particles go once the body has dissolved";
    const Vector3 lying = spine().GetTransform().GetPosition();
    // The ray starts 3 above the spine and is 2.9 long, so it ends 0.1 short of the spine's
    // centre. It would meet a collider left on top of the body but nothing that lies beneath it.
    EXPECT_FALSE(physics.Raycast(lying + Vector3(0.0F, 3.0F, 0.0F), {0.0F, -1.0F, 0.0F}, 2.9F).has_value())
        << "nothing of the dissolved body stops a shot";
    EXPECT_EQ(view().BodyParticlesPlaceholder->GetObject().GetChildCount(), 0);
    EXPECT_EQ(Current(), "DissolveDeath") << "the enemy stays in its death";
    EXPECT_FALSE(death->IsCompleted());
    Toolkit::InitialAttack late;
    late.damage = 60;
    late.types = {Kind::Base};
    // The blow is handed to the target directly, since a ray would find no collider to strike any
    // more. It must not restart or replace the death.
    imp->GetCharacterAffectTarget()->InitialAffectWith(late);
    app.Frames(3);
    EXPECT_EQ(Current(), "DissolveDeath");
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DyingImp, WithoutRagdollOrDissolveTheBodyStandsWithItsParticlesAndMaterials) {
    death->applyRagdoll = false;
    death->useDissolve = false;
    // A blow of 100 uses up the whole health at once, so the death starts on the next frame.
    Strike({0.0F, 0.95F, 4.0F}, 100);
    app.Frames();
    // Two seconds give a push or a dissolve time to show itself if the switched-off fields were
    // ignored.
    app.RunFor(2.0);
    EXPECT_TRUE(imp->ragdoll->IsOn()) << "no push";
    EXPECT_EQ(view().GetSpawnedParticles().size(), 1U);
    EXPECT_EQ(view().MaterialsController->GetActiveMaterial(), death->targetMainMaterial);
    EXPECT_EQ(Dissolved()[0].first, 0.0F);
}

TEST_F(DyingImp, TheDeathPlaysItsClipBeforeThePushAndEndsQuietlyWhenTheEnemyGoesMidway) {
    death->useAnimations = true;
    death->targetAnimatorStateNames = {"Death"};
    Strike({-4.0F, 0.95F, 0.0F}, 100);
    app.Frames(2);
    Engine::Animator& animator = *imp->ragdoll->GetAnimator();
    EXPECT_EQ(animator.GetCurrentStateName(), "Death");
    EXPECT_TRUE(imp->ragdoll->IsOn()) << "the clip plays before the push";
    // The wait is taken from the clip that is playing, so the test holds if the clip's length
    // changes. The tenth of a second lets the death move on to its push.
    app.RunFor(animator.GetCurrentStateLength() + 0.1);
    EXPECT_FALSE(imp->ragdoll->IsOn());

    // The enemy goes while the death still has its delay and dissolve ahead of it, and the run
    // that follows would log an error if they touched the destroyed body.
    Engine::Destroy(imp->GetObject());
    app.RunFor(2.0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(DyingImp, ADeathLeftWithoutItsEnemyOnTheTemplateIsLoggedByNameAndLeavesTheBodyAsItWas) {
    // The reference is cleared after the imp is built, which puts the death in the condition of a
    // template where it was never set.
    death->characterView.Reset();
    Strike({-4.0F, 0.95F, 0.0F}, 100);
    app.Frames(3);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Imp/Effects/DissolveDeath\" has no characterView."));
    EXPECT_TRUE(view().GetSpawnedParticles().empty());
    // The failed death does not keep the machine locked, so other effects can still be entered.
    EXPECT_FALSE(imp->effectsStarter->effectsMachine->IsTransitionLocked());
}

TEST_F(DyingImp, AKillByATickPushesFromTheMiddleOfTheBodyBackwardAndTheDirectionBendsAsFarAsOne) {
    // A turn of 90 degrees makes the imp face positive x, so a push backward must point along
    // negative x. Without the turn, a fixed world direction could pass for the imp's own.
    imp->GetTransform().SetRotation(Engine::Euler({0.0F, 90.0F, 0.0F}));
    imp->characterAffectTarget->SingleAffectWith({100, Kind::Burning});
    const LethalHitPush push = FindLethalHitPush(*imp);
    // A tick carries no hit point, so the middle of the body's bounds takes its place.
    EXPECT_EQ(push.point, Framework::GetBounds(imp->GetObject()).centre);
    EXPECT_NEAR(push.direction.x, -1.0F, 1e-5F);
    EXPECT_EQ(Current(), "Default") << "a tick starts no death";

    const Vector3 back{0.0F, 0.0F, -1.0F};
    const Vector3 up{0.0F, 1.0F, 0.0F};
    EXPECT_EQ(BendPushDirection(back, up, 1.0F), up);
    // The amount is held between 0 and 1: 2 gives the same as 1, which is fully up, and -1 gives
    // the same as 0, which is the unbent direction.
    EXPECT_EQ(BendPushDirection(back, up, 2.0F), up);
    EXPECT_EQ(BendPushDirection(back, up, -1.0F), back);
    // Half of each direction is added: 0.5 of up and 0.5 of back. The result is not brought back
    // to length one, so its length is about 0.71.
    EXPECT_EQ(BendPushDirection(back, up, 0.5F), Vector3(0.0F, 0.5F, -0.5F));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
