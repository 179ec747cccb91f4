/*
 * Runs the hand states of held weapons and two small model components. On entry a state awaits the
 * common HandsState entry before it touches the animator or the hands' look. In the two missile
 * states PerformAttack passes the weapon and clip name to AttackWith, which starts the clip and
 * leaves the throw to a callback at the attack point. WebView sets its blend shape when created
 * and may tween it from Start.
 */
#include "game/player/arsenal/base_hand_states.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/tools/extensions.h"
#include "game/common/required.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/weapons/exploding_missile_weapon.h"

namespace Kestrova::Vortane::Game {

void MissileHandsState::AttackWith(const Engine::Ref<ExplodingMissileWeapon>& weapon, const std::string& animationName,
                                   Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    ExplodingMissileWeapon& held = Required(weapon, *this, "weapon");
    if (held.IsOnCooldown()) {
        return;
    }
    // Started before the clip, not at the throw, so a second tap while the clip plays meets the
    // cooldown check above.
    held.StartCooldown();
    // The turn goes on over the next frames; the attack does not wait for it.
    static_cast<void>(GetHandsView().RotateInPointDirection(directionPoint));
    GetHandsAnimator().PlayAttack(animationName);
    AttackAtNextAttackPoint(screenPos, [this, weapon](Engine::Vector3 point) {
        // The weapon may be destroyed between the tap and the attack point, so the reference is
        // resolved again and the throw dropped if it is gone.
        if (ExplodingMissileWeapon* alive = weapon.Get()) {
            static_cast<void>(alive->PerformHandsDirectionAttack(point, GetHandsView()));
        }
    });
}

Engine::Task<> BaseState::Enter() {
    co_await HandsState::Enter();
    GetHandsAnimator().TriggerCastSelection();
}

Engine::Task<> BaseWeaponHandsState::Enter() {
    co_await HandsState::Enter();
    GetHandsAnimator().TriggerCastSelection();
}

Engine::Task<> BaseWeaponHandsState::PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    AttackWith(weapon, animationName, screenPos, directionPoint);
    // The task is complete as soon as the clip has been started; awaiting it does not wait for the
    // throw.
    return Engine::CompletedTask();
}

Engine::Task<> ArmsChangeGunState::Enter() {
    co_await HandsState::Enter();
    HandsEffectsView& effects = GetEffectsView();
    // An empty material list or mesh id means that part of the hands keeps its present look.
    if (!handsMaterials.empty()) {
        effects.GetHandsMaterials().ChangeMaterialsTo(handsMaterials);
    }
    if (!handsMeshId.empty()) {
        effects.GetHandsMeshSwitcher().SelectById(handsMeshId);
    }
    GetHandsAnimator().TriggerCastSelection();
}

Engine::Task<> ArmsChangeGunState::Exit() {
    co_await HandsState::Exit();
    HandsEffectsView& effects = GetEffectsView();
    // Both are put back whether or not Enter replaced them, so Exit needs no memory of which was
    // set.
    effects.GetHandsMaterials().ReturnInitialMaterials();
    effects.GetHandsMeshSwitcher().ReturnInitialMesh();
    RemoveAllParticles();
}

Engine::Task<> ArmsChangeGunState::PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) {
    AttackWith(weapon, animationName, screenPos, directionPoint);
    return Engine::CompletedTask();
}

void WebView::Created() {
    if (Engine::SkinnedMeshRenderer* web = webRenderer.Get()) {
        web->SetBlendShapeWeight(0, initialShapeValue);
    }
}

void WebView::Start() {
    Engine::SkinnedMeshRenderer* web = webRenderer.Get();
    if (!tweenShapeValue || web == nullptr) {
        return;
    }
    // The tween runs over later frames, so its callbacks hold a checked reference instead of the
    // raw pointer.
    const Engine::Ref<Engine::SkinnedMeshRenderer> target(web);
    // Growth begins at the weight read from the renderer: with tweening on and the other defaults
    // kept, it goes from 0 to 1 in half a second.
    Engine::Tween::To<float>([target] { return target ? target->GetBlendShapeWeight(0) : 0.0F; },
                             [target](float weight) {
                                 if (target) {
                                     target->SetBlendShapeWeight(0, weight);
                                 }
                             },
                             targetShapeValue, tweenDuration)
        .SetEase(tweenEase)
        .SetTarget(*web);
}

Engine::Bounds MagicallyTransformedModel::GetBounds() const {
    if (const Engine::Renderer* source = sourceRenderer.Get()) {
        return source->GetBounds();
    }
    return Framework::GetBounds(GetObject());
}

}  // namespace Kestrova::Vortane::Game
