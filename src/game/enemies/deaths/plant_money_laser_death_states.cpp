/*
 * Plays enemy deaths as coroutines. Each copies the enemy reference, sets up looks, particles or a
 * prop, waits for a clip, a fall or a dissolve, and then ends with a push, a hidden body or
 * nothing more. The enemy can vanish during a wait, so later code tests the reference again or
 * relies on the result of PlayDeathAnimation. All but the gold dissolve await DeadState::Enter
 * before they change anything on the enemy.
 */
#include "game/enemies/deaths/plant_money_laser_death_states.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/death_steps.h"
#include "game/enemies/deaths/shared_look.h"
#include "game/enemies/deaths/shared_push.h"
#include "game/enemies/deaths/shared_summon.h"
#include "game/levels/cameras/game_cameras.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

namespace {

/// The cross-fade into the creepers' death clip, in seconds.
constexpr float spiderDeathCrossFade = 0.2F;
/// How far over the rain the money spider's gold cloud hangs.
constexpr float goldCloudAboveRain = 0.05F;

EnemyEffectsView& LooksOf(const Engine::Ref<EnemyCharacterView>& enemy, const Engine::Component& state) {
    return *Required(enemy, state, "characterView").effectsView;
}

}  // namespace

void PlantPoisonDeathState::Describe(Engine::TypeBuilder<PlantPoisonDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("onDeathParticle", &PlantPoisonDeathState::onDeathParticle)
        .Field("poisoned", &PlantPoisonDeathState::poisoned)
        .Field("webMaterial", &PlantPoisonDeathState::webMaterial)
        .Field("targetAnimatorStateNames", &PlantPoisonDeathState::targetAnimatorStateNames);
}

Task<> PlantPoisonDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = LooksOf(enemy, *this);
    // An enemy without a web overlay skips this and still gets the poisoned body. The vines'
    // material goes on before the overlay starts to rise, and the rise is not awaited, so it runs
    // alongside the death clip.
    if (Toolkit::MaterialParameterController* web = SelectedOverlay(view.WebMeshesController)) {
        if (auto* webMaterials = web->GetObject().GetComponent<Toolkit::ModelMaterialsController>()) {
            webMaterials->ChangeMainMaterialsTo(webMaterial);
        }
        (void)web->ChangeToMax();
    }
    view.MaterialsController->ChangeMainMaterialsTo(poisoned);
    SpawnPooledEffect(onDeathParticle, enemy->GetBounds().centre);
    if (!co_await PlayDeathAnimation(enemy, targetAnimatorStateNames)) {
        co_return;
    }
    PushBodyBack(*enemy);
}

void PlantSpiderDeathState::Describe(Engine::TypeBuilder<PlantSpiderDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("despawnParticles", &PlantSpiderDeathState::despawnParticles)
        .Field("effectsSetup", &PlantSpiderDeathState::effectsSetup)
        .Field("deathAnimation", &PlantSpiderDeathState::deathAnimation)
        .Field("animationDelayCapping", &PlantSpiderDeathState::animationDelayCapping);
}

Task<> PlantSpiderDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = LooksOf(enemy, *this);
    view.ApplyEffectsSetup(effectsSetup);
    SpawnPooledEffect(despawnParticles, enemy->GetBounds().centre);
    Engine::Animator& animator = *enemy->animator->GetAnimatorComponent();
    animator.CrossFade(deathAnimation, spiderDeathCrossFade);
    // The clip's length is read one frame after the cross-fade is requested, so that the animator
    // has had time to act on it.
    co_await Engine::NextFrame();
    if (!enemy) {
        co_return;
    }
    // The cap bounds the wait: with 1.1, a clip of 2 seconds is interrupted by the push after 1.1,
    // while one of 0.8 is waited out.
    co_await Engine::Seconds(std::min(animationDelayCapping, animator.GetCurrentStateLength()));
    if (!enemy) {
        co_return;
    }
    PushBodyBack(*enemy);
    view.RemoveAllEffects();
}

void MoneyHandDeathState::Describe(Engine::TypeBuilder<MoneyHandDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("onDeathFog", &MoneyHandDeathState::onDeathFog)
        .Field("moneyRain", &MoneyHandDeathState::moneyRain)
        .Field("targetAnimatorStateNames", &MoneyHandDeathState::targetAnimatorStateNames)
        .Field("moneyRainYOffset", &MoneyHandDeathState::moneyRainYOffset);
}

Task<> MoneyHandDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    Required(enemy, *this, "characterView");
    // The payout cheers it up: its own face comes back over the dead one.
    ShowFace(*this, &EnemyAffectEmotionView::SetRegular);
    // Taken once, before the clip: the rain and the closing fog share this middle point even if
    // the animation moves the body.
    const Vector3 centre = enemy->GetBounds().centre;
    SpawnPooledEffect(moneyRain, centre + Vector3(0.0F, moneyRainYOffset, 0.0F));
    if (!co_await PlayDeathAnimation(enemy, targetAnimatorStateNames)) {
        co_return;
    }
    SpawnPooledEffect(onDeathFog, centre);
    enemy->GetObject().SetActive(false);
}

void MoneyMagicDeathState::Describe(Engine::TypeBuilder<MoneyMagicDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Inject(&MoneyMagicDeathState::CamerasController)
        .Field("safeTemplate", &MoneyMagicDeathState::safeTemplate)
        .Field("duration", &MoneyMagicDeathState::duration)
        .Field("initialScale", &MoneyMagicDeathState::initialScale)
        .Field("initialYSpeed", &MoneyMagicDeathState::initialYSpeed)
        .Field("scaleMultiplier", &MoneyMagicDeathState::scaleMultiplier)
        .Field("pushForce", &MoneyMagicDeathState::pushForce)
        .Field("safeYOffset", &MoneyMagicDeathState::safeYOffset)
        .Field("appearFog", &MoneyMagicDeathState::appearFog);
}

// An injected controller has the last word: if it has no main camera the yaw is 0, and the global
// search is not tried. That search serves only when no controller is there.
float MoneyMagicDeathState::CameraYaw() const {
    Engine::Camera* camera = nullptr;
    if (Game::GameCamerasController* cameras = CamerasController.Get()) {
        camera = cameras->GetMainCamera();
    } else {
        camera = Engine::Camera::FindMain();
    }
    return camera != nullptr ? camera->GetTransform().GetEulerAngles().y : 0.0F;
}

Task<> MoneyMagicDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    Engine::Transform& root = Required(enemy, *this, "characterView").GetTransform();
    const Engine::Bounds bounds = enemy->GetBounds();
    // The template's own turn is kept and the camera's yaw added, so the safe follows the view:
    // 180 in the template and 30 from the camera give 210.
    Vector3 turn = safeTemplate.GetRoot().GetTransform().GetEulerAngles();
    turn.y += CameraYaw();
    // Top of the box plus the offset: a centre at 1, a half height of 0.9 and an offset of 0.5 put
    // the safe at 2.4.
    const Vector3 drop{bounds.centre.x, bounds.centre.y + bounds.extents.y + safeYOffset, bounds.centre.z};
    // Held here while it falls, so that the safe is removed if this coroutine is destroyed or
    // throws before the landing.
    SummonedActor<FallObject> safe(safeTemplate, drop, Engine::Euler(turn));
    Engine::Object& safeObject = safe->GetObject();
    Engine::Transform* formerParent = root.GetParent();
    safeObject.SetParent(formerParent != nullptr ? &formerParent->GetObject() : nullptr);
    // Worked out before the shrink to `initialScale`, because the result is a multiple of the
    // instance's present scale and would otherwise take on the proportions of `initialScale`.
    const Vector3 target = CalculateTargetScale(*safe.Get(), bounds);

    SpawnPooledEffect(appearFog, drop);
    safe->GetTransform().SetLocalScale(initialScale);
    // Growth and fall run side by side; the push waits for the landing, not for the end of the
    // growth.
    Engine::Tween::Scale(safe->GetTransform(), target, duration).SetEase(Engine::Ease::Linear).SetTarget(safeObject);
    const Vector3 contact = co_await safe->Fall(initialYSpeed);
    // Landed: the safe stays where it fell, with the level.
    safe.Release();
    // Tested after the release, so the safe stays in the level even when the enemy has gone during
    // the fall.
    if (!enemy) {
        co_return;
    }
    enemy->ragdoll->Push(contact, Engine::Vector3Down(), pushForce);
}

Vector3 MoneyMagicDeathState::CalculateTargetScale(const FallObject& instance,
                                                   const Engine::Bounds& targetSizeBounds) const {
    const float safeHeight = instance.GetBounds().GetSize().y;
    // Guards the division below. For a safe 2 high at scale 1, an enemy 1.8 high and a multiplier
    // of 1, the target scale is 0.9.
    if (safeHeight <= 0.0F) {
        throw Engine::Error(Engine::Format("The safe \"{0}\" has no height.", instance.GetObject().GetPath()));
    }
    return instance.GetTransform().GetLocalScale() * (targetSizeBounds.GetSize().y / safeHeight * scaleMultiplier);
}

void MoneySpiderDeathState::Describe(Engine::TypeBuilder<MoneySpiderDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("dissolve", &MoneySpiderDeathState::dissolve)
        .Field("moneyRain", &MoneySpiderDeathState::moneyRain)
        .Field("goldCloud", &MoneySpiderDeathState::goldCloud)
        .Field("moneyRainYOffset", &MoneySpiderDeathState::moneyRainYOffset);
}

Task<> MoneySpiderDeathState::Enter() {
    // No dead face and no cleared completion: once the gold has dissolved the body, the machine moves on.
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = LooksOf(enemy, *this);
    const Vector3 centre = enemy->GetBounds().centre;
    // The cloud sits just over the rain: with the default offset of 2, the rain starts 2 above the
    // centre and the cloud hangs at 2.05.
    SpawnPooledEffect(goldCloud, centre + Vector3(0.0F, moneyRainYOffset + goldCloudAboveRain, 0.0F));
    SpawnPooledEffect(moneyRain, centre + Vector3(0.0F, moneyRainYOffset, 0.0F));
    view.MaterialsController->ChangeMainMaterialsTo(dissolve);
    ShowFace(*this, &EnemyAffectEmotionView::SetRegular);
    (void)enemy->movement->ChangeMovesSpeedMultiplierTo(0.0F);
    // The state ends only when the dissolve does. Nothing touches the enemy after this wait, so no
    // check follows.
    co_await view.DissolveController->ChangeToMax();
}

void MagicLaserDeathState::Describe(Engine::TypeBuilder<MagicLaserDeathState>& type) {
    type.Base<Effects::DeadState>().Field("dissolve", &MagicLaserDeathState::dissolve);
}

Task<> MagicLaserDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    EnemyEffectsView& view = LooksOf(enemy, *this);
    view.MaterialsController->ChangeMainMaterialsTo(dissolve);
    // The push comes only after the dissolve, and the enemy may be gone by then.
    co_await view.DissolveController->ChangeToMax();
    if (!enemy) {
        co_return;
    }
    PushBodyBack(*enemy);
}

}  // namespace Kestrova::Vortane::Game
