#pragma once

#include <memory>
#include <optional>

#include "engine/assets/pool.h"
#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "toolkit/damage/attack.h"

namespace Engine {
class Camera;
class InputAction;
class InputActionSet;
}  // namespace Engine

namespace Kestrova::Dev {

/// Throws a missile from the hand at the point of the world under each tap of the game's Tap action, and bursts it
/// there: a figure in the blast falls as a ragdoll, a breakable part shatters into its pieces, and with `blastSetup`
/// every damage receiver in the blast takes an attack. The test scenes' stand-in for a weapon.
class ShowcaseThrower final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseThrower>& type);

    ~ShowcaseThrower() override;

private:
    void Start() override;
    void OnTap(const Engine::InputAction& tap);
    Engine::FireAndForget Fly(Engine::Vector3 target);
    void Burst(Engine::Vector3 point);
    Engine::FireAndForget Expire(Engine::Spawned<Engine::Object> effect);

    Engine::Ref<Engine::Camera> camera;
    /// Where the missile leaves from.
    Engine::Ref<Engine::Transform> hand;
    Engine::Template<Engine::Object> missile;
    Engine::Template<Engine::Object> explosion;
    /// Metres per second.
    float speed = 24.0F;
    /// Metres that the path rises above the straight line halfway.
    float arc = 0.8F;
    /// Metres that a tap over the sky throws.
    float reach = 40.0F;
    /// Metres around the burst that figures fall and parts break.
    float blastRadius = 2.5F;
    /// Newton seconds given to each piece of a broken part.
    float breakForce = 2.5F;
    /// Seconds that the explosion's effects play before they go back to the pool.
    float explosionLifetime = 2.5F;
    /// The attack that each receiver in the blast takes, at its point nearest the burst; none without it.
    std::optional<Vortane::Toolkit::AttackSetup> blastSetup;

    std::shared_ptr<Engine::InputActionSet> actions;
};

}  // namespace Kestrova::Dev
