/*
 * Carries missiles along a straight tween from the launcher's position and passes their hits to
 * the weapon's callbacks. Missiles are launched before the movement starts, because a shell
 * ignores moves while it is not launched and the pivot's movement ends once nothing is launched.
 * The direct launchers wait for their missile's launch and return its hits; those with several
 * missiles wait for the movement and return an empty list. A shell finds its own hits: Move casts
 * a ray, and a hit leads through Stuck to the end of the launch or, for a piercing shell, can
 * leave it open.
 */
#include "game/player/missiles/missile_launchers.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;

namespace {

/// A new instance of an effect that removes itself, looking along the direction; nothing for an empty template.
void InstantiateEffect(const Engine::Template<Engine::Object>& effect, Vector3 position, Vector3 direction) {
    if (effect) {
        effect.Instantiate({.position = position, .rotation = Engine::LookRotation(direction)});
    }
}

}  // namespace

// Just the direction to the point counts, not its distance: with a movementDistance of 5, a point
// 2 metres away is passed by 3 metres.
Task<ReceiverResults> MissilesLauncher::ShootInPointDirection(Vector3 pointPosition, HitAction onHit,
                                                              StopAction onStop) {
    return ShootInDirection(pointPosition - GetTransform().GetPosition(), std::move(onHit), std::move(onStop));
}

// From (1, 0, 0) with direction (0, 0, 3) and distance 5, the direction becomes (0, 0, 1) and the
// target (1, 0, 5).
Vector3 MissilesLauncher::FlightTarget(Vector3 direction, float distance) const {
    return GetTransform().GetPosition() + Engine::Normalize(direction) * distance;
}

Task<ReceiverResults> DirectMissilesLauncher::ShootInDirection(Vector3 direction, HitAction onHit, StopAction onStop) {
    if (!missile) {
        throw Engine::Error(
            Engine::Format("The launcher '{0}' has no missile: set the missile that it flies.", GetObject().GetName()));
    }
    if (missile->IsEnabled()) {
        throw Engine::Error("Couldn't use launcher that's already controlling missile movement");
    }
    // Comes after both checks, so a refused shot shows no effect.
    SpawnPooledEffect(shootFx, GetTransform().GetPosition(), direction);
    const Vector3 target = FlightTarget(direction, movementDistance);
    // The launch has to come before the flight: the end of the flight asks the missile to stop,
    // and Stop fails while no launch runs.
    const Task<ReceiverResults> launch =
        missile->Launch(std::move(onHit), [onStop = std::move(onStop)](const TransformResult& located) {
            if (onStop) {
                onStop(located);
            }
        });
    LaunchMissileToPosition(target);
    ReceiverResults hits = co_await launch;
    // The missile may have stopped on a hit partway, with the tween still running; killing it
    // keeps it from moving the missile on.
    movement.Kill();
    co_return hits;
}

Engine::Tween DirectMissilesLauncher::StartFlight(Vector3 targetPosition) {
    GetTransform().SetRotation(Engine::LookRotation(targetPosition - GetTransform().GetPosition()));
    return Engine::Tween::Move(missile->GetTransform(), targetPosition, movementDuration)
        .SetEase(movementEase)
        .SetUpdate(Engine::UpdateMode::Physics);
}

void DirectMissilesLauncher::LaunchMissileToPosition(Vector3 targetPosition) {
    const Ref<Missile> flown = missile;
    // The callback holds the missile, not the launcher, and tests it when it runs, as the missile
    // may be gone by then.
    movement = StartFlight(targetPosition).OnKill([flown] {
        if (flown) {
            flown->Stop();
        }
    });
}

void AnimatedMissileLauncher::LaunchMissileToPosition(Vector3 targetPosition) {
    const Ref<Missile> flown = missile;
    // Tied to completion, so the Kill that follows a finished launch in ShootInDirection sends no
    // further stop request.
    movement = StartFlight(targetPosition).OnComplete([flown] {
        if (flown) {
            flown->Stop();
        }
    });
}

// Empty slots count as not launched, so an empty list gives false and lets the movement end at its
// first step.
bool AnchoredMissilesLauncher::AnyLaunched() const {
    return std::ranges::any_of(missiles, [](const Ref<Missile>& carried) { return carried && carried->IsEnabled(); });
}

Task<ReceiverResults> AnchoredMissilesLauncher::ShootInDirection(Vector3 direction, HitAction onHit,
                                                                 StopAction onStop) {
    if (!movementPivot) {
        throw Engine::Error(
            Engine::Format("The launcher '{0}' has no movementPivot: set the transform that carries its missiles.",
                           GetObject().GetName()));
    }
    movement.Kill();
    InstantiateEffect(shootFx, GetTransform().GetPosition(), direction);
    const Vector3 target = FlightTarget(direction, movementDistance);
    for (const Ref<Missile>& carried : missiles) {
        // The callbacks are copied, not moved, because each missile needs its own: with three
        // missiles, onStop can be called three times, once by each.
        carried->Launch(onHit, onStop);
    }
    // The tween reads its start from the launcher but writes to the pivot, so the flight begins at
    // the launcher wherever the pivot stood.
    movement = Engine::Tween::To<Vector3>([this] { return GetTransform().GetPosition(); },
                                          [this](Vector3 position) {
                                              movementPivot->SetPosition(position);
                                              if (!AnyLaunched()) {
                                                  movement.Kill();
                                              }
                                          },
                                          target, movementDuration)
                   .SetEase(movementEase)
                   .SetUpdate(Engine::UpdateMode::Physics)
                   .SetTarget(*this);
    co_await movement;
    co_return ReceiverResults{};
}

Engine::CompletionSource<ReceiverResults> ShellMissile::MissileLaunchInfo::StartLaunch(HitAction hitAction,
                                                                                       StopAction stopAction) {
    CompletionSource = {};
    OnHitAction = std::move(hitAction);
    OnStopAction = std::move(stopAction);
    return CompletionSource;
}

ReceiverResults ShellMissile::MissileLaunchInfo::CompleteLaunch() {
    CompletionSource.SetResult(ShootDownResults);
    return ShootDownResults;
}

Task<ReceiverResults> ShellMissile::Launch(HitAction onHit, StopAction onStop) {
    if (IsEnabled()) {
        throw Engine::Error("Couldn't launch missile that is already launched.");
    }
    currentLaunchInfo = std::make_shared<MissileLaunchInfo>();
    // The launch record has just been made, so IsEnabled comes down to !isStuck: a fresh shell is
    // activated, one that stuck earlier is deactivated.
    GetObject().SetActive(IsEnabled());
    return currentLaunchInfo->StartLaunch(std::move(onHit), std::move(onStop)).GetTask();
}

void ShellMissile::Move(Vector3 delta) {
    // On a hit, HasHitBody has already put the shell at the hit point, so delta must not be added:
    // for a step of 0.5 with a wall 0.3 ahead, the shell ends at 0.3.
    if (IsEnabled() && !HasHitBody(delta)) {
        GetTransform().SetPosition(GetTransform().GetPosition() + delta);
    }
}

bool ShellMissile::HasHitBody(Vector3 delta) {
    const std::optional<Engine::RaycastHit> hit = Engine::Physics::Current().Raycast(
        GetTransform().GetPosition(), delta, glm::length(delta), stoppingLayers, Engine::QueryTriggers::UseGlobal);
    if (!hit) {
        return false;
    }
    // Stuck has to run before isStuck is set, because it may call Stop, which fails for a stuck
    // shell. When a piercing shell hits a new receiver, Stuck returns without stopping, and the
    // flag then keeps the launch open.
    Stuck(hit->collider, hit->point);
    isStuck = true;
    return true;
}

void ShellMissile::Stuck(const Ref<Engine::Collider>& locatedCollider, Vector3 position) {
    if (flyAnimation) {
        for (Engine::TweenAnimation* animation : flyAnimation->GetObject().GetComponents<Engine::TweenAnimation>()) {
            animation->Kill();
        }
    }
    // Read before the shell is moved, so that the normal points back along the path and not out of
    // the surface: from (0, 0, 0) to a hit at (0, 0, 2) it is (0, 0, -1).
    const Vector3 before = GetTransform().GetPosition();
    const TransformResult stop{Ref<Engine::Transform>(&locatedCollider->GetTransform()), locatedCollider, position,
                               Engine::Normalize(before - position)};
    GetTransform().SetPosition(position);
    const std::shared_ptr<MissileLaunchInfo> launch = currentLaunchInfo;
    const Ref<Toolkit::AttackReceiver> receiver = FindReceiver(locatedCollider->GetObject());
    // A new receiver is reported as a hit and stops the shell unless it pierces. A collider
    // without one, such as a plain wall in stoppingLayers, stops a piercing shell as well.
    if (receiver && !HoldsReceiver(launch->ShootDownResults, *receiver)) {
        const ReceiverResult hit{receiver, locatedCollider, position, stop.normal};
        launch->ShootDownResults.push_back(hit);
        SpawnPooledEffect(hitFx, hit.position, hit.normal);
        if (launch->OnHitAction) {
            launch->OnHitAction(hit);
        }
        if (isPiercing || launch->IsStopped) {
            return;
        }
    } else if (launch->IsStopped || !stoppingLayers.Contains(locatedCollider->GetObject().GetLayer())) {
        return;
    } else {
        SpawnPooledEffect(hitFx, position, stop.normal);
    }
    if (launch->OnStopAction) {
        launch->OnStopAction(stop);
    }
    launch->IsStopped = true;
    Stop();
}

// Leaves the object active, unlike Missile::Stop, so the shell remains where it hit.
Task<ReceiverResults> ShellMissile::Stop() {
    const std::shared_ptr<MissileLaunchInfo> launch = currentLaunchInfo;
    if (isStuck || !launch) {
        throw Engine::Error("Couldn't stop missile that was not launched.");
    }
    launch->IsStopped = true;
    co_await Engine::Seconds(0.0);
    ReceiverResults hits = launch->CompleteLaunch();
    // Clears the record only if it is still the one this stop began with, so a newer launch is not
    // dropped.
    if (currentLaunchInfo == launch) {
        currentLaunchInfo.reset();
    }
    co_return hits;
}

Task<ReceiverResults> ShellMissilesLauncher::ShootInDirection(Vector3 direction, HitAction onHit, StopAction onStop) {
    movement.Kill();
    InstantiateEffect(shootFx, GetTransform().GetPosition(), direction);
    const Vector3 target = FlightTarget(direction, movementDistance);
    for (const Ref<ShellMissile>& shell : missiles) {
        const Ref<ShellMissile> stuck = shell;
        // Stuck has already moved the shell to the hit point, so it is attached there, before the
        // caller's onStop runs.
        shell->Launch(onHit, [stuck, onStop](const TransformResult& located) {
            if (stuck && located.result) {
                stuck->GetObject().SetParent(&located.result->GetObject(), true);
            }
            if (onStop) {
                onStop(located);
            }
        });
    }
    // Shells move by steps, not to a position, so each keeps its offset from the others and can
    // stop alone. This holds the last tween value, shared by both closures: for 5 metres in 1
    // second, linear, with physics steps of 0.02 seconds, it advances 0.1 metres a step, and that
    // is the delta each shell gets.
    auto current = std::make_shared<Vector3>(GetTransform().GetPosition());
    movement = Engine::Tween::To<Vector3>([current] { return *current; },
                                          [this, current](Vector3 position) {
                                              const Vector3 delta = position - *current;
                                              for (const Ref<ShellMissile>& shell : missiles) {
                                                  // A shell attached to what it hit can be destroyed
                                                  // with it while the others still fly.
                                                  if (shell) {
                                                      shell->Move(delta);
                                                  }
                                              }
                                              *current = position;
                                          },
                                          target, movementDuration)
                   .SetEase(movementEase)
                   .SetUpdate(Engine::UpdateMode::Physics)
                   .SetTarget(*this);
    co_await movement;
    co_return ReceiverResults{};
}

}  // namespace Kestrova::Vortane::Game
