#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class Object;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class ICameraTarget;

// The numbers of these enumerations are stored in level scenes.

/// What a challenge of a point is about.
enum class ChallengeSpecification : std::int32_t {
    Enemies = 0,
    Boss = 1,
    Chest = 2,
    Obstacle = 3,
};

/// Whether a challenge holds the player at its point until it is done.
enum class ChallengeSignificance : std::int32_t {
    None = 0,
    Blocker = 1,
};

/// Open challenges of the highest priority run together; a lower one starts once no higher one is open.
enum class ChallengePriority : std::int32_t {
    None = 0,
    VeryLow = 1,
    Low = 2,
    Moderate = 3,
    High = 4,
    VeryHigh = 5,
};

/// Of the started challenges, the camera frames those of the highest of these.
enum class CameraTargetPriority : std::int32_t {
    None = 0,
    VeryLow = 1,
    Low = 2,
    Moderate = 3,
    High = 4,
    VeryHigh = 5,
};

/// One challenge of a level point: its enemies, its chest or its obstacles. The point's challenges controller
/// prepares and starts it, and evaluates the point again whenever it raises OnCompleted.
class PointChallenge : public Engine::Component {
public:
    /// Raised by Complete.
    Engine::Event<> OnCompleted;

    virtual bool IsCompleted() const = 0;
    /// The challenge's objects that the camera may frame now.
    virtual std::vector<Engine::Ref<ICameraTarget>> CameraViewTargets() const = 0;

    /// Makes the challenge's objects while the level is built; nothing by default.
    virtual Engine::Task<> Initialize() { return Engine::CompletedTask(); }
    /// The player leaves for the point before this one's; by default the challenge listens to its objects.
    virtual void PrepareChallenge() { Subscribe(); }
    /// Reads the challenge's objects from the scene again.
    virtual void UpdateChallengeTargetList() = 0;
    /// Every evaluation of the point that finds this challenge among the open ones of the top priority starts it
    /// again, so a start must bear being repeated.
    virtual void StartChallenge() = 0;
    /// Switches the challenge's objects off.
    virtual void DisableAllChallengeObjects() = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

    /// Stored in the scene; each kind of challenge gives its own defaults.
    ChallengeSpecification specification = ChallengeSpecification::Enemies;
    ChallengeSignificance significance = ChallengeSignificance::Blocker;
    ChallengePriority priority = ChallengePriority::None;
    CameraTargetPriority cameraTargetPriority = CameraTargetPriority::None;

    /// Stops listening to the objects, then raises OnCompleted.
    void Complete() {
        Unsubscribe();
        OnCompleted.Raise();
    }
};

/// Something to gather at a point: a chest's reward, a weapon to pick up, or what an enemy carries. Also a camera
/// target while it waits to be gathered.
class ICollectable {
public:
    virtual ~ICollectable() = default;

    /// True once gathered; it never goes back.
    virtual bool WasGathered() const = 0;
    /// Makes it available to the player.
    virtual void Enable() = 0;
    virtual Engine::Object& SceneObject() = 0;
    /// Raised once, right after WasGathered became true; the argument is the collectable itself.
    Engine::Event<ICollectable&> OnGathered;
};

}  // namespace Kestrova::Vortane::Game
