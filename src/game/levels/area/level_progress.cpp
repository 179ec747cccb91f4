/*
 * Plays a level attempt as a chain of moves between points. StartLevel moves to the initial point,
 * the move starts that point once the player arrives, and the point's completion sets off the move
 * to the one after it. InitWith has to run before StartLevel, since a move needs the player it
 * stores. Each move that goes ahead fires PointChanged, from which a second component reports
 * progress. A third, independent of the attempt, switches particles by the player's speed.
 */
#include "game/levels/area/level_progress.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/common/level_signals.h"
#include "game/common/required.h"
#include "game/levels/area/level_points.h"
#include "game/levels/area/points_handler.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_movement.h"
#include "game/player/character/player_trackers.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {

void LevelProgressController::Describe(Engine::TypeBuilder<LevelProgressController>& type) {
    type.Inject(&LevelProgressController::SignalBus)
        .Inject(&LevelProgressController::Sounds)
        .Field("pointsHandler", &LevelProgressController::pointsHandler)
        .Field("onMovingPointSoundId", &LevelProgressController::onMovingPointSoundId)
        .Field("onLevelFailingSoundId", &LevelProgressController::onLevelFailingSoundId);
}

void LevelProgressController::Created() {
    WatchAttemptEnd(*SignalBus, *this, attemptEnded);
}

void LevelProgressController::Destroyed() {
    // Null when InitWith never ran, in which case there is no death handler to detach.
    if (PlayerCharacterView* player = playerInstance.Get()) {
        player->OnDeath.Remove(this, &LevelProgressController::FailLevel);
    }
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->UnsubscribeAll(this);
    }
}

PointsHandler& LevelProgressController::Handler() const {
    return Required(pointsHandler, *this, "points handler");
}

void LevelProgressController::InitWith(PlayerCharacterView& player) {
    // Set here as well as in MoveTo, so that GetCurrentPoint and GetFuturePoint already have an
    // answer before the level starts.
    currentPoint = Engine::Ref<Point>(Handler().InitialPoint());
    playerInstance = Engine::Ref<PlayerCharacterView>(player);
    player.OnDeath.Add(this, &LevelProgressController::FailLevel);
}

void LevelProgressController::StartLevel() {
    MoveTo(Engine::Ref<Point>(Handler().InitialPoint()));
}

// The point is taken by value on purpose. OnPointCompleted passes pointAfterCurrent, which this
// method overwrites before it waits, so a reference would suddenly mean the point after the
// intended one.
Engine::FireAndForget LevelProgressController::MoveTo(Engine::Ref<Point> point) {
    if (attemptEnded) {
        co_return;
    }
    // GetFuturePoint counts from currentPoint, so this has to precede both the signal and the
    // lookup of the point to prepare.
    currentPoint = point;
    point->SetActivePortal(true);
    SendPointChangedSignal();
    pointAfterCurrent = Engine::Ref<Point>(GetFuturePoint(1));
    if (Point* next = pointAfterCurrent.Get()) {
        next->Prepare();
    }
    PlayerCharacterView& player = Required(playerInstance, *this, "player");
    co_await player.GetMovementExecutor().Move(point->TargetMovementType(), point->GetTransform().GetPosition());
    // Done ahead of the check below, so the portal does not stay lit when the attempt ended during
    // the move.
    point->SetActivePortal(false);
    Sounds->TryPlayAndHaptic(onMovingPointSoundId);
    // Whoever died or left on the way does not start the point.
    if (attemptEnded) {
        co_return;
    }
    // Attached before StartPoint, so a completion raised inside that call would still be heard.
    point->OnAllChallengesCompleted.Add(this, &LevelProgressController::OnPointCompleted);
    point->StartPoint();
}

void LevelProgressController::OnPointCompleted() {
    if (Point* point = currentPoint.Get()) {
        point->RemoveEvents();
    }
    // Null after the last point: the chain stops there, and completing the level is not announced
    // from here.
    if (pointAfterCurrent) {
        MoveTo(pointAfterCurrent);
    }
}

Point* LevelProgressController::GetFuturePoint(int offset) const {
    const Point* current = currentPoint.Get();
    if (current == nullptr) {
        return nullptr;
    }
    const std::vector<Engine::Ref<Point>>& points = Handler().LevelPoints();
    const int index = Handler().IndexOf(*current) + offset;
    // With four points and the current one at index 2, offset 1 gives index 3, the last point,
    // while offset 2 gives 4 and so null.
    if (index < 0 || index >= static_cast<int>(points.size())) {
        return nullptr;
    }
    return points[static_cast<std::size_t>(index)].Get();
}

void LevelProgressController::SendPointChangedSignal() {
    SignalBus->Fire(PointChanged{.Current = currentPoint, .Next = Engine::Ref<Point>(GetFuturePoint(2))});
}

void LevelProgressController::FailLevel() {
    if (attemptEnded) {
        return;
    }
    // Set before the signals go out, so a handler that leads back here returns at the check above
    // and the level fails once.
    attemptEnded = true;
    Sounds->TryPlayAndHaptic(onLevelFailingSoundId);
    SignalBus->Fire<PlayerDied>();
    SignalBus->Fire<LevelFailing>();
}

void PassedPointsProgressController::Start() {
    SignalBus->Subscribe<PointChanged>(this, &PassedPointsProgressController::OnPointChanged);
}

void PassedPointsProgressController::Destroyed() {
    if (Engine::SignalBus* bus = SignalBus.Get()) {
        bus->Unsubscribe<PointChanged>(this, &PassedPointsProgressController::OnPointChanged);
    }
}

void PassedPointsProgressController::OnPointChanged() {
    ++pointsPassed;
    const auto count = static_cast<float>(Required(pointsHandler, *this, "points handler").LevelPoints().size());
    SignalBus->Fire(LevelProgressChanged{.currentProgress = static_cast<float>(pointsPassed) / count});
}

void SpeedParticlesView::Start() {
    Required(tracker, *this, "tracker").OnSpeedChanged.Add(this, &SpeedParticlesView::OnSpeedChanged);
}

void SpeedParticlesView::Destroyed() {
    if (PlayerMoveTracker* watched = tracker.Get()) {
        watched->OnSpeedChanged.Remove(this, &SpeedParticlesView::OnSpeedChanged);
    }
}

void SpeedParticlesView::OnSpeedChanged(float speed) {
    Engine::Object* particles = targetParticles.Get();
    // The threshold itself counts as fast enough: at 600, a speed of 600 shows the particles and
    // 599 hides them.
    const bool show = speed >= minRequiredSpeedToShow;
    // Comparing with the present state leaves the object untouched by reports that do not cross
    // the threshold.
    if (particles != nullptr && particles->IsActiveSelf() != show) {
        particles->SetActive(show);
    }
}

}  // namespace Kestrova::Vortane::Game
