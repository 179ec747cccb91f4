/*
 * Runs drifting background stars and a sprite switch tied to a toggle. StarsSpawner keeps a
 * routine that spawns a batch, waits and repeats; each star gets a start point, an end point and
 * the shared tween id, and from then on StarView::MoveTo carries it through drift and fade to its
 * own destruction. Spawning begins only when StartSpawning is called. Stopping it leaves the
 * flying stars alone, whereas destroying the spawner also kills the tweens under its id.
 */
#include "game/ui/stars.h"

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace Kestrova::Vortane::Game {

namespace {

float Draw(Engine::Vector2 range) {
    return Engine::Application::Current().GetRandom().Range(range.x, range.y);
}

}  // namespace

void StarView::Describe(Engine::TypeBuilder<StarView>& type) {
    type.Field("canvasGroup", &StarView::canvasGroup)
        .Field("rectTrans", &StarView::rectTrans)
        .Field("scaleRange", &StarView::scaleRange)
        .Field("moveDurationRange", &StarView::moveDurationRange)
        .Field("moveEase", &StarView::moveEase)
        .Field("rotationDurationRange", &StarView::rotationDurationRange)
        .Field("rotationEase", &StarView::rotationEase)
        .Field("fadingDuration", &StarView::fadingDuration)
        .Field("fadeEase", &StarView::fadeEase);
}

void StarView::MoveTo(Engine::Vector3 endPoint, const std::string& movementId) {
    if (Engine::RectTransform* rect = rectTrans.Get()) {
        // The width alone is scaled and used for both sides, so the star becomes square: a width
        // of 40 with a factor of 1.5 gives 60 by 60.
        const float side = rect->GetSize().x * Draw(scaleRange);
        rect->SetSize(Engine::Vector2(side));
    }
    const float moveTime = Draw(moveDurationRange);
    const float rotationTime = Draw(rotationDurationRange);
    // The upper bound of the whole-number Range is left out, so the draw is 0 or 1 and picks the
    // direction of the spin.
    const float spin = Engine::Application::Current().GetRandom().Range(0, 2) == 0 ? 180.0F : -180.0F;

    Engine::Transform& transform = GetTransform();
    // The spin repeats without end on its own, tied to the star: the sequence ends with the fade, and the star's
    // destruction takes the spin with it.
    Engine::Tween::RotateBy(transform, Engine::Vector3(0.0F, 0.0F, spin), rotationTime, Engine::Space::Self)
        .SetEase(rotationEase)
        .SetLoops(-1, Engine::LoopType::Incremental)
        .SetId(movementId)
        .SetTarget(GetObject());
    // The move is inserted at time 0, alongside the interval, so the drift starts at once. The
    // fade is appended further down and therefore comes after it.
    Engine::Sequence sequence = Engine::Tween::Sequence().AppendInterval(0.2F).Insert(
        0.0F, Engine::Tween::Move(transform, endPoint, moveTime).SetEase(moveEase));
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // The callbacks hold references instead of plain pointers, because the group or the star
        // may be gone by the time a tween calls back.
        Engine::Ref<Engine::CanvasGroup> faded = *group;
        sequence.Append(Engine::Tween::Value(group->alpha, 0.0F, fadingDuration, [faded](float alpha) {
                            if (Engine::CanvasGroup* alive = faded.Get()) {
                                alive->alpha = alpha;
                            }
                        }).SetEase(fadeEase));
    }
    Engine::Ref<Engine::Object> star = GetObject();
    sequence.SetId(movementId).SetTarget(GetObject()).OnComplete([star] {
        if (Engine::Object* alive = star.Get()) {
            Engine::Destroy(*alive);
        }
    });
}

void StarView::Destroyed() {
    // Both the spin and the sequence name this object as their target, so this one call ends them
    // together.
    Engine::Tween::KillTweensOf(GetObject());
}

void StarsSpawner::Describe(Engine::TypeBuilder<StarsSpawner>& type) {
    type.Field("starViewPrefab", &StarsSpawner::starViewPrefab)
        .Field("spawnPoints", &StarsSpawner::spawnPoints)
        .Field("spawnRoot", &StarsSpawner::spawnRoot)
        .Field("direction", &StarsSpawner::direction)
        .Field("movementDistanceRange", &StarsSpawner::movementDistanceRange)
        .Field("spawnFrequencyRange", &StarsSpawner::spawnFrequencyRange)
        .Field("spawningDelay", &StarsSpawner::spawningDelay)
        .Field("starsTweensId", &StarsSpawner::starsTweensId);
}

void StarsSpawner::StartSpawning() {
    // With a single point, SpawnStar could never find one that differs from the last used, and its
    // loop would not end.
    if (spawnPoints.size() < 2) {
        throw Engine::Error(
            Engine::Format("\"{0}\" needs at least two spawnPoints so that two stars in a row can "
                           "start apart; it has {1}.",
                           GetObject().GetPath(), spawnPoints.size()));
    }
    if (!starViewPrefab) {
        throw Engine::Error(Engine::Format("\"{0}\" has no starViewPrefab.", GetObject().GetPath()));
    }
    // The checks come first, so a failed call leaves a running routine untouched. A repeated call
    // replaces the old routine, so that two never spawn side by side.
    spawnRoutine.Stop();
    spawnRoutine = Spawn();
}

void StarsSpawner::StopSpawning() {
    spawnRoutine.Stop();
}

void StarsSpawner::Destroyed() {
    spawnRoutine.Stop();
    Engine::Tween::KillById(starsTweensId);
}

Engine::Routine StarsSpawner::Spawn() {
    while (true) {
        // The bounds are cut to whole numbers and the upper one is left out: a range of 2 to 5
        // gives 2, 3 or 4 stars, the default of 1 to 2 always one.
        const int count = Engine::Application::Current().GetRandom().Range(static_cast<int>(spawnFrequencyRange.x),
                                                                           static_cast<int>(spawnFrequencyRange.y));
        for (int i = 0; i < count; ++i) {
            SpawnStar();
        }
        co_await Engine::Seconds(spawningDelay);
    }
}

void StarsSpawner::SpawnStar() {
    Engine::Random& random = Engine::Application::Current().GetRandom();
    Engine::Transform* point = nullptr;
    // Draws again on an empty reference or on the previous star's point, so the loop ends only
    // when another live point is listed.
    do {
        point = spawnPoints[random.Range(0, static_cast<int>(spawnPoints.size()))].Get();
    } while (point == nullptr || point == lastUsedSpawningPoint.Get());
    lastUsedSpawningPoint = *point;

    StarView& star = starViewPrefab.Instantiate({.parent = spawnRoot ? &spawnRoot->GetObject() : &GetObject(),
                                                 .position = point->GetPosition(),
                                                 .rotation = Engine::QuaternionIdentity()});
    const float distance = Draw(movementDistanceRange);
    // Only the height changes: from y = 10 with a distance of 3, Up ends at 13 and Down at 7.
    Engine::Vector3 end = star.GetTransform().GetPosition();
    end.y += direction == MoveDirection::Up ? distance : -distance;
    star.MoveTo(end, starsTweensId);
}

void SpritesSwaper::Describe(Engine::TypeBuilder<SpritesSwaper>& type) {
    type.Field("spriteOn", &SpritesSwaper::spriteOn)
        .Field("spriteOff", &SpritesSwaper::spriteOff)
        .Field("image", &SpritesSwaper::image)
        .Field("toggle", &SpritesSwaper::toggle);
}

void SpritesSwaper::Start() {
    if (Engine::Toggle* switcher = toggle.Get()) {
        // The listener hears only later changes, so the toggle's present state is applied once by
        // hand.
        SwapSprites(switcher->IsOn());
        Engine::Ref<SpritesSwaper> self = *this;
        switcher->onValueChanged.AddListener([self](bool isOn) {
            if (SpritesSwaper* alive = self.Get()) {
                alive->SwapSprites(isOn);
            }
        });
    }
}

void SpritesSwaper::SwapSprites(bool isOn) {
    if (Engine::Image* shown = image.Get()) {
        shown->SetSprite(isOn ? spriteOn : spriteOff);
    }
}

}  // namespace Kestrova::Vortane::Game
