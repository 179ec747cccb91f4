#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/layers.h"

namespace Engine {

class Collider;
class Joint;
class HingeJoint;

namespace Detail {
class Simulation;
struct ColliderEntry;
struct JointEntry;
struct PhysicsActor;
}  // namespace Detail

/// Counts for the statistics.
struct PhysicsStatistics {
    int bodies = 0;
    int colliders = 0;
    /// Pairs of colliders that touched in the last step.
    int touchingPairs = 0;
    int joints = 0;
    /// Wall-clock seconds of every step so far: the whole of Simulate, and the part of it inside the solver and
    /// collision detection. The difference is what the engine adds.
    double stepSeconds = 0.0;
    double solverSeconds = 0.0;
};

/// The application's physics world: the bodies and colliders of the open scenes, the collision matrix of the 32
/// layers, gravity, and the queries. It steps at `FramePoint::PhysicsSimulate`, once per `Clock::physicsStep`, and
/// tells the contacts of each step after it. One exists per application; main thread only.
class Physics {
public:
    /// Attaches to the frame loop, whose call does nothing once the physics has gone, with the settings of the
    /// current content's `Settings/Physics`. Without content or that file every layer touches every other and
    /// gravity is the earth's. Colliders and bodies already live join at once.
    explicit Physics(FrameLoop& loop);
    Physics(FrameLoop& loop, const PhysicsSettings& settings);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    /// The physics of the running application; throws Error when there is none.
    static Physics& Current();
    static Physics* TryCurrent();

    /// Gravity, the matrix and the trigger default from settings. Throws Error for a layer name that the layers of
    /// the application do not have.
    void Configure(const PhysicsSettings& settings);

    Vector3 GetGravity() const { return gravity; }
    void SetGravity(Vector3 value);
    bool GetLayersCollide(int layerA, int layerB) const;
    /// Both ways; throws Error for a layer outside 0 to 31.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    /// The layers that objects on `layer` touch.
    LayerMask GetCollisionMask(int layer) const;
    bool GetQueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

    /// While off, the frame loop does not step; queries still see every collider where it is.
    bool IsSimulating() const { return simulating; }
    void SetSimulating(bool value) { simulating = value; }
    /// One step of `seconds`, then its contacts, triggers and broken joints are told. The frame loop calls it.
    void Simulate(float seconds);
    /// Brings the world up to date with the transforms, which every query and step does first.
    void SyncTransforms();

    /// The nearest hit along a ray. A zero direction or distance finds nothing; so does a ray from inside a shape.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = maxQueryDistance,
                                      LayerMask mask = LayerMask::Everything(),
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider along the ray, once each, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = maxQueryDistance,
                                       LayerMask mask = LayerMask::Everything(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// The first collider that a sphere moving from `origin` meets; colliders that it overlaps at the start are
    /// passed over, and a zero direction or distance finds nothing.
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                         float maxDistance = maxQueryDistance, LayerMask mask = LayerMask::Everything(),
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider that the sphere meets, once each, nearest first. Those that it overlaps at the start come first
    /// at distance 0, so a zero direction or distance gives the overlaps alone.
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                          float maxDistance = maxQueryDistance,
                                          LayerMask mask = LayerMask::Everything(),
                                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// As SphereCast, for a box of these half extents turned by `orientation`.
    std::optional<RaycastHit> BoxCast(Vector3 centre, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                                      float maxDistance = maxQueryDistance, LayerMask mask = LayerMask::Everything(),
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<RaycastHit> BoxCastAll(Vector3 centre, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                                       float maxDistance = maxQueryDistance, LayerMask mask = LayerMask::Everything(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// As SphereCast, for a capsule round the segment between two world points.
    std::optional<RaycastHit> CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                          float maxDistance = maxQueryDistance,
                                          LayerMask mask = LayerMask::Everything(),
                                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<RaycastHit> CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                           float maxDistance = maxQueryDistance,
                                           LayerMask mask = LayerMask::Everything(),
                                           QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// The colliders that reach within `radius` of `centre` (a radius of 0 finds those that hold the point), in the
    /// order in which they joined the world, which does not change while they stay in it.
    std::vector<Ref<Collider>> OverlapSphere(Vector3 centre, float radius, LayerMask mask = LayerMask::Everything(),
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// A group for colliders that must not touch each other; never 0.
    std::uint32_t NewIgnoreGroup() { return ++lastIgnoreGroup; }
    /// The group of every broken part's pieces: they land on the world and knock other bodies but pass through each
    /// other, so that a heap of debris costs no collision tests among its pieces.
    std::uint32_t DebrisGroup() {
        if (debrisGroup == 0) {
            debrisGroup = NewIgnoreGroup();
        }
        return debrisGroup;
    }
    /// Puts a collider in such a group, or in none with 0.
    void SetIgnoreGroup(Collider& collider, std::uint32_t group);

    PhysicsStatistics GetStatistics() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class HingeJoint;

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Reshape(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    void Reconfigure(Rigidbody& body);
    Vector3 GetVelocity(const Rigidbody& body, bool angular) const;
    void SetVelocity(Rigidbody& body, Vector3 value, bool angular);
    void Push(Rigidbody& body, Vector3 amount, const std::optional<Vector3>& position, ForceMode mode, bool torque);
    Vector3 GetWorldCentreOfMass(const Rigidbody& body) const;
    bool IsSleeping(const Rigidbody& body) const;
    void WakeUp(Rigidbody& body);
    void Attach(Joint& joint);
    void Detach(Joint& joint);
    void Reconfigure(Joint& joint);
    float GetHingeAngle(const HingeJoint& joint) const;
    Bounds GetBounds(const Collider& collider) const;
    std::optional<RaycastHit> RaycastOne(const Collider& collider, Vector3 origin, Vector3 direction,
                                         float maxDistance);
    Vector3 ClosestPoint(const Collider& collider, Vector3 point) const;

    bool IncludesTriggers(QueryTriggers triggers) const;
    void RefreshAllMasks();
    /// Puts a collider into the body's shape, or into an actor of its own: a follower of the body for a trigger, a
    /// static collider without a body.
    void Link(Detail::ColliderEntry& entry, Rigidbody* body);
    void Unlink(Detail::ColliderEntry& entry);
    void RemoveActor(Detail::PhysicsActor& actor);
    /// Builds the body's shape from its solid colliders and puts it back into the world.
    void RebuildBody(Detail::PhysicsActor& actor);
    void ApplyProperties(Detail::PhysicsActor& actor);
    void RemoveConstraint(Detail::JointEntry& entry);
    void BuildJoints();
    /// Writes the moved dynamic bodies into their transforms.
    void WriteBack();
    void ScanContacts();
    std::vector<RaycastHit> Ray(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                QueryTriggers triggers, bool all);

    std::unique_ptr<Detail::Simulation> simulation;
    std::shared_ptr<Physics*> attachment;
    Vector3 gravity{0.0F, -9.81F, 0.0F};
    std::uint32_t collisionMasks[Layers::count];
    bool queriesHitTriggers = true;
    bool simulating = true;
    std::uint32_t lastIgnoreGroup = 0;
    std::uint32_t debrisGroup = 0;
    double stepSeconds = 0.0;
    double solverSeconds = 0.0;
    Physics* previous = nullptr;
};

}  // namespace Engine
