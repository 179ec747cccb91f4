/*
 * Plays two deaths, one that shoves the ragdoll sideways and one that hangs the body from a
 * summoned bat and tweens it upward. Both wait for the base dead state to finish entering before
 * they touch the body. The bat's Enter starts Lift without waiting for it, so the state is entered
 * while the body is still rising. Completion is tracked apart: StartEffect clears it before the
 * lift, and the end of Lift or Exit sets it.
 */
#include "game/enemies/deaths/druid_death_states.h"

#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/deaths/shared_summon.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

void DruidWindDeathState::Describe(Engine::TypeBuilder<DruidWindDeathState>& type) {
    type.Base<Effects::DeadState>().Field("pushForce", &DruidWindDeathState::pushForce);
}

Task<> DruidWindDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    EnemyCharacterView& enemy = Required(characterView, *this, "characterView");
    const Vector3 right = GetTransform().GetRight();
    // A draw of -1 picks the left and whatever else the draw gives picks the right, so the push
    // direction is a full-length axis and not zero.
    const Vector3 side = Toolkit::ViewRandom().Range(-1, 1) == -1 ? -right : right;
    enemy.ragdoll->Push(enemy.GetBounds().centre, side, pushForce);
}

void BatDruidDeathState::Describe(Engine::TypeBuilder<BatDruidDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("bat", &BatDruidDeathState::bat)
        .Field("riseDuration", &BatDruidDeathState::riseDuration)
        .Field("riseHeight", &BatDruidDeathState::riseHeight)
        .Field("risingEase", &BatDruidDeathState::risingEase)
        .Field("disappearFx", &BatDruidDeathState::disappearFx);
}

Task<> BatDruidDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    StartEffect();
    (void)Lift();
}

Task<> BatDruidDeathState::Exit() {
    co_await Effects::DeadState::Exit();
    CompleteEffect();
}

void BatDruidDeathState::StartEffect() {
    SetCompleted(false);
    if (EnemyEffectsView* view = EffectsView()) {
        view->RemoveAllParticles();
        view->ReturnInitialMaterials();
    }
}

void BatDruidDeathState::CompleteEffect() {
    SetCompleted(true);
}

namespace {

/// The head's key among the ragdoll's bones.
constexpr int headBoneKey = 10;

}  // namespace

Task<> BatDruidDeathState::Lift() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    Toolkit::Ragdoll& ragdoll = *Required(enemy, *this, "characterView").ragdoll;
    Engine::Transform& headBone = *ragdoll.ragdollBones.head;
    // The bat goes with this step: leaving the level mid-lift removes it too.
    SummonedActor<Engine::Transform> summoned(bat, headBone.GetPosition(), Engine::Quaternion(1.0F, 0.0F, 0.0F, 0.0F));
    Engine::Transform& carrier = *summoned.Get();
    Engine::Object& body = enemy->GetObject();
    Engine::Transform* parent = body.GetTransform().GetParent();
    // Held as a reference that can be tested, because the old parent may go away during the lift.
    // It is null for a body that sat at the scene's root, and the body then returns there.
    const Engine::Ref<Engine::Object> formerParent = parent != nullptr ? &parent->GetObject() : nullptr;
    body.SetParent(&carrier.GetObject(), true);
    ragdoll.ToggleOff();
    Engine::Ref<Engine::Rigidbody> head = ragdoll.GetBody(headBoneKey);
    if (head) {
        head->SetKinematic(true);
    }
    // Measured from where the bat starts: at y = 1.5 with the default riseHeight of 3, the lift
    // ends at y = 4.5.
    const Vector3 target = carrier.GetPosition() + Vector3(0.0F, riseHeight, 0.0F);
    // The head hangs from the bat's feet. The bones nest, so the kinematic head would also ride along with the
    // falling spine below it; holding it at the bat's feet at every step keeps the body hanging, not climbing.
    const Engine::Ref<Engine::Transform> held = &headBone;
    const Engine::Ref<Engine::Transform> feet = &carrier;
    co_await Engine::Tween::Move(carrier, target, riseDuration).SetEase(risingEase).OnUpdate([held, feet] {
        if (held && feet) {
            held->SetPosition(feet->GetPosition());
        }
    });
    // The enemy may be destroyed during the tween. The body and ragdoll references point into it,
    // so neither may be used before this test.
    if (!enemy) {
        co_return;
    }
    SpawnPooledEffect(disappearFx, target);
    // The body has to leave the bat before Remove, or it would go away as the bat's child.
    body.SetParent(formerParent.Get(), true);
    if (head) {
        head->SetKinematic(false);
    }
    summoned.Remove();
    CompleteEffect();
}

}  // namespace Kestrova::Vortane::Game
