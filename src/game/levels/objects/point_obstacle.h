#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/camera_target.h"
#include "game/common/point_challenge.h"
#include "toolkit/damage/attack_receiver.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class DamageHandler;

/// Stored in level scenes by number.
enum class ObstacleStatus : std::int32_t { Whole = 0, Broken = 1 };

/// One stage of an obstacle: its pre-cut pieces, held kinematic until the obstacle's health falls below the stage's
/// `maxHealth`, then blown outwards from the hit.
struct ObstacleSplittingsStages {
    static void Describe(Engine::TypeBuilder<ObstacleSplittingsStages>& type) {
        type.Field("maxHealth", &ObstacleSplittingsStages::maxHealth)
            .Field("fragments", &ObstacleSplittingsStages::fragments)
            .Field("fragmentRbs", &ObstacleSplittingsStages::fragmentRbs)
            .Field("force", &ObstacleSplittingsStages::force)
            .Field("explosionRadius", &ObstacleSplittingsStages::explosionRadius)
            .Field("wasBroken", &ObstacleSplittingsStages::wasBroken);
    }

    int maxHealth = 0;
    std::vector<Engine::Ref<Engine::Transform>> fragments;
    std::vector<Engine::Ref<Engine::Rigidbody>> fragmentRbs;
    float force = 0.0F;
    float explosionRadius = 0.0F;
    bool wasBroken = false;
};

/// An obstacle that blocks a point until it is shot apart: it takes attacks only once its challenge has started,
/// breaks its stages as its health falls, and counts as broken when its health is gone or every stage has broken.
class PointObstacle final : public Engine::Component, public ICameraTarget, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<PointObstacle>& type);

    bool IsActive() const override { return Status != ObstacleStatus::Broken; }
    /// The fragment nearest the middle of the last stage still whole; there must be one.
    Engine::Transform& GetViewTarget() override;

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    void SetActiveTarget(bool value);
    /// Damages it and breaks the stages that its health has fallen below.
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    /// Damages it; no stage breaks.
    void SingleAffectWith(Toolkit::AttackTick tick) override;
    void AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& resolver) override;

    /// Lets attacks count.
    void Enable() { isEnabled = true; }
    bool IsEnabled() const { return isEnabled; }

    /// Raised once, when the obstacle becomes Broken.
    Engine::Event<> OnCompleteFracturing;

    Engine::Ref<DamageHandler> damageHandler;
    std::vector<ObstacleSplittingsStages> stages;
    /// Seconds from the break to the removal of the fragments.
    float autoDestroyDelay = 10.0F;
    ObstacleStatus Status = ObstacleStatus::Whole;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void BreakStage(ObstacleSplittingsStages& stage, Engine::Vector3 point);
    void CompleteFracturing();
    Engine::FireAndForget DestroyFragmentsLater();

    Engine::Event<bool> availabilityChanged;
    bool isEnabled = false;
    bool isActiveTarget = false;
};

/// The obstacles challenge of a point: it holds the point until every obstacle below it is broken.
class FracturingObstacleController final : public PointChallenge {
public:
    static void Describe(Engine::TypeBuilder<FracturingObstacleController>& type);

    FracturingObstacleController();

    /// With no obstacles, or once every one is Broken.
    bool IsCompleted() const override;
    /// The obstacles not yet broken.
    std::vector<Engine::Ref<ICameraTarget>> CameraViewTargets() const override;
    /// The obstacles become those on the active objects below the controller, in hierarchy order.
    void UpdateChallengeTargetList() override;
    /// Completes at once when every obstacle is broken; otherwise lets them take attacks.
    void StartChallenge() override;
    void DisableAllChallengeObjects() override;
    void Subscribe() override;
    void Unsubscribe() override;

    /// Stored in the scene, and read again from the objects below when the controller starts.
    std::vector<Engine::Ref<PointObstacle>> obstacles;

protected:
    /// Not at its creation: the objects below are not active yet then.
    void Start() override { UpdateChallengeTargetList(); }

private:
    void CheckIfCompleted();
};

}  // namespace Kestrova::Vortane::Game
