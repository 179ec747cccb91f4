#pragma once

#include <cstdint>
#include <string>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/common/bounded_model.h"
#include "game/common/camera_target.h"
#include "game/common/damage_handler.h"
#include "game/common/enemy_specification.h"
#include "game/common/level.h"

namespace Kestrova::Vortane::Toolkit {
class Ragdoll;
}  // namespace Kestrova::Vortane::Toolkit

namespace Kestrova::Vortane::Game {

class StandardEnemyAnimator;
class EntityMovement;
class EnemyEffectsView;
class EntityAffectsTarget;
class EnemyEffectsStarter;

/// Where an enemy stands in its level. The values are ordered: a rule may ask for "at least waiting".
enum class EnemyStatus : std::int32_t {
    Disabled = 4,
    IsWaiting = 8,
    IsActive = 16,
    IsDead = 32,
};

/// The enemy's public face, at the root of its template: its parts, its status in the level, its kind, and the
/// events the level listens to. A camera target while it lives.
class EnemyCharacterView final : public Engine::Component, public ICameraTarget, public IBoundedModel {
public:
    static void Describe(Engine::TypeBuilder<EnemyCharacterView>& type);

    /// Raised when the enemy is given a target.
    Engine::Event<> OnActivated;
    /// Raised once, when its health runs out, after the status has become dead.
    Engine::Event<EnemyCharacterView&> OnDied;

    const std::string& Id() const { return id; }
    DamageHandler* GetDamageHandler() const { return damageHandler.Get(); }
    Toolkit::Ragdoll* GetRagdoll() const { return ragdoll.Get(); }
    StandardEnemyAnimator* GetAnimator() const { return animator.Get(); }
    EntityMovement* GetMovement() const { return movement.Get(); }
    EnemyEffectsView* GetEffectsView() const { return effectsView.Get(); }
    EnemyEffectsStarter* GetEffectsStarter() const { return effectsStarter.Get(); }
    EntityAffectsTarget* GetCharacterAffectTarget() const { return characterAffectTarget.Get(); }
    Engine::Renderer* GetRender() const { return render.Get(); }

    EnemyStatus Status = EnemyStatus::Disabled;
    /// What the enemy attacks and faces once it is active; empty before, and again once the target is gone.
    Engine::Transform* GetTargetViewTransform() const { return targetViewTransform.Get(); }
    void SetTargetViewTransform(Engine::Transform* target) { targetViewTransform = target; }
    EnemySpecification Specification = EnemySpecification::Common;

    /// Waiting for its point to start; a dead enemy stays dead.
    void SetWaiting();
    /// Takes the target and becomes active, then raises OnActivated. A dead enemy ignores it.
    void SetActiveTarget(Engine::Transform& target);
    /// The level theme's material for its kind, on the main renderer's first slot; none leaves it as it is.
    void UpdateMaterial(std::shared_ptr<const Engine::Material> material);

    /// The world box of the main renderer.
    Engine::Bounds GetBounds() const override;
    bool IsActive() const override { return Status != EnemyStatus::IsDead; }
    Engine::Transform& GetViewTarget() override { return GetTransform(); }

    /// "enemyId" in data, as "id" names a component within its file.
    std::string id = "Enemy_";
    Engine::Ref<DamageHandler> damageHandler;
    Engine::Ref<Toolkit::Ragdoll> ragdoll;
    Engine::Ref<StandardEnemyAnimator> animator;
    Engine::Ref<EntityMovement> movement;
    Engine::Ref<EnemyEffectsView> effectsView;
    Engine::Ref<EnemyEffectsStarter> effectsStarter;
    Engine::Ref<Engine::Renderer> render;
    Engine::Ref<EntityAffectsTarget> characterAffectTarget;

protected:
    void Created() override;

private:
    void OnDeath();

    Engine::Ref<Engine::Transform> targetViewTransform;
};

/// Scales the enemy's health by the current level's multiplier as it starts, keeping the health's ratio.
class EnemyHealthConfigModifier final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemyHealthConfigModifier>& type);

    Engine::OptionalInjected<ILevelProvider> LevelProvider;
    Engine::Ref<EnemyCharacterView> enemyView;

protected:
    void Start() override;
};

}  // namespace Kestrova::Vortane::Game
