#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "game/common/point.h"
#include "game/player/character/hands_view.h"

namespace Kestrova::Vortane::Game {

/// The reference values of the player's moves: durations and jump height apply as given at `referenceDistance` and
/// grow in proportion with the distance.
class PlayerMovementSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<PlayerMovementSettings>& type) {
        type.Field("jumpingEase", &PlayerMovementSettings::jumpingEase)
            .Field("referenceDistance", &PlayerMovementSettings::referenceDistance)
            .Field("referenceJumpPower", &PlayerMovementSettings::referenceJumpPower)
            .Field("numJumps", &PlayerMovementSettings::numJumps)
            .Field("referenceJumpingDuration", &PlayerMovementSettings::referenceJumpingDuration)
            .Field("runningEase", &PlayerMovementSettings::runningEase)
            .Field("referenceRunningDuration", &PlayerMovementSettings::referenceRunningDuration);
    }

    Engine::Ease jumpingEase = Engine::Ease::Linear;
    float referenceDistance = 20.0F;
    float referenceJumpPower = 5.0F;
    int numJumps = 1;
    float referenceJumpingDuration = 1.5F;
    Engine::Ease runningEase = Engine::Ease::Linear;
    float referenceRunningDuration = 1.5F;
};

/// One way of reaching a point.
class IBaseMovement {
public:
    virtual ~IBaseMovement() = default;

    virtual MovementType GetMovementType() const = 0;
    /// Ends when the move's animation ends, completed or stopped.
    virtual Engine::Task<> MoveTo(Engine::Transform& target, Engine::Vector3 endPoint) = 0;
};

/// What both moves share: the hands, the settings and the distance factor.
class PlayerMovement : public IBaseMovement {
public:
    PlayerMovement(CharacterHandsView& handsView, const PlayerMovementSettings& movementSettings)
        : handsView(handsView), movementSettings(movementSettings) {}

protected:
    /// Starts the hands' return to rest without waiting for it.
    void UpdateHandsRotation();
    /// The distance to the end over the reference distance.
    float DistanceFactor(const Engine::Transform& target, Engine::Vector3 endPoint) const;

    CharacterHandsView& handsView;
    const PlayerMovementSettings& movementSettings;
};

/// Runs straight to the point.
class RunPlayerMovement final : public PlayerMovement {
public:
    using PlayerMovement::PlayerMovement;

    MovementType GetMovementType() const override { return MovementType::Running; }
    Engine::Task<> MoveTo(Engine::Transform& target, Engine::Vector3 endPoint) override;
};

/// Jumps to the point in an arc.
class JumpPlayerMovement final : public PlayerMovement {
public:
    using PlayerMovement::PlayerMovement;

    MovementType GetMovementType() const override { return MovementType::Jumping; }
    Engine::Task<> MoveTo(Engine::Transform& target, Engine::Vector3 endPoint) override;
};

/// Moves the player from point to point as each point asks.
class PlayerMovementExecutor final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerMovementExecutor>& type) {
        type.Field("handsView", &PlayerMovementExecutor::handsView)
            .Field("movementSettings", &PlayerMovementExecutor::movementSettings);
    }

    /// The move of that kind to `endPoint`; a kind that has no move (None) ends at once, where the player stands.
    Engine::Task<> Move(MovementType movementType, Engine::Vector3 endPoint);

    Engine::Ref<CharacterHandsView> handsView;
    std::shared_ptr<const PlayerMovementSettings> movementSettings;

protected:
    void Created() override;

private:
    std::vector<std::unique_ptr<IBaseMovement>> movementMethods;
};

}  // namespace Kestrova::Vortane::Game
