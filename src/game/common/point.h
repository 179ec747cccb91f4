#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/common/enemy_specification.h"
#include "game/common/point_challenge.h"

namespace Engine {
class Object;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class ICameraTarget;

/// How the player reaches a level point.
enum class MovementType : std::uint8_t {
    None = 0,
    Running = 1,
    Jumping = 2,
};

/// The two waits of a point, in seconds.
struct PointTimings {
    static void Describe(Engine::TypeBuilder<PointTimings>& type) {
        type.Field("delayAfterEnd", &PointTimings::delayAfterEnd)
            .Field("delayBeforeStart", &PointTimings::delayBeforeStart);
    }

    /// From the last blocking challenge's completion to the player leaving.
    float delayAfterEnd = 0.0F;
    /// From the player's arrival to the first challenges starting.
    float delayBeforeStart = 0.0F;
};

/// The timings of every point without its own, and the extra wait after the death of one kind of enemy.
class PointTimingSettingsData final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<PointTimingSettingsData>& type) {
        type.Field("pointTimings", &PointTimingSettingsData::pointTimings)
            .Field("customSpecification", &PointTimingSettingsData::customSpecification)
            .Field("delayAfterDeath", &PointTimingSettingsData::delayAfterDeath);
    }

    PointTimings pointTimings;
    EnemySpecification customSpecification = EnemySpecification::Common;
    float delayAfterDeath = 0.0F;
};

/// The challenges of one point: it starts the open ones of the highest priority together, the next priority once
/// those are done, and tells when no blocking challenge is left open.
class PointChallengesController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PointChallengesController>& type) {
        type.Field("challenges", &PointChallengesController::challenges);
    }

    /// What the camera should frame at this point now.
    std::vector<Engine::Ref<ICameraTarget>> ViewTargets;
    Engine::Event<> OnAllChallengesCompleted;
    /// Each challenge as it is started, by its specification.
    Engine::Event<ChallengeSpecification> OnChallengeStarted;

    /// With no challenges, or once every blocking one is complete; challenges that block nothing never count.
    bool AllCompleted() const;
    const std::vector<Engine::Ref<PointChallenge>>& Challenges() const { return challenges; }
    const std::vector<Engine::Ref<PointChallenge>>& LastActiveChallenges() const { return lastActiveChallenges; }

    /// Every challenge's own initialisation, in list order; done when all of them are.
    Engine::Task<> Initialize();
    /// Listens to every challenge's completion, then prepares each.
    void PrepareChallenges();
    /// Starts the next challenges while a blocking one is open; otherwise stops listening and tells that the
    /// point is done.
    void CheckIfAllChallengesCompleted();
    void EnableChallenge() { CheckIfAllChallengesCompleted(); }
    /// Switches off the objects of the first challenge of that specification and lets it read them again; throws
    /// Error when the point has none.
    void DisableAndUpdateChallengeListFor(ChallengeSpecification specification);
    /// Authoring: drops challenges that have gone, appends the active ones below that are not listed yet, in
    /// hierarchy order, and lets each read its objects again.
    void UpdateChallenges();

    std::vector<Engine::Ref<PointChallenge>> challenges;

private:
    void StartNextChallenges();
    void UpdateViewTargets();

    std::vector<Engine::Ref<PointChallenge>> lastActiveChallenges;
};

/// A stop of the level: the player arrives, the point's challenges run after its delay before start, and once no
/// blocking challenge is open it lets the player go after its delay after end.
class Point : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Point>& type);

    /// The player may leave.
    Engine::Event<> OnAllChallengesCompleted;

    int Id() const { return id; }
    PointChallengesController* ChallengesController() const { return challengesController.Get(); }
    /// Whether no blocking challenge is open.
    bool IsEmpty() const;
    MovementType TargetMovementType() const { return targetMovementType; }
    /// What the camera frames for this point: the view target, or the point itself.
    Engine::Transform& ViewTarget();
    const PointTimingSettingsData& GetPointTimingSettings() const { return *PointTimingSettings; }
    /// Taken when the point's object starts, while the level is still loading.
    bool IsInitiallyEmpty() const { return isInitiallyEmpty; }

    Engine::Task<> Initialize();
    void Prepare();
    /// The player has arrived.
    virtual void StartPoint();
    /// Shows or hides the portal, unless the point leaves its portal alone.
    void SetActivePortal(bool active);
    /// Forgets every listener of OnAllChallengesCompleted.
    void RemoveEvents() { OnAllChallengesCompleted.Clear(); }
    float GetDelayBeforeStart() const;
    float GetDelayAfterEnd() const;

    Engine::Injected<const PointTimingSettingsData> PointTimingSettings;
    /// The point's place in its level's travel order, from 0; "pointId" in data, as "id" names a component within
    /// its file.
    int id = 0;
    Engine::Ref<PointChallengesController> challengesController;
    Engine::Ref<Engine::Object> portal;
    bool enablePortal = true;
    MovementType targetMovementType = MovementType::Jumping;
    bool useCustomTimings = false;
    PointTimings customPointTimings;
    Engine::Ref<Engine::Transform> viewTarget;

protected:
    void Start() override;

private:
    Engine::FireAndForget WaitAndCheck();
    void OnChallengesCompleted();
    Engine::FireAndForget MoveOn();

    bool isInitiallyEmpty = false;
};

/// The id of the point the player went to last: 0 before the first of a run, and it stays after a level ends.
class ICurrentPointProvider {
public:
    virtual ~ICurrentPointProvider() = default;
    virtual int CurrentPointId() const = 0;
};

}  // namespace Kestrova::Vortane::Game
