#pragma once

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_builder.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class IInputProvider;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

/// Turns a tap on the screen into an attack request at a world point. Taps on the interface, taps while disabled and
/// taps too soon after the last accepted one are dropped.
class PlayerTapControl final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerTapControl>& type) {
        type.Inject(&PlayerTapControl::InputProvider)
            .Field("isEnabledByDefault", &PlayerTapControl::isEnabledByDefault)
            .Field("tapTargetLayers", &PlayerTapControl::tapTargetLayers)
            .Field("tapRayDistance", &PlayerTapControl::tapRayDistance)
            .Field("framesBetweenAttacks", &PlayerTapControl::framesBetweenAttacks);
    }

    Engine::Injected<Framework::IInputProvider> InputProvider;
    /// The tap's screen position and the world point under it.
    Engine::Event<Engine::Vector2, Engine::Vector3> OnAttackInPointDirection;

    bool isEnabledByDefault = true;
    Engine::LayerMask tapTargetLayers;
    float tapRayDistance = 6.0F;
    int framesBetweenAttacks = 5;

    /// The entry of every tap, from the input provider or from code that taps for the player.
    void TryAttack(Engine::Vector2 screenPos);
    /// Where the tap ray through the screen point meets the target layers, or the ray's end when it meets nothing.
    Engine::Vector3 FindTargetPoint(Engine::Vector2 screenPos) const;

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }
    /// The camera the ray starts from: the main camera when the control was created.
    void SetCamera(Engine::Camera& camera);

protected:
    void Created() override;
    void Start() override;
    void Update() override;
    void Destroyed() override;

private:
    bool IsOverInterface(Engine::Vector2 screenPos) const;

    Engine::Ref<Engine::Camera> cam;
    bool isEnabled = true;
    int framesWithoutAttack = 0;
    bool listening = false;
};

}  // namespace Kestrova::Vortane::Game
