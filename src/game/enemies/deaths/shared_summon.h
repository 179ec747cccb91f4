#pragma once

#include <optional>
#include <utility>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Game {

/// How far above the ground a summoned creature stands, so that its feet and its ring do not flicker in it.
inline constexpr float summonedAboveGround = 0.01F;

/// A creature or prop that a death effect shows, made as a free scene object and removed with whatever holds it: the
/// effect's step, its coroutine frame or its component. Destroying the holder mid-sequence, as leaving the level
/// does, therefore still removes the actor. `Release` leaves it in the scene for good.
template <class T>
class SummonedActor {
public:
    SummonedActor() = default;
    SummonedActor(const Engine::Template<T>& actor, Engine::Vector3 position, Engine::Quaternion rotation)
        : held(&actor.Instantiate({.position = position, .rotation = rotation, .inject = false})) {}
    /// Takes over an actor made elsewhere, such as by a spawner.
    explicit SummonedActor(T& made) : held(&made) {}
    SummonedActor(const SummonedActor&) = delete;
    SummonedActor& operator=(const SummonedActor&) = delete;
    SummonedActor(SummonedActor&& other) noexcept : held(std::exchange(other.held, {})) {}
    SummonedActor& operator=(SummonedActor&& other) noexcept {
        if (this != &other) {
            Remove();
            held = std::exchange(other.held, {});
        }
        return *this;
    }
    ~SummonedActor() { Remove(); }

    /// The actor; null once it is removed or gone.
    T* Get() const { return held.Get(); }
    T* operator->() const { return held.Get(); }
    explicit operator bool() const { return static_cast<bool>(held); }

    /// Removes the actor now, at the end of the frame; harmless when it is already gone.
    void Remove() {
        if (T* actor = held.Get()) {
            Engine::Destroy(actor->GetObject());
        }
        held.Reset();
    }
    /// Leaves the actor where it is, for good.
    void Release() { held.Reset(); }

private:
    Engine::Ref<T> held;
};

/// The ground within `distance` below a point where a summoned actor comes out of it, trigger colliders included. The
/// ray starts a little above the point, so that the ground that a body stands on is found however it meets the feet.
std::optional<Engine::RaycastHit> FindGroundBelow(Engine::Vector3 point, float distance, Engine::LayerMask ground);

}  // namespace Kestrova::Vortane::Game
