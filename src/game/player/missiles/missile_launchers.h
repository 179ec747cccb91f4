#pragma once

#include <memory>
#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "game/player/missiles/missile.h"

namespace Kestrova::Vortane::Game {

/// The template that a missile weapon fires, once per shot: it carries its missiles from where it was placed along a
/// direction for a fixed distance, and passes their hit and stop callbacks through to the weapon.
class MissilesLauncher : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MissilesLauncher>& type) { (void)type; }

    /// `direction` is a world vector of any length; the flight ends `movementDistance` along it.
    virtual Engine::Task<ReceiverResults> ShootInDirection(Engine::Vector3 direction, HitAction onHit,
                                                           StopAction onStop) = 0;
    /// Along the vector from the launcher to the point.
    Engine::Task<ReceiverResults> ShootInPointDirection(Engine::Vector3 pointPosition, HitAction onHit,
                                                        StopAction onStop);

protected:
    MissilesLauncher() = default;

    /// The launcher's position plus `distance` along the direction, normalised (zero at 1e-5 or less).
    Engine::Vector3 FlightTarget(Engine::Vector3 direction, float distance) const;
};

/// Flies one missile and gives the receivers it hit. When the flight ends, completed or stopped, the missile is asked
/// to stop, silently: a missile that flies its full distance stops without a stop callback and without effect.
class DirectMissilesLauncher : public MissilesLauncher {
public:
    static void Describe(Engine::TypeBuilder<DirectMissilesLauncher>& type) {
        type.Base<MissilesLauncher>()
            .Field("missile", &DirectMissilesLauncher::missile)
            .Field("shootFx", &DirectMissilesLauncher::shootFx)
            .Field("movementDistance", &DirectMissilesLauncher::movementDistance)
            .Field("movementDuration", &DirectMissilesLauncher::movementDuration)
            .Field("movementEase", &DirectMissilesLauncher::movementEase);
    }

    /// Fails while its missile is launched, and, in a sentence, without a missile.
    Engine::Task<ReceiverResults> ShootInDirection(Engine::Vector3 direction, HitAction onHit,
                                                   StopAction onStop) override;
    /// Turns the launcher to the point and starts the missile's flight there, in the physics step.
    virtual void LaunchMissileToPosition(Engine::Vector3 targetPosition);

    Engine::Ref<Missile> missile;
    /// Spawned from the pool where the launcher shoots.
    Engine::Template<DespawnParticles> shootFx;
    /// Metres.
    float movementDistance = 5.0F;
    /// Seconds of game time.
    float movementDuration = 1.0F;
    Engine::Ease movementEase = Engine::Ease::Linear;

protected:
    /// The flight, stepped with physics, tied to the missile.
    Engine::Tween StartFlight(Engine::Vector3 targetPosition);

    Engine::Tween movement;
};

/// A direct launcher that asks its missile to stop only when the flight completes, not when it is cut short.
class AnimatedMissileLauncher final : public DirectMissilesLauncher {
public:
    static void Describe(Engine::TypeBuilder<AnimatedMissileLauncher>& type) { type.Base<DirectMissilesLauncher>(); }

    void LaunchMissileToPosition(Engine::Vector3 targetPosition) override;
};

/// Moves a pivot that carries several missiles at once. It never stops them: each stops itself, and those still
/// launched when the movement ends stay where the pivot stopped until the launcher goes. The movement ends early once
/// no missile is launched any more. Gives an empty list: hits arrive only through the callback.
class AnchoredMissilesLauncher final : public MissilesLauncher {
public:
    static void Describe(Engine::TypeBuilder<AnchoredMissilesLauncher>& type) {
        type.Base<MissilesLauncher>()
            .Field("missiles", &AnchoredMissilesLauncher::missiles)
            .Field("movementPivot", &AnchoredMissilesLauncher::movementPivot)
            .Field("shootFx", &AnchoredMissilesLauncher::shootFx)
            .Field("movementDistance", &AnchoredMissilesLauncher::movementDistance)
            .Field("movementDuration", &AnchoredMissilesLauncher::movementDuration)
            .Field("movementEase", &AnchoredMissilesLauncher::movementEase);
    }

    /// Fails, in a sentence, without a movementPivot, before it launches anything.
    Engine::Task<ReceiverResults> ShootInDirection(Engine::Vector3 direction, HitAction onHit,
                                                   StopAction onStop) override;

    std::vector<Engine::Ref<Missile>> missiles;
    Engine::Ref<Engine::Transform> movementPivot;
    /// A new instance for each shot, not pooled: it must remove itself.
    Engine::Template<Engine::Object> shootFx;
    float movementDistance = 5.0F;
    float movementDuration = 1.0F;
    Engine::Ease movementEase = Engine::Ease::Linear;

private:
    bool AnyLaunched() const;

    Engine::Tween movement;
};

/// A shell that detects its hits with a ray along each of its own steps and stays stuck where it hit: a child of
/// what it stopped in, or, when piercing, stuck in place with its launch still open.
class ShellMissile final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShellMissile>& type) {
        type.Field("stoppingLayers", &ShellMissile::stoppingLayers)
            .Field("hitFx", &ShellMissile::hitFx)
            .Field("flyAnimation", &ShellMissile::flyAnimation)
            .Field("isPiercing", &ShellMissile::isPiercing);
    }

    /// The launch record of a shell: that of a missile without the searches.
    struct MissileLaunchInfo {
        Engine::CompletionSource<ReceiverResults> CompletionSource;
        HitAction OnHitAction;
        StopAction OnStopAction;
        ReceiverResults ShootDownResults;
        bool IsStopped = false;

        Engine::CompletionSource<ReceiverResults> StartLaunch(HitAction hitAction, StopAction stopAction);
        ReceiverResults CompleteLaunch();
    };

    /// Launched and not stuck.
    bool IsEnabled() const { return currentLaunchInfo != nullptr && !isStuck; }

    /// Throws Error at once while enabled. A shell that stuck in an earlier launch is hidden instead and stays stuck.
    Engine::Task<ReceiverResults> Launch(HitAction onHit, StopAction onStop);
    /// Moves by a world vector unless a ray along it meets the stopping layers; then the shell sticks there.
    void Move(Engine::Vector3 delta);
    /// Ends the launch a frame later; fails when the shell is stuck or not launched.
    Engine::Task<ReceiverResults> Stop();

    Engine::LayerMask stoppingLayers;
    Engine::Template<DespawnParticles> hitFx;
    /// The shell's own animation while it flies, stopped when it sticks.
    Engine::Ref<Engine::TweenAnimation> flyAnimation;
    bool isPiercing = false;

private:
    bool HasHitBody(Engine::Vector3 delta);
    void Stuck(const Engine::Ref<Engine::Collider>& locatedCollider, Engine::Vector3 position);

    std::shared_ptr<MissileLaunchInfo> currentLaunchInfo;
    bool isStuck = false;
};

/// Moves several shells along the flight, step by step, for its full duration; a shell that stops in a collider is
/// made a child of it and outlives the launcher. Gives an empty list: hits arrive only through the callback.
class ShellMissilesLauncher final : public MissilesLauncher {
public:
    static void Describe(Engine::TypeBuilder<ShellMissilesLauncher>& type) {
        type.Base<MissilesLauncher>()
            .Field("missiles", &ShellMissilesLauncher::missiles)
            .Field("shootFx", &ShellMissilesLauncher::shootFx)
            .Field("movementDistance", &ShellMissilesLauncher::movementDistance)
            .Field("movementDuration", &ShellMissilesLauncher::movementDuration)
            .Field("movementEase", &ShellMissilesLauncher::movementEase);
    }

    Engine::Task<ReceiverResults> ShootInDirection(Engine::Vector3 direction, HitAction onHit,
                                                   StopAction onStop) override;

    std::vector<Engine::Ref<ShellMissile>> missiles;
    /// A new instance for each shot, not pooled: it must remove itself.
    Engine::Template<Engine::Object> shootFx;
    float movementDistance = 5.0F;
    float movementDuration = 1.0F;
    Engine::Ease movementEase = Engine::Ease::Linear;

private:
    Engine::Tween movement;
};

}  // namespace Kestrova::Vortane::Game
