#pragma once

#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/camera_target.h"
#include "game/common/game_signals.h"
#include "game/common/point.h"

namespace Engine {
class TargetGroup;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class CustomEnemyTiming;
class PlayerCharacterView;

/// Fills the target group that the player's head camera looks at: the running challenges' objects, weighted by
/// their nearness to the player and to the nearest of them, or the current and the coming point where nothing is
/// to be fought.
class PlayerTargetAimer final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerTargetAimer>& type);

    void InitWith(PlayerCharacterView& player, Engine::TargetGroup& targetGroup);
    /// The framing before the first PointChanged of the level.
    void AddFirstTarget(Point& point, Point* next);
    /// Builds the group anew, unless the extra wait after the configured enemy kind's death holds it.
    void SetNewTarget();
    static float Remap(float value, float iMin, float iMax, float oMin, float oMax) {
        return oMin + (value - iMin) / (iMax - iMin) * (oMax - oMin);
    }

    bool UpdatesEachFrame() const { return updateInfoEachFrame; }
    ICameraTarget* GetNearestEnemy() const { return nearestEnemy.Get(); }

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<CustomEnemyTiming> customEnemyTiming;

    float theNearestEnemyFocusWeight = 8.0F;
    int roundingValueToDecimal = 3;
    float rigTargetRadius = 1.0F;
    float maxDistanceToPlayerFocusWeight = 4.0F;
    float minDistanceToPlayerFocusWeight = 0.5F;
    float distanceToPlayerRadius = 4.0F;
    float maxDistanceToTheNearestEnemyFocusWeight = 4.0F;
    float minDistanceToTheNearestEnemyFocusWeight = 0.5F;
    float distanceToTheNearestEnemyRadius = 4.0F;

protected:
    void Start() override;
    void Update() override;
    void Destroyed() override;

private:
    void OnPointChanged(const PointChanged& signal);
    void AddPointTargets();
    void AddMember(Engine::Transform& target, float weight);
    float Weight(float distance, float radius, float maxWeight, float minWeight) const;

    Engine::Ref<Point> currentPoint;
    Engine::Ref<Point> nextPoint;
    Engine::Ref<PlayerCharacterView> player;
    Engine::Ref<ICameraTarget> nearestEnemy;
    Engine::Ref<Engine::TargetGroup> targetGroup;
    bool updateInfoEachFrame = false;
};

}  // namespace Kestrova::Vortane::Game
