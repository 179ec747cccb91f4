/*
 * Turns a dead enemy into a randomly chosen model. After the base death entry, the sequence places
 * the model in the enemy's box, moves the enemy under it and switches the enemy off, then grows
 * the model while an optional throw runs alongside. Until the last step the model belongs to the
 * running sequence and is removed if that is broken off; Release then hands it over to the scene.
 * The order of parenting, measuring and shrinking matters, because the final size is worked out
 * from the model's unshrunk state.
 */
#include "game/enemies/deaths/transforming_death_state.h"

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/utils/tools.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/deaths/shared_summon.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

using Engine::Task;
using Engine::Vector3;

namespace {

/// How long a thrown model is given to land before the death is over, in seconds of real time.
constexpr double hopSeconds = 2.0;

}  // namespace

void TransformingDeathState::Describe(Engine::TypeBuilder<TransformingDeathState>& type) {
    type.Base<Effects::DeadState>()
        .Field("targetModelsPrefabs", &TransformingDeathState::targetModelsPrefabs)
        .Field("spawnPositionPivot", &TransformingDeathState::spawnPositionPivot)
        .Field("applyForceOnTransform", &ModelJump::applyForceOnTransform)
        .Field("forceAmount", &ModelJump::forceAmount)
        .Field("forceDeflection", &ModelJump::forceDeflection)
        .Field("forceAngleRange", &ModelJump::forceAngleRange)
        .Field("dependingEnemySize", &TransformingDeathState::dependingEnemySize)
        .Field("initialScale", &TransformingDeathState::initialScale)
        .Field("scaleMultiplier", &TransformingDeathState::scaleMultiplier)
        .Field("scalingDuration", &TransformingDeathState::scalingDuration)
        .Field("scalingEase", &TransformingDeathState::scalingEase)
        .Field("baseEffect", &TransformingDeathState::baseEffect);
}

Task<> TransformingDeathState::Enter() {
    co_await Effects::DeadState::Enter();
    co_await PerformDeathSequence();
}

Task<> TransformingDeathState::PerformDeathSequence() {
    Engine::Ref<EnemyCharacterView> enemy = characterView;
    Engine::Transform& root = Required(enemy, *this, "characterView").GetTransform();
    // Checked before the random pick below, which needs at least one element, and reported with
    // the object's path so that the faulty setup can be found.
    if (targetModelsPrefabs.empty()) {
        throw Engine::Error(Engine::Format("\"{0}\" has no targetModelsPrefabs.", GetObject().GetPath()));
    }
    const Engine::Bounds bounds = enemy->GetBounds();
    const auto& chosen = Framework::RandomElement(targetModelsPrefabs, Toolkit::ViewRandom());
    // The pivot blends between the box's corners on each axis. With a minimum of (2, 0, 4), a size
    // of (1, 2, 1) and the default pivot (0.5, 0, 0.5), the model stands at (2.5, 0, 4.5), the
    // middle of the floor.
    const Vector3 position = bounds.GetMin() + bounds.GetSize() * spawnPositionPivot;
    SummonedActor<MagicallyTransformedModel> model(chosen, position, root.GetRotation());
    Engine::Object& modelObject = model->GetObject();
    Engine::Transform& modelTransform = model->GetTransform();
    // The model keeps its template's own scale under the enemy's parent, however that parent is scaled.
    const Vector3 templateScale = modelTransform.GetLocalScale();
    Engine::Transform* formerParent = root.GetParent();
    modelObject.SetParent(formerParent != nullptr ? &formerParent->GetObject() : nullptr);
    modelTransform.SetLocalScale(templateScale);
    SpawnTransformationEffect(baseEffect, bounds);

    enemy->GetObject().SetParent(&modelObject);
    enemy->GetObject().SetActive(false);

    // Taken before the shrink to initialScale: the calculation reads the model's current scale and
    // height, and would start from the tiny size otherwise.
    const Vector3 target = CalculateTargetScale(*model.Get(), bounds);
    modelTransform.SetLocalScale(initialScale);
    const Engine::Tween growth =
        Engine::Tween::Scale(modelTransform, target, scalingDuration).SetEase(scalingEase).SetTarget(modelObject);
    // Stays a finished task when the model has no Rigidbody, so the wait at the end needs no
    // special case.
    Task<> hop = Engine::CompletedTask();
    if (auto* body = modelObject.GetComponent<Engine::Rigidbody>()) {
        hop = PerformModelJumping(*body);
    }
    // Growth and hop overlap, so the longer one decides: 0.25 seconds of growth beside a 2-second
    // hop takes about 2 seconds in all.
    co_await growth;
    co_await hop;
    // Done: from here the model belongs to the scene, with the enemy under it.
    model.Release();
}

// Scales evenly on all axes by the ratio of heights. An enemy 2 high and a model 0.5 high give a
// factor of 4, which scaleMultiplier then multiplies. The height is checked only when it is used
// as the divisor, so a flat model is accepted while dependingEnemySize is off.
Vector3 TransformingDeathState::CalculateTargetScale(const MagicallyTransformedModel& instance,
                                                     const Engine::Bounds& targetSizeBounds) const {
    const Vector3 own = instance.GetTransform().GetLocalScale();
    if (!dependingEnemySize) {
        return own * scaleMultiplier;
    }
    const float modelHeight = instance.GetBounds().GetSize().y;
    if (modelHeight <= 0.0F) {
        throw Engine::Error(
            Engine::Format("The transformation model \"{0}\" has no height.", instance.GetObject().GetPath()));
    }
    return own * (targetSizeBounds.GetSize().y / modelHeight * scaleMultiplier);
}

Task<> TransformingDeathState::PerformModelJumping(Engine::Rigidbody& rBody) {
    if (!applyForceOnTransform) {
        co_return;
    }
    const Jump jump = DrawJump();
    // VelocityChange ignores the body's mass, so light and heavy models leave with the same speed
    // for the same jump.
    rBody.AddForce(jump.direction * jump.strength, Engine::ForceMode::VelocityChange);
    co_await Engine::Seconds(hopSeconds);
}

void TransformingDeathState::SpawnTransformationEffect(const Engine::Template<DespawnParticles>& fxPrefab,
                                                       const Engine::Bounds& targetBounds) {
    // Extents are half sizes, so going down by extents.y from the centre reaches the floor of the
    // box.
    const Vector3 bottomCentre = targetBounds.centre - Vector3(0.0F, targetBounds.extents.y, 0.0F);
    SpawnPooledEffect(fxPrefab, bottomCentre);
}

}  // namespace Kestrova::Vortane::Game
