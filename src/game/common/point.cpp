/*
 * Runs one stop of a level, from the player's arrival to the moment the player may leave.
 * `Prepare` makes the controller listen to its challenges; `StartPoint` later waits out the delay
 * before start and asks the controller for an evaluation, and completions cause further ones. An
 * evaluation starts the open challenges of the top priority or, with no blocker open, reports the
 * point as done, which the point answers with the delay after end and its own event. `Prepare`
 * must come before `StartPoint`: without its listeners a completion would not lead to the next
 * evaluation. A challenge whose target has gone counts as done.
 */
#include "game/common/point.h"

#include <algorithm>
#include <string>

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Game {
namespace {

bool IsOpen(const PointChallenge* challenge) {
    return challenge != nullptr && !challenge->IsCompleted();
}

}  // namespace

bool PointChallengesController::AllCompleted() const {
    return std::ranges::all_of(challenges, [](const Engine::Ref<PointChallenge>& challenge) {
        const PointChallenge* alive = challenge.Get();
        return alive == nullptr || alive->significance != ChallengeSignificance::Blocker || alive->IsCompleted();
    });
}

Engine::Task<> PointChallengesController::Initialize() {
    std::vector<Engine::Task<>> all;
    for (const Engine::Ref<PointChallenge>& challenge : challenges) {
        if (PointChallenge* alive = challenge.Get()) {
            all.push_back(alive->Initialize());
        }
    }
    return Engine::WhenAll(std::move(all));
}

// Two passes, so that the controller hears every challenge before the first of them begins to
// listen to its objects.
void PointChallengesController::PrepareChallenges() {
    for (const Engine::Ref<PointChallenge>& challenge : challenges) {
        if (PointChallenge* alive = challenge.Get()) {
            alive->OnCompleted.Add(this, &PointChallengesController::CheckIfAllChallengesCompleted);
        }
    }
    for (const Engine::Ref<PointChallenge>& challenge : challenges) {
        if (PointChallenge* alive = challenge.Get()) {
            alive->PrepareChallenge();
        }
    }
}

void PointChallengesController::CheckIfAllChallengesCompleted() {
    if (!AllCompleted()) {
        StartNextChallenges();
        return;
    }
    // Non-blocking challenges may still be open here. If the listeners stayed, a later completion
    // of one would report the point as done again.
    for (const Engine::Ref<PointChallenge>& challenge : challenges) {
        if (PointChallenge* alive = challenge.Get()) {
            alive->OnCompleted.Remove(this, &PointChallengesController::CheckIfAllChallengesCompleted);
        }
    }
    // Nothing started is open any more, so nothing is left to frame.
    UpdateViewTargets();
    OnAllChallengesCompleted.Raise();
}

void PointChallengesController::StartNextChallenges() {
    // Open challenges that block nothing take part in this choice too. With open ones at High (4),
    // High (4) and Low (2), both at 4 start; when one completes, the other is started again, and
    // the one at 2 follows once both are done, if a blocker is still open by then.
    ChallengePriority top = ChallengePriority::None;
    for (const Engine::Ref<PointChallenge>& challenge : challenges) {
        if (IsOpen(challenge.Get())) {
            top = std::max(top, challenge->priority);
        }
    }
    // A start may complete its challenge at once and so evaluate the point again within this loop: the list
    // is the field only once every start of this evaluation has been made.
    std::vector<Engine::Ref<PointChallenge>> started;
    // Iterates over a copy because a start runs code that may change `challenges`, which would
    // invalidate the iterators of this loop.
    const std::vector<Engine::Ref<PointChallenge>> list = challenges;
    for (const Engine::Ref<PointChallenge>& challenge : list) {
        PointChallenge* alive = challenge.Get();
        // Openness is tested again since an earlier start in this loop may have completed this
        // challenge; `top` keeps its value from before the loop.
        if (!IsOpen(alive) || alive->priority != top) {
            continue;
        }
        started.push_back(challenge);
        alive->StartChallenge();
        OnChallengeStarted.Raise(alive->specification);
    }
    lastActiveChallenges = std::move(started);
    UpdateViewTargets();
}

// Rebuilds the list from the started challenges that are still open. With camera priorities 2 and
// 4 open, only the targets of the one at 4 are taken; if all open ones have None, `top` stays None
// and the targets of all of them are taken.
void PointChallengesController::UpdateViewTargets() {
    ViewTargets.clear();
    CameraTargetPriority top = CameraTargetPriority::None;
    for (const Engine::Ref<PointChallenge>& challenge : lastActiveChallenges) {
        if (IsOpen(challenge.Get())) {
            top = std::max(top, challenge->cameraTargetPriority);
        }
    }
    for (const Engine::Ref<PointChallenge>& challenge : lastActiveChallenges) {
        const PointChallenge* alive = challenge.Get();
        if (IsOpen(alive) && alive->cameraTargetPriority == top) {
            const std::vector<Engine::Ref<ICameraTarget>> targets = alive->CameraViewTargets();
            ViewTargets.insert(ViewTargets.end(), targets.begin(), targets.end());
        }
    }
}

void PointChallengesController::DisableAndUpdateChallengeListFor(ChallengeSpecification specification) {
    for (const Engine::Ref<PointChallenge>& challenge : challenges) {
        if (PointChallenge* alive = challenge.Get(); alive != nullptr && alive->specification == specification) {
            // Switching off comes first, so it acts on the objects known so far and not on the
            // list that is read afterwards.
            alive->DisableAllChallengeObjects();
            alive->UpdateChallengeTargetList();
            return;
        }
    }
    throw Engine::Error("The point \"" + GetObject().GetName() + "\" has no challenge of specification " +
                        std::to_string(static_cast<int>(specification)) + ".");
}

void PointChallengesController::UpdateChallenges() {
    // Besides tidying the list, this lets the last loop use each reference without a null check.
    std::erase_if(challenges, [](const Engine::Ref<PointChallenge>& challenge) { return !challenge; });
    for (PointChallenge* found : GetObject().GetComponentsInChildren<PointChallenge>()) {
        if (std::ranges::none_of(
                challenges, [found](const Engine::Ref<PointChallenge>& listed) { return listed.Get() == found; })) {
            challenges.emplace_back(found);
        }
    }
    for (const Engine::Ref<PointChallenge>& challenge : challenges) {
        challenge->UpdateChallengeTargetList();
    }
}

void Point::Describe(Engine::TypeBuilder<Point>& type) {
    type.Inject(&Point::PointTimingSettings)
        .Field("pointId", &Point::id)
        .Field("challengesController", &Point::challengesController)
        .Field("portal", &Point::portal)
        .Field("enablePortal", &Point::enablePortal)
        .Field("targetMovementType", &Point::targetMovementType)
        .Field("useCustomTimings", &Point::useCustomTimings)
        .Field("customPointTimings", &Point::customPointTimings)
        .Field("viewTarget", &Point::viewTarget);
}

bool Point::IsEmpty() const {
    const PointChallengesController* controller = challengesController.Get();
    return controller == nullptr || controller->AllCompleted();
}

Engine::Transform& Point::ViewTarget() {
    Engine::Transform* target = viewTarget.Get();
    return target != nullptr ? *target : GetTransform();
}

Engine::Task<> Point::Initialize() {
    PointChallengesController* controller = challengesController.Get();
    return controller != nullptr ? controller->Initialize() : Engine::CompletedTask();
}

void Point::Prepare() {
    if (PointChallengesController* controller = challengesController.Get()) {
        controller->PrepareChallenges();
    }
}

void Point::Start() {
    // Remembers whether the point had nothing to do from the beginning. A point whose blockers are
    // completed later keeps false here, and so still gets its delay after end.
    isInitiallyEmpty = IsEmpty();
    SetActivePortal(false);
}

void Point::StartPoint() {
    if (PointChallengesController* controller = challengesController.Get()) {
        // Listening starts before the emptiness test because both branches lead to `MoveOn`, which
        // removes this listener again.
        controller->OnAllChallengesCompleted.Add(this, &Point::OnChallengesCompleted);
    }
    if (IsEmpty()) {
        MoveOn();
    } else {
        WaitAndCheck();
    }
}

Engine::FireAndForget Point::WaitAndCheck() {
    co_await Engine::Seconds(GetDelayBeforeStart());
    if (PointChallengesController* controller = challengesController.Get()) {
        // The delay may have outlasted the last blocker. The evaluation then reports the point as
        // done once more, which is harmless to this point because `MoveOn` has already stopped
        // listening.
        controller->CheckIfAllChallengesCompleted();
    }
}

void Point::OnChallengesCompleted() {
    MoveOn();
}

Engine::FireAndForget Point::MoveOn() {
    if (PointChallengesController* controller = challengesController.Get()) {
        // Removed before the wait, so that another report from the controller during the delay
        // cannot start a second departure.
        controller->OnAllChallengesCompleted.Remove(this, &Point::OnChallengesCompleted);
    }
    // With a delay after end of 1.5, a point that was empty from the beginning waits 0 seconds and
    // one that had a blocker waits 1.5.
    co_await Engine::Seconds(isInitiallyEmpty ? 0.0 : GetDelayAfterEnd());
    OnAllChallengesCompleted.Raise();
}

void Point::SetActivePortal(bool active) {
    // Without `enablePortal` the portal keeps whatever state the scene gave it, also when `Start`
    // asks to hide it.
    if (!enablePortal) {
        return;
    }
    if (Engine::Object* object = portal.Get()) {
        object->SetActive(active);
    }
}

float Point::GetDelayBeforeStart() const {
    // The flag switches both delays together: a custom delay left at 0 is used as 0 and does not
    // fall back to the shared settings.
    return useCustomTimings ? customPointTimings.delayBeforeStart : PointTimingSettings->pointTimings.delayBeforeStart;
}

float Point::GetDelayAfterEnd() const {
    return useCustomTimings ? customPointTimings.delayAfterEnd : PointTimingSettings->pointTimings.delayAfterEnd;
}

}  // namespace Kestrova::Vortane::Game
