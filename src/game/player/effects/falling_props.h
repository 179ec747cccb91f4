#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "framework/tools/contact_relays.h"
#include "game/player/effects/despawn_particles.h"

namespace Kestrova::Vortane::Game {

/// A prop thrown by a death effect, which tells where it first lands on a damage receiver: a falling safe or tree.
/// Touches of anything else are ignored, and so is everything after the first landing.
class FallObject : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FallObject>& type) {
        type.Field("rigidbody", &FallObject::rigidbody)
            .Field("sourceRenderer", &FallObject::sourceRenderer)
            .Field("collisionSource", &FallObject::collisionSource);
    }

    /// Throws the prop straight up at `initialSpeed` (down when negative). Ends at the world point of its first
    /// landing on a receiver; a second throw gives the same wait.
    Engine::Task<Engine::Vector3> Fall(float initialSpeed);
    /// The world box of `sourceRenderer`.
    Engine::Bounds GetBounds() const;
    /// Frees the body to tumble every way.
    void TurnOnRotation();
    bool IsEnemyHitted() const { return isEnemyHitted; }

    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Renderer> sourceRenderer;
    Engine::Ref<Framework::CollisionSource> collisionSource;

protected:
    FallObject() = default;

    void Start() override;
    void Destroyed() override;
    virtual void OnCollisionSourceEnter(Engine::Rigidbody* collidedWith, const Engine::Contact& info) = 0;
    /// The common landing: true the first time the prop touches a receiver.
    bool Land(const Engine::Contact& info);

private:
    bool isEnemyHitted = false;
    std::optional<Engine::CompletionSource<Engine::Vector3>> collisionTcs;
    bool subscribed = false;
};

/// A safe that opens with a puff of money once it has landed.
class SafeFallObject final : public FallObject {
public:
    static void Describe(Engine::TypeBuilder<SafeFallObject>& type) {
        type.Base<FallObject>()
            .Field("moneyPoof", &SafeFallObject::moneyPoof)
            .Field("animator", &SafeFallObject::animator)
            .Field("openAnimationName", &SafeFallObject::openAnimationName);
    }

    Engine::Ref<DespawnParticles> moneyPoof;
    Engine::Ref<Engine::Animator> animator;
    std::string openAnimationName = "GetToFace_short";

protected:
    void OnCollisionSourceEnter(Engine::Rigidbody* collidedWith, const Engine::Contact& info) override;

private:
    Engine::FireAndForget Open();
};

/// A falling tree: it lands as the safe does, without opening.
class TreeFallObject final : public FallObject {
public:
    static void Describe(Engine::TypeBuilder<TreeFallObject>& type) { type.Base<FallObject>(); }

protected:
    void OnCollisionSourceEnter(Engine::Rigidbody* collidedWith, const Engine::Contact& info) override;
};

/// Blows the pieces of a broken mesh beside it away from the break's centre, then shrinks each away after a while.
class FracturePushable final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FracturePushable>& type) {
        type.Field("offset", &FracturePushable::offset)
            .Field("pushStrength", &FracturePushable::pushStrength)
            .Field("delayBeforeDisappear", &FracturePushable::delayBeforeDisappear)
            .Field("disappearTime", &FracturePushable::disappearTime)
            .Field("randomness", &FracturePushable::randomness);
    }

    /// `broken` is the object that broke, `piecesRoot` the parent of its pieces.
    void OnFracture(const Engine::Object& broken, Engine::Object& piecesRoot);

    /// Added to the broken object's position for the push's centre.
    Engine::Vector3 offset{0.0F};
    /// Impulse for each piece.
    float pushStrength = 0.0F;
    /// Seconds, each varied by `randomness` (0 to 1) of itself.
    float delayBeforeDisappear = 0.0F;
    float disappearTime = 0.0F;
    float randomness = 0.0F;

protected:
    /// Hears the break of the part on its object, when there is one.
    void Created() override;

private:
    Engine::FireAndForget Disappear(Engine::Ref<Engine::Object> piece);
};

}  // namespace Kestrova::Vortane::Game
