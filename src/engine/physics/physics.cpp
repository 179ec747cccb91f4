/*
 * Runs the scene's bodies, colliders and joints on a Bullet world and answers ray, sweep, overlap
 * and nearest-point queries. Attached colliders have entries, and entries hang on actors, one for
 * each Bullet collision object: a body with its solid colliders, a trigger that follows a body, or
 * a lone static collider. A step copies changed transforms in, lets Bullet move things, writes
 * moving bodies back to their objects, then gathers contacts and raises events. Ray, sweep and
 * overlap queries copy transforms in first as well, so they see the scene as it stands. Version
 * numbers tell which transforms and meshes changed.
 */
#include "engine/physics/physics.h"

#include <chrono>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/assets/resources.h"
#include "engine/async/clock.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/physics/colliders.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/hull_corners.h"
#include "engine/physics/joints.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace Engine {

namespace Detail {

struct PhysicsActor;
struct JointEntry;
struct MeshTriangles;

/// A collider in the world: its shape as built for its current scale, and where it sits in its actor.
struct ColliderEntry {
    // Not owned. The collider points back here through its own `entry`, which `Detach` and the
    // destructor of `Physics` set to null.
    Collider* collider = nullptr;
    // Null while no actor holds the collider: in the middle of a move between actors, while it
    // waits for a body on its object to be switched on, or when its body has gone and it is about
    // to be switched off too.
    PhysicsActor* actor = nullptr;
    /// Counts up as colliders join, so that pairs and overlaps have an order that does not depend on addresses.
    std::uint64_t order = 0;
    // Owned here and lent to a collision object or a compound, so it has to outlive their use of
    // it.
    std::unique_ptr<btCollisionShape> shape;
    /// Keeps the triangles that a mesh shape refers to.
    std::shared_ptr<MeshTriangles> triangles;
    /// The version of the mesh the shape was built from, or 0 for a shape without a mesh.
    std::uint64_t meshVersion = 0;
    // Kept beside the version, so that a swap to another mesh counts as a change even if the two
    // version numbers agree.
    const Mesh* mesh = nullptr;
    // `PoseOf` gives scales above zero, so this first value never matches and the first
    // measurement builds a shape.
    Vector3 builtScale{-1.0F};
    bool builtAsHull = false;
    /// A hull built from the corners of its mesh at unit scale and scaled by the collision library, so that a new
    /// scale changes the shape in place.
    bool scalesInPlace = false;
    /// The shape's place relative to the actor's owner object, in metres and in the owner's rotation.
    Vector3 relativePosition{0.0F};
    Quaternion relativeRotation = QuaternionIdentity();
    /// The shape's place in the frame of the actor's collision object.
    btTransform local = btTransform::getIdentity();
    // The version of the collider's transform when it was last measured. The largest number stands
    // for "not measured", so that the next sync looks at the collider again.
    std::uint64_t version = ~0ULL;
    // A copy of the object's layer from the last refresh of the masks; a sync compares the two to
    // notice a change.
    int layer = 0;
};

enum class ActorKind : std::uint8_t {
    /// A rigid body with its solid colliders.
    Body,
    /// A trigger that moves with a body.
    Follower,
    /// A collider without a body.
    Static,
};

/// One collision object of the simulation.
struct PhysicsActor {
    ActorKind kind = ActorKind::Static;
    /// Its own body, or the one a follower moves with.
    Rigidbody* body = nullptr;
    /// The body's object, or the collider's.
    Object* owner = nullptr;
    // The actor of the body that a follower moves with; null for the other kinds.
    PhysicsActor* leader = nullptr;
    // A body has none, one or several, sorted by `order`. A follower or static actor in the world
    // has exactly one, which `Place` relies on.
    std::vector<ColliderEntry*> colliders;
    std::vector<PhysicsActor*> followers;
    std::vector<JointEntry*> joints;
    std::unique_ptr<btCollisionObject> object;
    /// The shape of a body with no solid collider or several.
    std::unique_ptr<btCompoundShape> compound;
    /// From the owner's origin to the collision object's origin (a body's centre of mass), in the owner's rotation.
    Vector3 offset{0.0F};
    std::uint64_t version = ~0ULL;
    // The two masks are unions over the actor's colliders, so a test against them is a coarse one.
    // `ChildShapesMeet` tells the children of a compound apart.
    std::uint32_t layers = 0;
    std::uint32_t collidesWith = 0;
    // The group that the actor's colliders share, or 0 if they differ or have none.
    std::uint32_t ignoreGroup = 0;
    /// A body's velocity before the last step, which a touch reports.
    btVector3 velocityBefore{0.0F, 0.0F, 0.0F};
    bool trigger = false;
    // The kind the actor was last set up as. `Reconfigure` compares it with the component to
    // choose between a full rebuild and new properties.
    bool kinematic = false;
    bool inWorld = false;

    btRigidBody* Rigid() const { return btRigidBody::upcast(object.get()); }
    bool IsDynamic() const { return kind == ActorKind::Body && !kinematic; }
    // The body an actor counts as a part of: itself, the one it follows, or null for a static
    // collider.
    const PhysicsActor* BodyActor() const { return kind == ActorKind::Body ? this : leader; }
};

/// A joint in the world, with its rest frames in the spaces of the two objects, so that it can be rebuilt as bodies
/// change their shapes without moving its rest pose.
struct JointEntry {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    // Both are null until the constraint is first built, and one goes back to null when its body
    // leaves the world. For a joint to the world `b` stays null.
    PhysicsActor* a = nullptr;
    PhysicsActor* b = nullptr;
    // Whether the rest frames below have been measured. It survives the removal of the constraint,
    // so a rebuilt joint keeps its rest pose; `Reconfigure` clears it to have a new one taken.
    bool framed = false;
    Vector3 anchorA{0.0F};
    Quaternion basisA = QuaternionIdentity();
    /// In the connected object's space, or in the world without one.
    Vector3 anchorB{0.0F};
    Quaternion basisB = QuaternionIdentity();
};

/// Keeps pairs of colliders apart that the matrix, a shared ignore group or the kinds of the two rule out.
class PairFilter final : public btOverlapFilterCallback {
public:
    // Stands in for Bullet's own test of groups and masks while pairs are found, so the groups
    // that objects are added with play no part.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a =
            static_cast<const PhysicsActor*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
        const auto* b =
            static_cast<const PhysicsActor*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
        return a != nullptr && b != nullptr && Touches(*a, *b);
    }

    // Judges the kinds first, then the ignore group, then the layers. Two static actors do not
    // pair, nor do the parts of one body, such as a trigger and the body it follows. Two solids
    // need a dynamic body between them, so a kinematic platform ignores a static wall, but a
    // trigger on that wall's place would still notice the platform.
    static bool Touches(const PhysicsActor& a, const PhysicsActor& b) {
        const PhysicsActor* bodyA = a.BodyActor();
        const PhysicsActor* bodyB = b.BodyActor();
        if ((bodyA == nullptr && bodyB == nullptr) || bodyA == bodyB) {
            return false;
        }
        if (!a.trigger && !b.trigger && !a.IsDynamic() && !b.IsDynamic()) {
            return false;
        }
        // Group 0 means no group, so two colliders without one are not taken as related.
        if (a.ignoreGroup != 0 && a.ignoreGroup == b.ignoreGroup) {
            return false;
        }
        // One direction is enough, because the matrix of layers is kept symmetric wherever it is
        // written.
        return (a.collidesWith & b.layers) != 0;
    }
};

/// A copy of a mesh's triangles and the tree over them, shared by the colliders that use that version of the mesh.
struct MeshTriangles {
    std::uint64_t version = 0;
    // The array below refers to the points and indices by address, and the tree refers to the
    // array, so these vectors must not change once the array is made.
    std::vector<Vector3> points;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

/// The corners of a mesh's convex hull, shared by the colliders that use that version of the mesh as a hull. The
/// collision tests walk every point of a hull for each support they ask for, and most points of a mesh repeat one
/// another (a corner for each face that meets there) or lie inside the hull.
struct HullCorners {
    std::uint64_t version = 0;
    std::vector<Vector3> corners;
};

class Simulation {
public:
    Simulation() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Moved colliders update their boxes themselves, so that resting ones cost nothing.
        world.setForceUpdateAllAabbs(false);
    }
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The world keeps pointers to the parts it is made from, so they are declared ahead of it and
    // destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    // Held by pointer, so that actors, entries and joints keep their addresses while the vectors
    // grow. Components, Bullet's user pointers and the lists inside the actors all refer to them
    // by address.
    std::vector<std::unique_ptr<PhysicsActor>> actors;
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::vector<std::unique_ptr<JointEntry>> joints;
    /// The triangles of each mesh as it was when a collider last used it, by the mesh's id.
    std::map<std::uint64_t, std::shared_ptr<MeshTriangles>> meshes;
    /// The hull corners of each mesh as it was when a collider last used it as a hull, by the mesh's id.
    std::map<std::uint64_t, std::shared_ptr<HullCorners>> hulls;
    std::uint64_t nextOrder = 0;
    ContactTracker tracker;
    /// The objects whose bodies were written back in this step, sorted; kept to spare an allocation a step.
    std::vector<const Object*> written;
    /// The collision objects whose shapes took a new scale in place in this sync, for the same reason.
    std::vector<const btCollisionObject*> rescaled;
    // Set when a joint may have become buildable or lost its constraint. The next sync then makes
    // one pass over the joints, however many changes came before it.
    bool jointsPending = false;
};

}  // namespace Detail

namespace {

using Detail::ActorKind;
using Detail::ColliderEntry;
using Detail::JointEntry;
using Detail::PhysicsActor;

// The instance made last; the one before it is remembered in `previous` and takes over again when
// this one goes.
Physics* current = nullptr;
/// The collision masks that the child shapes of compound bodies are filtered with.
const std::uint32_t* currentMasks = nullptr;

/// Points that lie this far apart or less count as touching, in metres.
constexpr float touchDistance = 0.005F;
/// Sizes are kept above this, so that a collider scaled to zero stays a valid shape.
constexpr float smallestSize = 1e-4F;

btVector3 ToBullet(Vector3 value) {
    return {value.x, value.y, value.z};
}

Vector3 FromBullet(const btVector3& value) {
    return {value.x(), value.y(), value.z()};
}

btQuaternion ToBullet(Quaternion value) {
    return {value.x, value.y, value.z, value.w};
}

// The order changes here: Bullet's quaternion takes w last, while glm's constructor takes it
// first.
Quaternion FromBullet(const btQuaternion& value) {
    return {value.w(), value.x(), value.y(), value.z()};
}

btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// Allows a hundredth of a millimetre on each axis, so that rounding in the transforms is not taken
// for a move that calls for a rebuild.
bool Near(Vector3 a, Vector3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(1e-5F)));
}

// The absolute value treats q and -q, which are the same rotation, as equal. The product is the
// cosine of half the angle between the two, so the limit lets about 0.16 degrees pass.
bool Near(Quaternion a, Quaternion b) {
    return std::abs(glm::dot(a, b)) > 1.0F - 1e-6F;
}

// `layer` has to be from 0 to 31, the width of the mask; a larger shift would be undefined.
bool Has(std::uint32_t mask, int layer) {
    return (mask & (1U << static_cast<unsigned>(layer))) != 0;
}

/// Where the shape of a collider sits in the world now, and its scale there.
struct ShapePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Negative scales are taken by their size and tiny ones raised to the smallest size, since the
// shapes need positive measures. The position is the collider's centre, not the object's origin.
ShapePose PoseOf(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    return {transform.TransformPoint(collider.GetCentre()), transform.GetRotation(),
            glm::max(glm::abs(transform.GetLossyScale()), Vector3(smallestSize))};
}

float MaxOf(Vector3 value) {
    return std::max({value.x, value.y, value.z});
}

// The value serves as an index into a vector's components, so the enumerators have to count x, y
// and z from 0.
int AxisIndex(Axis axis) {
    return static_cast<int>(axis);
}

/// The radius and the half length of the straight part of a capsule at a scale.
std::pair<float, float> CapsuleSize(const CapsuleCollider& capsule, Vector3 scale) {
    // The radius follows the larger scale across the axis, and the caps count toward the height.
    // Radius 0.5 and height 2 along y at scale (1, 2, 1) keep the radius at 0.5 and give a half
    // length of 2 × 2 × 0.5 - 0.5 = 1.5, so the capsule is 4 long in all. A height below the
    // diameter leaves a ball.
    const int axis = AxisIndex(capsule.GetDirection());
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(capsule.GetRadius() * across, smallestSize);
    const float half = std::max(capsule.GetHeight() * scale[axis] * 0.5F - radius, 0.0F);
    return {radius, half};
}

// Null for spheres, boxes and capsules, and for a mesh collider that has no mesh set.
const Mesh* MeshOf(const Collider& collider) {
    if (collider.GetShape() == ColliderShape::Convex) {
        return static_cast<const ConvexCollider&>(collider).GetMesh().get();
    }
    if (collider.GetShape() == ColliderShape::Mesh) {
        return static_cast<const MeshCollider&>(collider).GetMesh().get();
    }
    return nullptr;
}

/// The hull of the points at a scale. A scale maps the corners of a hull onto the corners of the scaled hull, so
/// the corners can be found once for every scale.
std::unique_ptr<btConvexHullShape> BuildHull(std::span<const Vector3> points, Vector3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& point : points) {
        // Passing false puts off the bounds, which would otherwise be worked out again for each
        // point; the call after the loop does it once.
        hull->addPoint(ToBullet(point * scale), false);
    }
    hull->recalcLocalAabb();
    return hull;
}

/// The nearest point of the segment from a to b.
Vector3 NearestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    const Vector3 along = b - a;
    const float length = glm::dot(along, along);
    // Two equal ends give t = 0, and so the point `a`, without a division by zero.
    const float t = length > 0.0F ? std::clamp(glm::dot(point - a, along) / length, 0.0F, 1.0F) : 0.0F;
    return a + along * t;
}

/// The nearest point of a triangle, after Ericson's "Real-Time Collision Detection", 5.1.5.
Vector3 NearestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    // The corners and edges are ruled out one after another by the signs of these products, so the
    // order of the tests matters: what reaches the last line lies over the face.
    if (d1 <= 0.0F && d2 <= 0.0F) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0F && d4 <= d3) {
        return b;
    }
    // Nearest to the edge ab when `vc` is not positive and the point projects between the ends.
    // For a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (2, -1, 0), d1 is 8, d3 is -8 and vc
    // is -64, which gives a + ab × 8 / 16 = (2, 0, 0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0F && d1 >= 0.0F && d3 <= 0.0F) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0F && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0F && d2 >= 0.0F && d6 <= 0.0F) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0F && (d4 - d3) >= 0.0F && (d5 - d6) >= 0.0F) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // The three products are now the weights of the corners. In the same triangle p = (1, 1, 3)
    // gives va = 128, vb = 64 and vc = 64, so ab and ac count a quarter each and the answer is (1,
    // 1, 0). A triangle with no area would make the sum zero, but the edge tests catch it first in
    // exact arithmetic.
    const float denominator = 1.0F / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

/// The share of its velocity that a body keeps per second, such that each step divides it by 1 + drag × step.
float DragToDamping(float drag) {
    if (drag <= 0.0F) {
        return 0.0F;
    }
    // Bullet multiplies a velocity by (1 - damping) to the power of the step, so this damping
    // makes one step divide it by 1 + step × drag. With a step of 0.02 s and a drag of 1, the
    // damping is 1 - 1.02^-50, about 0.628, and each step divides the velocity by 1.02.
    const double step = Clock::physicsStep;
    return std::clamp(static_cast<float>(1.0 - std::pow(1.0 + step * drag, -1.0 / step)), 0.0F, 1.0F);
}

// Starts at the object itself, goes up through its parents and stops at the first body that is in
// the world, so a collider belongs to the nearest such body. Null means that it is static.
Rigidbody* FindBody(const Object& from, const Rigidbody* excluded = nullptr) {
    for (const Object* at = &from; at != nullptr; at = at->GetParent()) {
        for (const auto& component : at->GetComponents()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body != excluded && body->IsInWorld()) {
                return body;
            }
        }
    }
    return nullptr;
}

/// True while an object is being switched on and a body later among its components has yet to hear of it.
bool HasBodyToCome(const Object& object) {
    if (!object.IsActive()) {
        return false;
    }
    for (const auto& component : object.GetComponents()) {
        const auto* body = dynamic_cast<const Rigidbody*>(component.get());
        // Enabled but not active yet: the switching on has reached the object, and this
        // component's turn is still to come.
        if (body != nullptr && body->IsEnabled() && !body->IsActiveAndEnabled() && !body->IsInWorld()) {
            return true;
        }
    }
    return false;
}

/// True while an object is being switched off with its parent, before its own components have heard of it.
bool IsGoingInactive(const Object& object) {
    // The object's own state can still read active while a parent is off already, so the parents
    // are asked first.
    for (const Object* at = object.GetParent(); at != nullptr; at = at->GetParent()) {
        if (!at->IsActive()) {
            return true;
        }
    }
    return !object.IsActive();
}

// Gives 0 for an object without a parent. `WriteBack` sorts by it to move parents ahead of their
// children.
int DepthOf(const Object& object) {
    int depth = 0;
    for (const Object* at = object.GetParent(); at != nullptr; at = at->GetParent()) {
        ++depth;
    }
    return depth;
}

/// The entry of a shape that the simulation reports, by the child index of a compound.
ColliderEntry* EntryOf(const PhysicsActor& actor, int index) {
    // With a compound in use, an index outside its children gives null. Otherwise the actor has
    // one collider at most, and the index is ignored, since for a mesh it would count triangles.
    if (actor.compound != nullptr && actor.object->getCollisionShape() == actor.compound.get()) {
        if (index >= 0 && index < actor.compound->getNumChildShapes()) {
            return static_cast<ColliderEntry*>(actor.compound->getChildShape(index)->getUserPointer());
        }
        return nullptr;
    }
    return actor.colliders.empty() ? nullptr : actor.colliders.front();
}

PhysicsActor* ActorOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<PhysicsActor*>(object->getUserPointer()) : nullptr;
}

/// Child shapes of compound bodies meet only where the layers of their own colliders allow it.
bool ChildShapesMeet(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const ColliderEntry*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderEntry*>(shape1->getUserPointer());
    // A shape without an entry, such as a single triangle of a mesh, has no layer to compare and
    // is let through.
    if (a == nullptr || b == nullptr || currentMasks == nullptr) {
        return true;
    }
    const std::uint32_t groupA = a->collider->GetIgnoreGroup();
    // The pair filter cannot judge this for a body whose colliders have different groups, so it is
    // asked again for the two children.
    if (groupA != 0 && groupA == b->collider->GetIgnoreGroup()) {
        return false;
    }
    return Has(currentMasks[a->layer], b->layer);
}

// Needs an entry with an actor. It uses Bullet's transform, so it is as fresh as the last sync or
// step.
btTransform WorldOf(const ColliderEntry& entry) {
    return entry.actor->object->getWorldTransform() * entry.local;
}

// `normal` may have any length. The body of a hit on a trigger is the one it follows; a static
// collider gives null.
RaycastHit MakeHit(const ColliderEntry& entry, Vector3 point, Vector3 normal, float distance) {
    const PhysicsActor* bodyActor = entry.actor != nullptr ? entry.actor->BodyActor() : nullptr;
    return {.collider = entry.collider,
            .body = bodyActor != nullptr ? bodyActor->body : nullptr,
            .point = point,
            .normal = Normalize(normal),
            .distance = distance};
}

/// Which colliders a query may see.
struct QueryFilter {
    std::uint32_t mask = 0;
    bool triggers = true;

    // Asks about the actor's layers as a whole, to pass over objects early; the test on an entry
    // then decides about the collider that was really hit.
    bool Accepts(const PhysicsActor* actor) const {
        return actor != nullptr && (actor->layers & mask) != 0 && (triggers || !actor->trigger);
    }
    bool Accepts(const ColliderEntry* entry) const {
        return entry != nullptr && Has(mask, entry->layer) && (triggers || !entry->collider->IsTrigger());
    }
};

/// Hits of a ray, the nearest one or the nearest of every collider.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(QueryFilter queryFilter, bool collectAll) : filter(queryFilter), all(collectAll) {
        // Makes the ray pass through triangles that it meets from behind.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }

    // The returned fraction tells Bullet how far along the ray it still has to look. For a nearest
    // hit it shrinks to the hit just found, so later reports are nearer ones. When collecting all
    // hits it stays at the full length, so a near hit does not hide those behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsActor* actor = ActorOf(result.m_collisionObject);
        const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* entry = actor != nullptr ? EntryOf(*actor, index) : nullptr;
        // A ray that starts inside a shape does not see it.
        if (!filter.Accepts(entry) || result.m_hitFraction <= 0.0F) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Record(entry, result.m_hitFraction, FromBullet(normal));
        if (!all) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    struct Found {
        ColliderEntry* entry;
        float fraction;
        Vector3 normal;
    };

    std::vector<Found> found;

private:
    void Record(ColliderEntry* entry, float fraction, Vector3 normal) {
        if (!all) {
            // Each report in this mode is nearer than the one before, so it simply takes its
            // place.
            found.assign(1, {entry, fraction, normal});
            return;
        }
        // A collider can be reported more than once, a mesh for several of its triangles for
        // instance; the nearest report is the one that stays.
        for (Found& earlier : found) {
            if (earlier.entry == entry) {
                if (fraction < earlier.fraction) {
                    earlier = {entry, fraction, normal};
                }
                return;
            }
        }
        found.push_back({entry, fraction, normal});
    }

    QueryFilter filter;
    bool all;
};

/// Hits of a moving convex shape.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    // Keeps a reference to `overlapping`, so that list has to live as long as the collector is in
    // use.
    SweepCollector(QueryFilter queryFilter, bool collectAll, const std::vector<ColliderEntry*>& overlapping)
        : filter(queryFilter), all(collectAll), skipped(overlapping) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const PhysicsActor* actor = ActorOf(result.m_hitCollisionObject);
        const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* entry = actor != nullptr ? EntryOf(*actor, index) : nullptr;
        // Colliders that the shape already overlaps at its start are passed over here, because
        // `Sweep` has dealt with them.
        if (!filter.Accepts(entry) || result.m_hitFraction <= 0.0F ||
            std::ranges::find(skipped, entry) != skipped.end()) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Bullet gives the point of a sweep in world space in spite of the field's name, so unlike
        // the normal it needs no turning.
        const Found hit{entry, result.m_hitFraction, FromBullet(result.m_hitPointLocal), FromBullet(normal)};
        if (!all) {
            found.assign(1, hit);
            m_closestHitFraction = result.m_hitFraction;
            return m_closestHitFraction;
        }
        for (Found& earlier : found) {
            if (earlier.entry == entry) {
                if (hit.fraction < earlier.fraction) {
                    earlier = hit;
                }
                return m_closestHitFraction;
            }
        }
        found.push_back(hit);
        return m_closestHitFraction;
    }

    struct Found {
        ColliderEntry* entry;
        float fraction;
        Vector3 point;
        Vector3 normal;
    };

    std::vector<Found> found;

private:
    QueryFilter filter;
    bool all;
    const std::vector<ColliderEntry*>& skipped;
};

/// The colliders that a shape overlaps where it stands, with a point of each.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(QueryFilter queryFilter, const btCollisionObject& probeObject)
        : filter(queryFilter), probe(probeObject) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        // Bullet also reports points of shapes that are near each other but apart; a positive
        // distance is a gap.
        if (point.getDistance() > 0.0F) {
            return 0.0F;
        }
        // The pair can arrive in either order, so the side of the probe is settled before the
        // other side's index and point are read.
        const bool probeFirst = wrapper0->getCollisionObject() == &probe;
        const btCollisionObject* other = probeFirst ? wrapper1->getCollisionObject() : wrapper0->getCollisionObject();
        const PhysicsActor* actor = ActorOf(other);
        ColliderEntry* entry = actor != nullptr ? EntryOf(*actor, probeFirst ? index1 : index0) : nullptr;
        if (filter.Accepts(entry) && std::ranges::find(found, entry, &Found::entry) == found.end()) {
            found.push_back(
                {entry, FromBullet(probeFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA())});
        }
        return 0.0F;
    }

    struct Found {
        ColliderEntry* entry;
        Vector3 point;
    };

    std::vector<Found> found;

private:
    QueryFilter filter;
    const btCollisionObject& probe;
};

class AabbCollector final : public btBroadphaseAabbCallback {
public:
    // Returning true makes the search go on to the next box.
    bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsActor* actor = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) {
            actors.push_back(actor);
        }
        return true;
    }

    std::vector<PhysicsActor*> actors;
};

}  // namespace

namespace {

// Default settings step in where there is no content to load from or loading gives none, so that
// physics can be made without data.
std::shared_ptr<const PhysicsSettings> ContentSettings() {
    if (Content::TryCurrent() != nullptr) {
        if (auto settings = Resources::Load<PhysicsSettings>(PhysicsSettings::path)) {
            return settings;
        }
    }
    return std::make_shared<const PhysicsSettings>();
}

}  // namespace

Physics::Physics(FrameLoop& loop) : Physics(loop, *ContentSettings()) {}

Physics::Physics(FrameLoop& loop, const PhysicsSettings& settings)
    : simulation(std::make_unique<Detail::Simulation>()),
      attachment(std::make_shared<Physics*>(this)),
      previous(current) {
    // The masks are filled before the global pointer and Bullet's callbacks are set up to read
    // them.
    std::ranges::fill(collisionMasks, ~0U);
    current = this;
    currentMasks = collisionMasks;
    // Bullet has a single callback of each kind for the whole process, which is why the masks it
    // reads are reached through a global pointer.
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
    Configure(settings);
    // The loop may keep this function longer than the physics lives. It holds a shared cell with
    // the pointer, which the destructor sets to null, so a late call does nothing.
    loop.Add(FramePoint::PhysicsSimulate, [attached = attachment] {
        if (Physics* physics = *attached; physics != nullptr && physics->simulating) {
            physics->Simulate(Clock::physicsStep);
        }
    });
    // Takes in what the scene already holds. Bodies go first, so that a collider links straight to
    // its body instead of becoming static and moving over afterwards.
    if (World* world = World::TryCurrent()) {
        for (Rigidbody* body : world->FindComponents<Rigidbody>()) {
            if (body->IsActiveAndEnabled()) {
                Attach(*body);
            }
        }
        for (Collider* collider : world->FindComponents<Collider>()) {
            if (collider->IsActiveAndEnabled()) {
                Attach(*collider);
            }
        }
        for (Joint* joint : world->FindComponents<Joint>()) {
            if (joint->IsActiveAndEnabled() && !joint->IsBroken()) {
                Attach(*joint);
            }
        }
    }
}

Physics::~Physics() {
    *attachment = nullptr;
    // Everything leaves Bullet's world before it is freed: constraints first, since they refer to
    // bodies, then the collision objects. The components' pointers are set to null as well, so
    // that components which live on do not reach into freed memory.
    Detail::Simulation& sim = *simulation;
    for (const auto& joint : sim.joints) {
        if (joint->constraint) {
            sim.world.removeConstraint(joint->constraint.get());
        }
        joint->joint->entry = nullptr;
    }
    for (const auto& actor : sim.actors) {
        if (actor->inWorld) {
            sim.world.removeCollisionObject(actor->object.get());
        }
        if (actor->kind == ActorKind::Body) {
            actor->body->actor = nullptr;
        }
    }
    for (const auto& entry : sim.entries) {
        entry->collider->entry = nullptr;
    }
    // The order counts: constraints refer to bodies, and the collision objects in the actors refer
    // to shapes that the entries own. All of them go before the world itself.
    sim.joints.clear();
    sim.actors.clear();
    sim.entries.clear();
    simulation.reset();
    if (current == this) {
        // The instance that was current before takes over again, with its own masks. Once there is
        // none, Bullet's callbacks are cleared too.
        current = previous;
        currentMasks = current != nullptr ? current->collisionMasks : nullptr;
    }
    if (current == nullptr) {
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

Physics& Physics::Current() {
    if (current == nullptr) {
        throw Error("There is no physics: the application makes it at start-up, and a test makes one of its own.");
    }
    return *current;
}

Physics* Physics::TryCurrent() {
    return current;
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

namespace {

void RefreshMasks(PhysicsActor& actor, const std::uint32_t* masks) {
    actor.layers = 0;
    actor.collidesWith = 0;
    // Starts with the first collider's group and falls to 0 as soon as another differs. A body
    // with groups 4 and 7 thus gets 0, which rules nothing out here and leaves the choice to
    // `ChildShapesMeet` for each pair of children.
    actor.ignoreGroup = actor.colliders.empty() ? 0 : actor.colliders.front()->collider->GetIgnoreGroup();
    for (ColliderEntry* entry : actor.colliders) {
        entry->layer = entry->collider->GetObject().GetLayer();
        actor.layers |= 1U << static_cast<unsigned>(entry->layer);
        actor.collidesWith |= masks[entry->layer];
        if (entry->collider->GetIgnoreGroup() != actor.ignoreGroup) {
            actor.ignoreGroup = 0;
        }
    }
}

/// Takes the actor out of the world and puts it back, so that its pairs are found anew under its current settings.
void Readd(Detail::Simulation& sim, PhysicsActor& actor) {
    if (actor.inWorld) {
        // A rigid body goes through Bullet's calls for bodies, which also keep the world's list of
        // bodies that forces act on.
        if (btRigidBody* body = actor.Rigid()) {
            sim.world.removeRigidBody(body);
        } else {
            sim.world.removeCollisionObject(actor.object.get());
        }
    }
    if (btRigidBody* body = actor.Rigid()) {
        sim.world.addRigidBody(body);
    } else {
        sim.world.addCollisionObject(actor.object.get());
    }
    actor.inWorld = true;
}

}  // namespace

void Physics::Configure(const PhysicsSettings& settings) {
    // Worked out in a local copy, so that an unknown layer name throws before anything of the
    // current settings has changed.
    std::uint32_t masks[Layers::count];
    std::ranges::fill(masks, ~0U);
    const Layers& layers = Layers::Current();
    for (const LayerCollisions& row : settings.collisions) {
        const std::optional<int> layer = layers.Find(row.layer);
        if (!layer) {
            throw Error(Format("The physics settings name a layer \"{0}\" that does not exist; the layers are {1}.",
                               row.layer, Join(layers.GetUsedNames(), ", ")));
        }
        // Writes the row and its mirror image, which keeps the matrix symmetric. A row for layer 3
        // that collides with layer 5 alone leaves masks[3] at 32, sets bit 3 in masks[5] and
        // clears it in the others. Where two rows disagree, the later one wins.
        for (int other = 0; other < Layers::count; ++other) {
            const std::uint32_t bitOther = 1U << static_cast<unsigned>(other);
            const std::uint32_t bitLayer = 1U << static_cast<unsigned>(*layer);
            const bool collide = row.collidesWith.Contains(other);
            masks[*layer] = collide ? masks[*layer] | bitOther : masks[*layer] & ~bitOther;
            masks[other] = collide ? masks[other] | bitLayer : masks[other] & ~bitLayer;
        }
    }
    std::ranges::copy(masks, collisionMasks);
    // Comes after the copy, because the actors' masks are built from `collisionMasks`.
    RefreshAllMasks();
    queriesHitTriggers = settings.queriesHitTriggers;
    SetGravity(settings.gravity);
}

void Physics::SetGravity(Vector3 value) {
    gravity = value;
    simulation->world.setGravity(ToBullet(value));
    // Bullet hands a new world gravity on to bodies that are awake; this loop reaches the sleeping
    // ones too, and leaves out those that do not use gravity.
    for (const auto& actor : simulation->actors) {
        if (btRigidBody* body = actor->Rigid(); body != nullptr && actor->body->GetUseGravity()) {
            body->setGravity(ToBullet(value));
        }
    }
}

bool Physics::GetLayersCollide(int layerA, int layerB) const {
    return GetCollisionMask(layerA).Contains(layerB);
}

void Physics::SetLayersCollide(int layerA, int layerB, bool collide) {
    // Asked first, because it throws for a layer out of range, before the masks are indexed.
    const std::uint32_t bitA = LayerMask::Of(layerA).bits;
    const std::uint32_t bitB = LayerMask::Of(layerB).bits;
    // Leaves early when nothing would change, which saves taking each actor out of the world and
    // putting it back.
    if (GetLayersCollide(layerA, layerB) == collide) {
        return;
    }
    collisionMasks[layerA] = collide ? collisionMasks[layerA] | bitB : collisionMasks[layerA] & ~bitB;
    collisionMasks[layerB] = collide ? collisionMasks[layerB] | bitA : collisionMasks[layerB] & ~bitA;
    RefreshAllMasks();
}

void Physics::RefreshAllMasks() {
    // Bullet does not filter a pair again once it has found it, so new masks count only after the
    // actor has been added anew.
    for (const auto& actor : simulation->actors) {
        RefreshMasks(*actor, collisionMasks);
        Readd(*simulation, *actor);
    }
}

LayerMask Physics::GetCollisionMask(int layer) const {
    LayerMask::Of(layer);  // Throws for a layer outside 0 to 31.
    return {collisionMasks[layer]};
}

bool Physics::IncludesTriggers(QueryTriggers triggers) const {
    // An explicit choice in the query wins over the setting, which is asked for `UseGlobal` alone.
    return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
}

PhysicsStatistics Physics::GetStatistics() const {
    PhysicsStatistics statistics;
    for (const auto& actor : simulation->actors) {
        statistics.bodies += actor->kind == ActorKind::Body ? 1 : 0;
    }
    statistics.colliders = static_cast<int>(simulation->entries.size());
    statistics.touchingPairs = simulation->tracker.CountPairs();
    statistics.stepSeconds = stepSeconds;
    statistics.solverSeconds = solverSeconds;
    for (const auto& joint : simulation->joints) {
        // Counts the joints that have a constraint at present; one that broke or waits for a body
        // is left out.
        statistics.joints += joint->constraint ? 1 : 0;
    }
    return statistics;
}

// ---------------------------------------------------------------------------------------------------------------
// Shapes and actors

namespace {

/// Builds the entry's shape for the scale its object has now. A mesh on a dynamic body becomes its hull.
void BuildShape(Detail::Simulation& sim, ColliderEntry& entry, Vector3 scale, bool hull) {
    // Expects a scale with positive components, as `PoseOf` gives it. The entry remembers the
    // scale and whether it was built as a hull, and `Measure` compares them later to decide
    // whether the shape still fits.
    const Collider& collider = *entry.collider;
    std::unique_ptr<btCollisionShape> shape;
    bool inPlace = false;
    switch (collider.GetShape()) {
        case ColliderShape::Sphere:
            // A ball cannot be stretched, so the largest of the three scales sets its radius.
            shape = std::make_unique<btSphereShape>(
                std::max(static_cast<const SphereCollider&>(collider).GetRadius() * MaxOf(scale), smallestSize));
            break;
        case ColliderShape::Box: {
            const Vector3 half =
                glm::max(static_cast<const BoxCollider&>(collider).GetSize() * scale * 0.5F, Vector3(smallestSize));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // A margin would be taken off the half extents, which small boxes do not have.
            box->setMargin(0.0F);
            shape = std::move(box);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const auto [radius, half] = CapsuleSize(capsule, scale);
            // Bullet's capsules take the full distance between the centres of the two caps, hence
            // twice the half length, without the radius.
            switch (capsule.GetDirection()) {
                case Axis::X:
                    shape = std::make_unique<btCapsuleShapeX>(radius, half * 2.0F);
                    break;
                case Axis::Y:
                    shape = std::make_unique<btCapsuleShape>(radius, half * 2.0F);
                    break;
                case Axis::Z:
                    shape = std::make_unique<btCapsuleShapeZ>(radius, half * 2.0F);
                    break;
            }
            break;
        }
        case ColliderShape::Convex:
        case ColliderShape::Mesh: {
            const Mesh* mesh = MeshOf(collider);
            const bool convex = collider.GetShape() == ColliderShape::Convex ||
                                static_cast<const MeshCollider&>(collider).IsConvex() || hull;
            // Recorded even for a missing or empty mesh, so that `MeshWritten` notices when one is
            // set or filled.
            entry.mesh = mesh;
            entry.meshVersion = mesh != nullptr ? mesh->GetVersion() : 0;
            entry.triangles.reset();
            // A hull needs a vertex and a triangle mesh needs a triangle; with less than that, an
            // empty shape keeps the collider in the world without touching anything.
            if (mesh == nullptr || mesh->GetVertexCount() == 0 || (!convex && mesh->GetTriangleCount() == 0)) {
                shape = std::make_unique<btEmptyShape>();
            } else if (convex) {
                std::shared_ptr<Detail::HullCorners>& corners = sim.hulls[mesh->GetId()];
                // The corners are found once for each version of a mesh and shared from then on,
                // whatever the scales of the colliders that use them.
                if (!corners || corners->version != mesh->GetVersion()) {
                    corners = std::make_shared<Detail::HullCorners>(
                        Detail::HullCorners{mesh->GetVersion(), Detail::ComputeHullCorners(mesh->GetPositions())});
                }
                auto scaled = BuildHull(corners->corners, Vector3(1.0F));
                scaled->setLocalScaling(ToBullet(scale));
                shape = std::move(scaled);
                inPlace = true;
            } else {
                std::shared_ptr<Detail::MeshTriangles>& triangles = sim.meshes[mesh->GetId()];
                if (!triangles || triangles->version != mesh->GetVersion()) {
                    // A copy, since writing the mesh may move its arrays; colliders on the old version keep theirs.
                    triangles = std::make_shared<Detail::MeshTriangles>();
                    triangles->version = mesh->GetVersion();
                    triangles->points.assign(mesh->GetPositions().begin(), mesh->GetPositions().end());
                    triangles->indices.assign(mesh->GetIndices().begin(), mesh->GetIndices().end());
                    // An index beyond the points would make Bullet read past the array, so it is
                    // drawn back to the last one: with 100 points, 250 becomes 99. The check for
                    // an empty mesh above keeps the subtraction from wrapping around.
                    for (std::uint32_t& index : triangles->indices) {
                        index =
                            std::min<std::uint32_t>(index, static_cast<std::uint32_t>(triangles->points.size() - 1));
                    }
                    triangles->array = std::make_unique<btTriangleIndexVertexArray>(
                        static_cast<int>(triangles->indices.size() / 3),
                        reinterpret_cast<int*>(triangles->indices.data()), static_cast<int>(3 * sizeof(std::uint32_t)),
                        static_cast<int>(triangles->points.size()), &triangles->points[0].x,
                        static_cast<int>(sizeof(Vector3)));
                    // Building the tree is the costly part. It is made once at unit scale, and the
                    // light shape below puts each collider's own scale over it.
                    triangles->shape = std::make_unique<btBvhTriangleMeshShape>(triangles->array.get(), true);
                }
                entry.triangles = triangles;
                shape = std::make_unique<btScaledBvhTriangleMeshShape>(triangles->shape.get(), ToBullet(scale));
            }
            break;
        }
    }
    // Hits and contacts lead back to the collider through this pointer. It stays valid because
    // entries do not move in memory.
    shape->setUserPointer(&entry);
    // The new shape exists before the old one is freed, so their addresses differ;
    // `SyncTransforms` relies on that to see that a shape was rebuilt.
    entry.shape = std::move(shape);
    entry.builtScale = scale;
    entry.builtAsHull = hull;
    entry.scalesInPlace = inPlace;
}

/// How a dynamic body of this mass turns with its current shape.
btVector3 InertiaOf(const btRigidBody& body, float mass) {
    btVector3 inertia(0.0F, 0.0F, 0.0F);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    // A body without a solid shape turns as a ball of half a metre would.
    for (int axis = 0; axis < 3; ++axis) {
        // Written as a negated comparison so that NaN is caught as well. For a solid ball, 2/5 ×
        // mass × 0.5² is a tenth of the mass, so 10 kg give 1 kg m².
        if (!(inertia[axis] > 0.0F) || !std::isfinite(inertia[axis])) {
            inertia[axis] = mass * 0.1F;
        }
    }
    return inertia;
}

// Bullet's triangle meshes are made for things that forces do not move, so under a dynamic body
// the hull takes their place. A change between kinematic and dynamic therefore changes the answer.
bool NeedsHull(const ColliderEntry& entry, const PhysicsActor& actor) {
    return entry.collider->GetShape() == ColliderShape::Mesh && actor.IsDynamic();
}

/// What measuring an entry found.
enum class Change : std::uint8_t {
    None,
    /// Only its scale changed, and its shape took the new one in place: the actor keeps its shape and its pairs.
    Rescaled,
    /// It moved within its actor, or its shape was built anew.
    Moved,
};

/// The entry's shape relative to the owner of its actor, and what changed since last time.
Change Measure(Detail::Simulation& sim, ColliderEntry& entry, const PhysicsActor& actor) {
    const ShapePose pose = PoseOf(*entry.collider);
    const Transform& owner = actor.owner->GetTransform();
    // Takes out the owner's rotation and position but not its scale. A collider at x = 1 under an
    // owner of scale 2 sits at 2 metres here, so scaling the owner counts as a move of that
    // collider.
    const Quaternion inverse = glm::inverse(owner.GetRotation());
    const Vector3 position = inverse * (pose.position - owner.GetPosition());
    const Quaternion rotation = inverse * pose.rotation;
    Change change = !Near(position, entry.relativePosition) || !Near(rotation, entry.relativeRotation) ? Change::Moved
                                                                                                       : Change::None;
    entry.relativePosition = position;
    entry.relativeRotation = rotation;
    const bool hull = NeedsHull(entry, actor);
    const Mesh* mesh = MeshOf(*entry.collider);
    // The two checks cover a different mesh and new content in the same one.
    const bool meshChanged = mesh != entry.mesh || (mesh != nullptr && mesh->GetVersion() != entry.meshVersion);
    const bool rescaled = !Near(pose.scale, entry.builtScale);
    if (entry.shape && rescaled && entry.scalesInPlace && hull == entry.builtAsHull && !meshChanged) {
        // A shrinking or growing hull keeps its corners; the collision library scales them as it searches.
        entry.shape->setLocalScaling(ToBullet(pose.scale));
        entry.builtScale = pose.scale;
        // A move found above outranks the new scale, since it asks for more work from the caller.
        if (change == Change::None) {
            change = Change::Rescaled;
        }
    } else if (!entry.shape || rescaled || hull != entry.builtAsHull || meshChanged) {
        BuildShape(sim, entry, pose.scale, hull);
        change = Change::Moved;
    }
    // From here on a sync passes over the collider until its transform or its mesh changes.
    entry.version = entry.collider->GetTransform().GetVersion();
    return change;
}

/// Whether the mesh of a convex or mesh collider was written or swapped since its shape was built.
bool MeshWritten(const ColliderEntry& entry) {
    const Mesh* mesh = MeshOf(*entry.collider);
    return mesh != entry.mesh || (mesh != nullptr && mesh->GetVersion() != entry.meshVersion);
}

// Where the actor's body belongs in the world: at its centre of mass, which lies `offset` away
// from the owner's origin. `WriteBack` goes the opposite way.
btTransform OwnerFrame(const PhysicsActor& actor) {
    const Transform& owner = actor.owner->GetTransform();
    const Quaternion rotation = owner.GetRotation();
    return ToBullet(owner.GetPosition() + rotation * actor.offset, rotation);
}

/// Places a follower on its leader, or a static collider where its transform is.
void Place(PhysicsActor& actor) {
    // For the two kinds that have a single collider; its relative place must have been measured.
    // The leader's transform sits at its centre of mass, so the leader's offset is taken off: a
    // trigger 2 m in front of the owner, with an offset of 0.5 m that way, lies 1.5 m from the
    // leader's frame.
    ColliderEntry& entry = *actor.colliders.front();
    if (actor.kind == ActorKind::Follower) {
        const PhysicsActor& leader = *actor.leader;
        entry.local = ToBullet(entry.relativePosition - leader.offset, entry.relativeRotation);
        actor.object->setWorldTransform(leader.object->getWorldTransform() * entry.local);
    } else {
        const ShapePose pose = PoseOf(*entry.collider);
        // The object itself stands at the collider's centre, so the shape has no place of its own
        // within it.
        entry.local = btTransform::getIdentity();
        actor.object->setWorldTransform(ToBullet(pose.position, pose.rotation));
    }
}

}  // namespace

void Physics::Attach(Collider& collider) {
    // A second call for the same collider changes nothing.
    if (collider.entry != nullptr) {
        return;
    }
    Detail::Simulation& sim = *simulation;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    // Numbers start at 1 and are not used again, so a collider that leaves and comes back sorts
    // behind those that stayed.
    entry->order = ++sim.nextOrder;
    collider.entry = entry.get();
    ColliderEntry& added = *entry;
    sim.entries.push_back(std::move(entry));
    Rigidbody* body = FindBody(collider.GetObject());
    if (body == nullptr && HasBodyToCome(collider.GetObject())) {
        // The body takes the collider in a moment, which spares it a detour through the static world.
        return;
    }
    Link(added, body);
}

void Physics::Detach(Collider& collider) {
    ColliderEntry* entry = collider.entry;
    if (entry == nullptr) {
        return;
    }
    Detail::Simulation& sim = *simulation;
    // The entry leaves its actor and the tracker before the last line frees it, because the
    // actor's list and its collision object refer to the entry and its shape.
    Unlink(*entry);
    sim.tracker.Forget(entry->order);
    collider.entry = nullptr;
    std::erase_if(sim.entries, [entry](const auto& owned) { return owned.get() == entry; });
}

void Physics::Reshape(Collider& collider) {
    // The collider must be attached. Dropping the shape forces `Measure` to build one. A body is
    // rebuilt as a whole, since its centre of mass and inertia depend on its shapes, while the
    // other kinds swap their single shape. A collider without an actor gets its shape when it is
    // linked.
    ColliderEntry& entry = *collider.entry;
    entry.shape.reset();
    entry.version = ~0ULL;
    if (entry.actor != nullptr && entry.actor->kind == ActorKind::Body) {
        RebuildBody(*entry.actor);
    } else if (entry.actor != nullptr) {
        Measure(*simulation, entry, *entry.actor);
        entry.actor->object->setCollisionShape(entry.shape.get());
        Place(*entry.actor);
        Readd(*simulation, *entry.actor);
    }
}

void Physics::SetIgnoreGroup(Collider& collider, std::uint32_t group) {
    collider.ignoreGroup = group;
    // A collider that is not attached just keeps the number; the masks are read from it when it
    // joins an actor.
    if (collider.entry != nullptr && collider.entry->actor != nullptr) {
        PhysicsActor& actor = *collider.entry->actor;
        RefreshMasks(actor, collisionMasks);
        Readd(*simulation, actor);
    }
}

// Gives an entry without an actor its place. A solid collider joins the actor of its body, which
// has to be in the world. A trigger under a body gets a collision object of its own, since the
// flag for no contact response counts for a whole object. Without a body the collider becomes
// static.
void Physics::Link(ColliderEntry& entry, Rigidbody* body) {
    Detail::Simulation& sim = *simulation;
    if (body != nullptr && !entry.collider->IsTrigger()) {
        PhysicsActor& actor = *body->actor;
        // Keeps the list sorted by the order of joining, so that the children of the compound do
        // not depend on how each collider came to this body.
        const auto at = std::ranges::upper_bound(actor.colliders, entry.order, {}, &ColliderEntry::order);
        actor.colliders.insert(at, &entry);
        entry.actor = &actor;
        RebuildBody(actor);
        return;
    }
    auto owned = std::make_unique<PhysicsActor>();
    PhysicsActor& actor = *owned;
    actor.kind = body != nullptr ? ActorKind::Follower : ActorKind::Static;
    actor.trigger = entry.collider->IsTrigger();
    // A follower's place is measured from its body's object.
    actor.owner = body != nullptr ? &body->GetObject() : &entry.collider->GetObject();
    actor.colliders = {&entry};
    entry.actor = &actor;
    if (body != nullptr) {
        actor.body = body;
        actor.leader = body->actor;
        actor.leader->followers.push_back(&actor);
    }
    actor.object = std::make_unique<btCollisionObject>();
    actor.object->setUserPointer(&actor);
    int flags = actor.kind == ActorKind::Follower ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                  : btCollisionObject::CF_STATIC_OBJECT;
    if (actor.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    actor.object->setCollisionFlags(flags);
    if (actor.kind == ActorKind::Follower) {
        // Bullet skips a pair in which both objects are inactive. A follower that stays active can
        // still meet a body that has gone to sleep.
        actor.object->setActivationState(DISABLE_DEACTIVATION);
    }
    // Measuring builds the shape, which has to exist before the object can take it. Masks and
    // place come next, because pairs are looked for as soon as the object enters the world.
    Measure(sim, entry, actor);
    actor.object->setCollisionShape(entry.shape.get());
    actor.version = actor.owner->GetTransform().GetVersion();
    RefreshMasks(actor, collisionMasks);
    Place(actor);
    sim.actors.push_back(std::move(owned));
    Readd(sim, actor);
}

void Physics::Unlink(ColliderEntry& entry) {
    PhysicsActor* actor = entry.actor;
    if (actor == nullptr) {
        return;
    }
    entry.actor = nullptr;
    if (actor->kind == ActorKind::Body) {
        std::erase(actor->colliders, &entry);
        // A body that loses its last solid collider stays in the world, with an empty compound as
        // its shape.
        RebuildBody(*actor);
    } else {
        // The actor of a trigger or static collider exists for this one entry, so it goes with it.
        actor->colliders.clear();
        RemoveActor(*actor);
    }
}

void Physics::RemoveActor(PhysicsActor& actor) {
    Detail::Simulation& sim = *simulation;
    // The last line frees the actor, so nothing may refer to it afterwards. The leader's list is
    // put right here; the callers see to the entries and joints.
    if (actor.inWorld) {
        if (btRigidBody* body = actor.Rigid()) {
            sim.world.removeRigidBody(body);
        } else {
            sim.world.removeCollisionObject(actor.object.get());
        }
        actor.inWorld = false;
    }
    if (actor.leader != nullptr) {
        std::erase(actor.leader->followers, &actor);
    }
    std::erase_if(sim.actors, [&actor](const auto& owned) { return owned.get() == &actor; });
}

void Physics::RebuildBody(PhysicsActor& actor) {
    Detail::Simulation& sim = *simulation;
    // For actors of kind `Body` alone, as the others have no rigid body behind them.
    btRigidBody& body = *actor.Rigid();
    // The body stays outside the world while its shape, mass and kind change, and is added again
    // at the end, so that its pairs are found for the new state.
    if (actor.inWorld) {
        sim.world.removeRigidBody(&body);
        actor.inWorld = false;
    }
    // Set before the measuring, which asks whether the body is dynamic to choose between triangles
    // and a hull.
    actor.kinematic = actor.body->IsKinematic();
    for (ColliderEntry* entry : actor.colliders) {
        Measure(sim, *entry, actor);
    }
    std::unique_ptr<btCompoundShape> compound;
    // A single collider that is not turned against the owner serves as the body's shape directly,
    // with the centre of mass at its middle. A turned one needs the compound, because the body's
    // axes have to stay those of the owner.
    if (actor.colliders.size() == 1 && Near(actor.colliders.front()->relativeRotation, QuaternionIdentity())) {
        ColliderEntry& entry = *actor.colliders.front();
        actor.offset = entry.relativePosition;
        entry.local = btTransform::getIdentity();
        body.setCollisionShape(entry.shape.get());
    } else {
        // The centre of mass: the middle of the children, weighed by the volumes of their boxes.
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(actor.colliders.size()));
        Vector3 sum(0.0F);
        float total = 0.0F;
        for (const ColliderEntry* entry : actor.colliders) {
            btVector3 min;
            btVector3 max;
            entry->shape->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 size = max - min;
            // The lower bound keeps a flat shape from having no weight at all. As an example, a
            // box of 1 m³ at x = 0 and one of 2 m³ at x = 3 put the centre at (0 × 1 + 3 × 2) / 3
            // = 2.
            const float volume = std::max(size.x() * size.y() * size.z(), 1e-9F);
            sum += entry->relativePosition * volume;
            total += volume;
        }
        // Without solid colliders the centre of mass is the owner's origin.
        actor.offset = total > 0.0F ? sum / total : Vector3(0.0F);
        for (ColliderEntry* entry : actor.colliders) {
            entry->local = ToBullet(entry->relativePosition - actor.offset, entry->relativeRotation);
            compound->addChildShape(entry->local, entry->shape.get());
        }
        body.setCollisionShape(compound.get());
    }
    // The former compound is freed here, after the body has been given its new shape.
    actor.compound = std::move(compound);
    RefreshMasks(actor, collisionMasks);
    // Follows the choice of shape, since the inertia is worked out from it.
    ApplyProperties(actor);
    const btTransform frame = OwnerFrame(actor);
    body.setWorldTransform(frame);
    // Bullet reads a kinematic body's velocity from the difference between these two places, so
    // setting both keeps a rebuild from looking like motion.
    body.setInterpolationWorldTransform(frame);
    actor.version = actor.owner->GetTransform().GetVersion();
    Readd(sim, actor);
    // Followers and joints are placed from the centre of mass, which may have shifted. The
    // followers move now; the constraints are removed and come back at the next sync, made from
    // their kept rest frames.
    for (PhysicsActor* follower : actor.followers) {
        Place(*follower);
    }
    for (JointEntry* joint : actor.joints) {
        RemoveConstraint(*joint);
    }
}

void Physics::ApplyProperties(PhysicsActor& actor) {
    btRigidBody& body = *actor.Rigid();
    const Rigidbody& settings = *actor.body;
    const bool kinematic = settings.IsKinematic();
    // Bullet takes a mass of 0 as immovable, which suits a kinematic body. A dynamic one gets at
    // least 0.1 grams, so that a mass of 0 in the data does not freeze it.
    const float mass = kinematic ? 0.0F : std::max(settings.GetMass(), 1e-4F);
    body.setMassProps(mass, kinematic ? btVector3(0.0F, 0.0F, 0.0F) : InertiaOf(body, mass));
    // Setting a mass of 0 has just marked the body as static. Both flags are cleared, and the
    // kinematic one is set where it applies, so that Bullet follows the body's motion.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(DragToDamping(settings.GetDrag()), DragToDamping(settings.GetAngularDrag()));
    const AxisFlags position = settings.GetFreezePosition();
    const AxisFlags rotation = settings.GetFreezeRotation();
    // A factor of 0 cuts an axis off from forces and impulses, while 1 leaves it free.
    body.setLinearFactor({position.x ? 0.0F : 1.0F, position.y ? 0.0F : 1.0F, position.z ? 0.0F : 1.0F});
    body.setAngularFactor({rotation.x ? 0.0F : 1.0F, rotation.y ? 0.0F : 1.0F, rotation.z ? 0.0F : 1.0F});
    if (settings.GetUseGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(gravity));
    } else {
        // The flag is needed besides the zero: when a body is added to the world, Bullet gives it
        // the world's gravity unless this flag is set, and `RebuildBody` adds it right after this
        // call.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity({0.0F, 0.0F, 0.0F});
    }
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet's plain setter does not leave the state that forbids sleep, so a body that has
        // stopped being kinematic has to be forced out of it before it can rest again.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    actor.kinematic = kinematic;
}

void Physics::Attach(Rigidbody& rigidbody) {
    if (rigidbody.actor != nullptr) {
        return;
    }
    Detail::Simulation& sim = *simulation;
    auto owned = std::make_unique<PhysicsActor>();
    PhysicsActor& actor = *owned;
    actor.kind = ActorKind::Body;
    actor.body = &rigidbody;
    actor.owner = &rigidbody.GetObject();
    // A shape to start with, because the body's constructor takes one. `RebuildBody` puts the real
    // shape and mass in their place.
    actor.compound = std::make_unique<btCompoundShape>();
    // There is no motion state: `SyncTransforms` and `WriteBack` copy the poses themselves, which
    // lets them allow for the offset of the centre of mass.
    const btRigidBody::btRigidBodyConstructionInfo info(0.0F, nullptr, actor.compound.get());
    actor.object = std::make_unique<btRigidBody>(info);
    actor.object->setUserPointer(&actor);
    rigidbody.actor = &actor;
    sim.actors.push_back(std::move(owned));

    // Colliders below that now belong to this body move over to it.
    for (Collider* collider : rigidbody.GetObject().GetComponentsInChildren<Collider>()) {
        // A collider that is not attached has no entry and is passed over. `FindBody` gives the
        // nearest body, so the colliders of another body further down stay with that one.
        ColliderEntry* entry = collider->entry;
        if (entry != nullptr && (entry->actor == nullptr || entry->actor->BodyActor() != &actor) &&
            FindBody(collider->GetObject()) == &rigidbody) {
            Unlink(*entry);
            if (collider->IsTrigger()) {
                Link(*entry, &rigidbody);
            } else {
                // Put into the list directly and not through `Link`, which would rebuild the body
                // once for each collider; the single rebuild after the loop covers them all.
                const auto at = std::ranges::upper_bound(actor.colliders, entry->order, {}, &ColliderEntry::order);
                actor.colliders.insert(at, entry);
                entry->actor = &actor;
            }
        }
    }
    RebuildBody(actor);
    btRigidBody& body = *actor.Rigid();
    // Starts the body with the velocities kept in the component, once its mass and shape are set.
    body.setLinearVelocity(ToBullet(rigidbody.velocity));
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity));
    // Joints that were waiting for this body can now be built.
    sim.jointsPending = true;
}

void Physics::Detach(Rigidbody& rigidbody) {
    PhysicsActor* actor = rigidbody.actor;
    if (actor == nullptr) {
        return;
    }
    // Its joints wait for it to come back, and keep their rest pose meanwhile.
    for (JointEntry* joint : actor->joints) {
        RemoveConstraint(*joint);
        (joint->a == actor ? joint->a : joint->b) = nullptr;
    }
    actor->joints.clear();
    // A copy, because the actor and its lists are gone before the colliders look for their next
    // place.
    std::vector<ColliderEntry*> moving = actor->colliders;
    for (PhysicsActor* follower : actor->followers) {
        moving.push_back(follower->colliders.front());
        follower->colliders.clear();
        // Without a leader, `RemoveActor` leaves alone the list of followers that this loop is
        // walking through.
        follower->leader = nullptr;
        RemoveActor(*follower);
    }
    actor->followers.clear();
    actor->colliders.clear();
    rigidbody.actor = nullptr;
    RemoveActor(*actor);
    // Colliders that stay on go to the next body up; those about to be switched off with the body wait for it.
    for (ColliderEntry* entry : moving) {
        // Those that are not linked again keep a null actor. `Unlink` accepts that when they are
        // detached, and `Attach` for a body picks them up if the body returns first.
        entry->actor = nullptr;
        if (!IsGoingInactive(entry->collider->GetObject()) && entry->collider->IsActiveAndEnabled()) {
            Link(*entry, FindBody(entry->collider->GetObject()));
        }
    }
    // Lets the next sync look at the joints again under the bodies that remain.
    simulation->jointsPending = true;
}

void Physics::Reconfigure(Rigidbody& rigidbody) {
    PhysicsActor& actor = *rigidbody.actor;
    if (actor.kinematic != rigidbody.IsKinematic()) {
        // The kind of body decides which pairs it has and whether meshes act as hulls.
        RebuildBody(actor);
    } else {
        ApplyProperties(actor);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Motion

Vector3 Physics::GetVelocity(const Rigidbody& rigidbody, bool angular) const {
    // The body has to be in the world, here and in the other methods on motion: its actor is used
    // without a check.
    const btRigidBody& body = *rigidbody.actor->Rigid();
    return FromBullet(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void Physics::SetVelocity(Rigidbody& rigidbody, Vector3 value, bool angular) {
    btRigidBody& body = *rigidbody.actor->Rigid();
    if (angular) {
        body.setAngularVelocity(ToBullet(value));
    } else {
        body.setLinearVelocity(ToBullet(value));
    }
    // Setting zero does not wake a body, so holding a resting one still again and again lets it
    // sleep.
    if (value != Vector3Zero()) {
        body.activate(true);
    }
}

void Physics::Push(Rigidbody& rigidbody, Vector3 amount, const std::optional<Vector3>& position, ForceMode mode,
                   bool torque) {
    PhysicsActor& actor = *rigidbody.actor;
    // Forces do not act on a kinematic body, so the call ends before it costs a sync.
    if (actor.kinematic) {
        return;
    }
    if (position) {
        // The lever runs from where the body is now.
        SyncTransforms();
    }
    btRigidBody& body = *actor.Rigid();
    body.activate(true);
    btVector3 value = ToBullet(amount);
    const btScalar mass = body.getMass();
    if (torque) {
        // These modes give an angular acceleration or velocity, which the inertia turns into a
        // torque. The inertia is known along the body's own axes, so the vector is turned into
        // body space, multiplied and turned back. 3 rad/s² about an axis with an inertia of 2 kg
        // m² becomes 6 N m.
        if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
            const btMatrix3x3& basis = body.getWorldTransform().getBasis();
            value = basis * (body.getLocalInertia() * (basis.transpose() * value));
        }
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
            body.applyTorque(value);
        } else {
            body.applyTorqueImpulse(value);
        }
        return;
    }
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Cancels the division by mass that Bullet does: a velocity change of 5 m/s on a body of 2
        // kg becomes an impulse of 10 N s.
        value *= mass;
    }
    // An impulse changes the velocity at once, while a force is added up and acts during the next
    // step.
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (!position) {
        instant ? body.applyCentralImpulse(value) : body.applyCentralForce(value);
        return;
    }
    // Bullet wants the point of attack relative to the centre of mass, in world axes.
    const btVector3 lever = ToBullet(*position) - body.getCenterOfMassPosition();
    instant ? body.applyImpulse(value, lever) : body.applyForce(value, lever);
}

Vector3 Physics::GetWorldCentreOfMass(const Rigidbody& rigidbody) const {
    const PhysicsActor& actor = *rigidbody.actor;
    // Read from the transform as it is now, so the answer follows a move made since the last step.
    // Without solid colliders it is the object's own position.
    if (actor.colliders.empty()) {
        return rigidbody.GetTransform().GetPosition();
    }
    return FromBullet(OwnerFrame(actor).getOrigin());
}

bool Physics::IsSleeping(const Rigidbody& rigidbody) const {
    // A body that is still while waiting to fall asleep counts as awake.
    return rigidbody.actor->object->getActivationState() == ISLAND_SLEEPING;
}

void Physics::WakeUp(Rigidbody& rigidbody) {
    rigidbody.actor->object->activate(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Joints

void Physics::Attach(Joint& joint) {
    // A joint that is registered already is left as it is.
    if (joint.entry != nullptr) {
        return;
    }
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    joint.entry = entry.get();
    simulation->joints.push_back(std::move(entry));
    // The constraint is built at the next sync, when the transforms of both bodies are up to date.
    simulation->jointsPending = true;
}

void Physics::Detach(Joint& joint) {
    // The joint has to be attached. Its constraint leaves the world and its entry leaves the lists
    // of both actors before the entry is freed.
    JointEntry* entry = joint.entry;
    RemoveConstraint(*entry);
    for (PhysicsActor* actor : {entry->a, entry->b}) {
        if (actor != nullptr) {
            std::erase(actor->joints, entry);
        }
    }
    joint.entry = nullptr;
    std::erase_if(simulation->joints, [entry](const auto& owned) { return owned.get() == entry; });
}

void Physics::Reconfigure(Joint& joint) {
    JointEntry& entry = *joint.entry;
    RemoveConstraint(entry);
    for (PhysicsActor* actor : {entry.a, entry.b}) {
        if (actor != nullptr) {
            std::erase(actor->joints, &entry);
        }
    }
    entry.a = nullptr;
    entry.b = nullptr;
    // Without frames, the next `BuildJoints` reads anchor, axis and the placement of the bodies
    // afresh.
    entry.framed = false;
    simulation->jointsPending = true;
}

void Physics::RemoveConstraint(JointEntry& entry) {
    if (entry.constraint) {
        simulation->world.removeConstraint(entry.constraint.get());
        entry.constraint.reset();
        // Asks for another pass, in which a joint that still stands gets a new constraint. The
        // actors' lists are left alone, so callers that drop the joint clean them up.
        simulation->jointsPending = true;
    }
}

float Physics::GetHingeAngle(const HingeJoint& joint) const {
    if (joint.entry == nullptr || !joint.entry->constraint) {
        return 0.0F;
    }
    // The cast holds because `BuildJoints` gives a `HingeJoint` no other kind of constraint.
    return glm::degrees(static_cast<btHingeConstraint&>(*joint.entry->constraint).getHingeAngle());
}

namespace {

/// The joint's axes in its object's space: x along the main axis, y toward the second one.
Quaternion JointBasis(Vector3 axis, Vector3 secondary) {
    Vector3 x = Normalize(axis);
    // An axis without a length falls back to x, so that a frame can be made from any input.
    if (x == Vector3Zero()) {
        x = Vector3Right();
    }
    // Removes the part of the second axis that runs along x, to make the two perpendicular: x =
    // (1, 0, 0) with (1, 1, 0) leaves (0, 1, 0). If the two are parallel nothing is left; then up
    // takes its place, or forward where x itself points nearly up or down.
    Vector3 y = secondary - x * glm::dot(secondary, x);
    if (Normalize(y) == Vector3Zero()) {
        y = std::abs(x.y) < 0.9F ? Vector3Up() - x * x.y : Vector3Forward() - x * x.z;
    }
    y = Normalize(y);
    const Vector3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

/// A frame given in an object's space, in the frame of that object's collision object.
btTransform FrameIn(const PhysicsActor& actor, Vector3 anchor, Quaternion basis) {
    // The scale turns the anchor into metres, and the offset moves it to be measured from the
    // centre of mass. Anchor (0, 1, 0) at scale 2 with an offset of (0, 0.5, 0) gives (0, 1.5, 0).
    const Vector3 scale = actor.owner->GetTransform().GetLossyScale();
    return ToBullet(anchor * scale - actor.offset, basis);
}

}  // namespace

void Physics::BuildJoints() {
    Detail::Simulation& sim = *simulation;
    sim.jointsPending = false;
    for (const auto& owned : sim.joints) {
        JointEntry& entry = *owned;
        Joint& joint = *entry.joint;
        // Joints that stand are left alone, and a torn one is not built again.
        if (entry.constraint || joint.broken) {
            continue;
        }
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        Rigidbody* other = joint.connectedBody.Get();
        // An empty reference ties the joint to the world. A set one whose body is gone or outside
        // the world leaves the joint waiting, as does a joint between a body and itself.
        if (own == nullptr || own->actor == nullptr || (!joint.connectedBody.IsEmpty() && other == nullptr) ||
            (other != nullptr && other->actor == nullptr) || own == other) {
            // A body that joins later asks for another pass.
            continue;
        }
        PhysicsActor& a = *own->actor;
        PhysicsActor* b = other != nullptr ? other->actor : nullptr;
        const Transform& ownerA = a.owner->GetTransform();
        // The second axis fixes how the frame is turned about the main one. For a limb it is the
        // swing axis, which the swing limits refer to; for other joints any axis will do that is
        // not nearly parallel to the main one.
        const Vector3 secondary = dynamic_cast<CharacterJoint*>(&joint) != nullptr
                                      ? static_cast<CharacterJoint&>(joint).swingAxis
                                      : (std::abs(Normalize(joint.axis).y) < 0.9F ? Vector3Up() : Vector3Forward());
        if (!entry.framed) {
            // The rest pose is the one the two have now.
            entry.anchorA = joint.anchor;
            entry.basisA = JointBasis(joint.axis, secondary);
            // The same anchor and axes are written down from both sides, so the two frames
            // coincide now and the joint starts without strain.
            const Vector3 worldAnchor = ownerA.TransformPoint(joint.anchor);
            const Quaternion worldBasis = ownerA.GetRotation() * entry.basisA;
            if (b != nullptr) {
                const Transform& ownerB = b->owner->GetTransform();
                entry.anchorB = ownerB.InverseTransformPoint(worldAnchor);
                entry.basisB = glm::inverse(ownerB.GetRotation()) * worldBasis;
            } else {
                entry.anchorB = worldAnchor;
                entry.basisB = worldBasis;
            }
            entry.framed = true;
        }
        // The frames are worked out on each build, since the scale and the centre of mass can have
        // changed while the rest pose stayed.
        const btTransform frameA = FrameIn(a, entry.anchorA, entry.basisA);
        const btTransform frameB =
            b != nullptr ? FrameIn(*b, entry.anchorB, entry.basisB) : ToBullet(entry.anchorB, entry.basisB);
        btRigidBody& bodyA = *a.Rigid();
        // Bullet's shared fixed body stands for the world.
        btRigidBody& bodyB = b != nullptr ? *b->Rigid() : btTypedConstraint::getFixedBody();

        if (auto* character = dynamic_cast<CharacterJoint*>(&joint)) {
            // The twist range is centred on the rest pose by turning the first frame to its middle.
            const float middle = glm::radians((character->lowTwistLimit + character->highTwistLimit) * 0.5F);
            // Bullet's twist limit is the same to both sides, so an uneven range needs this turn:
            // -20 and 70 degrees have their middle at 25 and reach 45 to either side.
            const btTransform turned = frameA * btTransform(btQuaternion(btVector3(1.0F, 0.0F, 0.0F), middle));
            auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, turned, frameB);
            // Takes the size of a limit whatever its sign, and keeps a little over one degree of
            // play.
            const auto span = [](float degrees) { return std::max(glm::radians(std::abs(degrees)), 0.02F); };
            // Bullet's first span is the swing about the frame's z axis and its second the one
            // about y, so the limit for the third axis goes first.
            cone->setLimit(span(character->swing2Limit), span(character->swing1Limit),
                           span((character->highTwistLimit - character->lowTwistLimit) * 0.5F));
            // Limbs are light and chained: the pivot is pulled back hard, so that they stay together under load.
            for (int axis = 0; axis < 3; ++axis) {
                cone->setParam(BT_CONSTRAINT_ERP, 0.8F, axis);
            }
            entry.constraint = std::move(cone);
        } else if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
            // The hinge turns about the z axis of its frames.
            const btQuaternion toZ(btVector3(0.0F, 1.0F, 0.0F), -SIMD_HALF_PI);
            // The quarter turn about y lays the frame's z along the joint's main axis, pointing
            // the opposite way. Both frames get the same turn, so the starting angle stays 0.
            auto constraint =
                std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA * btTransform(toZ), frameB * btTransform(toZ));
            if (hinge->useLimits) {
                constraint->setLimit(glm::radians(hinge->minAngle), glm::radians(hinge->maxAngle));
            }
            entry.constraint = std::move(constraint);
        } else {
            // Any other kind of joint gets no constraint and stays registered without effect.
            continue;
        }
        // Bullet compares the impulse of one step, so a force is multiplied by the length of the
        // step. With a step of 0.02 s, limits of 500 and 300 become 10 and 6, and the lower one,
        // 6, counts. Without a positive limit the threshold stays infinite and the joint does not
        // tear.
        float threshold = SIMD_INFINITY;
        for (const float limit : {joint.breakForce, joint.breakTorque}) {
            if (limit > 0.0F) {
                threshold = std::min(threshold, limit * Clock::physicsStep);
            }
        }
        entry.constraint->setBreakingImpulseThreshold(threshold);
        // The second argument switches collisions between the two bodies off, hence the negation.
        sim.world.addConstraint(entry.constraint.get(), !joint.enableCollision);
        entry.a = &a;
        entry.b = b;
        for (PhysicsActor* actor : {&a, b}) {
            // A joint that is built again may still be listed, since removing a constraint leaves
            // the list alone.
            if (actor != nullptr && std::ranges::find(actor->joints, &entry) == actor->joints.end()) {
                actor->joints.push_back(&entry);
            }
        }
        // A sleeping body would not answer to the new constraint.
        bodyA.activate(true);
        if (b != nullptr) {
            bodyB.activate(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Stepping

void Physics::SyncTransforms() {
    // Brings Bullet's world in line with the scene. Bodies and static colliders go first, then
    // followers, which need the new places of their leaders, then colliders that change actors,
    // and joints last. Colliders whose versions still match are not measured again, so calling
    // this before each query stays cheap when little has moved.
    Detail::Simulation& sim = *simulation;
    std::vector<std::pair<ColliderEntry*, Rigidbody*>> moving;
    std::vector<const btCollisionObject*>& rescaled = sim.rescaled;
    rescaled.clear();
    for (const auto& owned : sim.actors) {
        PhysicsActor& actor = *owned;
        if (actor.kind == ActorKind::Follower) {
            continue;
        }
        const Transform& owner = actor.owner->GetTransform();
        const bool moved = owner.GetVersion() != actor.version;
        bool reshape = false;
        bool resized = false;
        bool relayer = false;
        for (ColliderEntry* entry : actor.colliders) {
            // A change of layer does not show in the transform's version, so it is compared on
            // each sync.
            relayer = relayer || entry->collider->GetObject().GetLayer() != entry->layer;
            if (entry->collider->GetTransform().GetVersion() == entry->version && !MeshWritten(*entry)) {
                continue;
            }
            // The collider's nearest body is another one now. It is set aside, because linking it
            // anew adds and removes actors in the list being walked.
            if (actor.kind == ActorKind::Body && FindBody(entry->collider->GetObject()) != actor.body) {
                moving.emplace_back(entry, nullptr);
                continue;
            }
            if (actor.kind == ActorKind::Static) {
                // A static collider that finds a body above it has been moved under one, or lies
                // under one that has come into the world.
                if (Rigidbody* body = FindBody(entry->collider->GetObject())) {
                    moving.emplace_back(entry, body);
                    continue;
                }
            }
            // Remembered to tell afterwards whether `Measure` put a new shape in its place.
            const btCollisionShape* shape = entry->shape.get();
            const Change change = Measure(sim, *entry, actor);
            // A compound's tree holds its children's boxes, which a child's new scale would leave behind.
            reshape = reshape || (actor.kind == ActorKind::Body && change == Change::Moved) ||
                      (change == Change::Rescaled && (actor.compound || !actor.joints.empty())) ||
                      entry->shape.get() != shape;
            resized = resized || change == Change::Rescaled;
        }
        if (relayer) {
            // Pairs are chosen by layer, so the actor takes up its new masks and has its pairs
            // found again.
            RefreshMasks(actor, collisionMasks);
            Readd(sim, actor);
        }
        if (actor.kind == ActorKind::Body) {
            if (reshape) {
                RebuildBody(actor);
            } else if (moved || resized) {
                btRigidBody& body = *actor.Rigid();
                if (resized && !actor.kinematic) {
                    // The same mass turns as the new size does.
                    const float mass = std::max(actor.body->GetMass(), 1e-4F);
                    body.setMassProps(mass, InertiaOf(body, mass));
                    body.updateInertiaTensor();
                }
                const btTransform frame = OwnerFrame(actor);
                body.setWorldTransform(frame);
                // A kinematic body keeps its previous place, from which the step tells its velocity.
                if (!actor.kinematic) {
                    // Both places are set for a dynamic body, so that being moved by hand does not
                    // add to its motion, and it is woken because what held it up may be gone.
                    body.setInterpolationWorldTransform(frame);
                    body.activate(true);
                }
                // Queries and pairs go by these boxes, and a resting object's box would otherwise
                // stay where it was.
                sim.world.updateSingleAabb(&body);
            }
        } else if (moved || reshape || resized) {
            Place(actor);
            if (reshape) {
                // Touch points remembered from the old shape would outlive it: the pairs are found anew.
                actor.object->setCollisionShape(actor.colliders.front()->shape.get());
                Readd(sim, actor);
            } else {
                sim.world.updateSingleAabb(actor.object.get());
            }
        }
        // An actor that was reshaped has been added anew and has no old touch points left, so it
        // need not be listed.
        if (resized && !reshape) {
            rescaled.push_back(actor.object.get());
        }
        actor.version = owner.GetVersion();
    }
    for (const auto& owned : sim.actors) {
        PhysicsActor& actor = *owned;
        if (actor.kind != ActorKind::Follower) {
            continue;
        }
        ColliderEntry& entry = *actor.colliders.front();
        if (entry.collider->GetTransform().GetVersion() != entry.version || MeshWritten(entry)) {
            if (FindBody(entry.collider->GetObject()) != actor.body) {
                moving.emplace_back(&entry, nullptr);
                continue;
            }
            // Same test by address as above: a shape scaled in place keeps its address, and a new
            // one has to be handed to the object.
            const btCollisionShape* shape = entry.shape.get();
            if (Measure(sim, entry, actor) == Change::Rescaled) {
                rescaled.push_back(actor.object.get());
            }
            if (entry.shape.get() != shape) {
                actor.object->setCollisionShape(entry.shape.get());
                Place(actor);
                Readd(sim, actor);
            }
        }
        if (entry.collider->GetObject().GetLayer() != entry.layer) {
            RefreshMasks(actor, collisionMasks);
            Readd(sim, actor);
        }
        // Done on each sync whatever the versions say, because a follower has to move when its
        // leader does.
        Place(actor);
        sim.world.updateSingleAabb(actor.object.get());
    }
    if (!rescaled.empty()) {
        // Touch points are kept where they lie on each shape, so those of the old size would hold the new one up
        // or inside; the pairs stay, and the next step finds their points afresh.
        std::ranges::sort(rescaled);
        // One pass over the manifolds serves all rescaled objects; sorting the list first makes
        // each lookup a binary search.
        for (int i = 0; i < sim.dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold& manifold = *sim.dispatcher.getManifoldByIndexInternal(i);
            if (std::ranges::binary_search(rescaled, manifold.getBody0()) ||
                std::ranges::binary_search(rescaled, manifold.getBody1())) {
                manifold.clearManifold();
            }
        }
    }
    // Colliders that moved under another body, or out from under one, join their new place.
    for (const auto& [entry, body] : moving) {
        // Runs after both loops, since these calls change the list of actors. The body is looked
        // up once more, so that the collider joins the one that is nearest now.
        Unlink(*entry);
        Link(*entry, FindBody(entry->collider->GetObject()));
    }
    // Last, because new joints take their rest pose from the places that were just brought up to
    // date.
    if (sim.jointsPending) {
        BuildJoints();
    }
}

void Physics::Simulate(float seconds) {
    using Stopwatch = std::chrono::steady_clock;
    const Stopwatch::time_point start = Stopwatch::now();
    Detail::Simulation& sim = *simulation;
    SyncTransforms();
    for (const auto& actor : sim.actors) {
        if (actor->kind == ActorKind::Body) {
            // Taken before the step, since the solver changes velocities on impact and a contact
            // has to report the speed at which things met.
            actor->velocityBefore = actor->Rigid()->getLinearVelocity();
        }
    }
    const Stopwatch::time_point solving = Stopwatch::now();
    // With 0 as the number of substeps, Bullet takes exactly one step of the given length and does
    // no interpolation of its own.
    sim.world.stepSimulation(seconds, 0, seconds);
    solverSeconds += std::chrono::duration<double>(Stopwatch::now() - solving).count();
    // Comes before contacts are delivered, so that listeners find the objects where the step left
    // them.
    WriteBack();

    // Weak references, because a listener to a contact or to another joint may destroy a joint
    // before its own event is raised.
    std::vector<Ref<Joint>> broken;
    for (const auto& entry : sim.joints) {
        // Bullet switches a constraint off when its impulse passes the threshold. Setting `broken`
        // keeps the next sync from building it again.
        if (entry->constraint && !entry->constraint->isEnabled()) {
            RemoveConstraint(*entry);
            entry->joint->broken = true;
            broken.emplace_back(*entry->joint);
        }
    }
    ScanContacts();
    stepSeconds += std::chrono::duration<double>(Stopwatch::now() - start).count();
    // The listeners' time is theirs.
    sim.tracker.Deliver();
    for (const Ref<Joint>& joint : broken) {
        if (Joint* alive = joint.Get()) {
            alive->Broken.Raise(*alive);
        }
    }
}

void Physics::WriteBack() {
    // Parents first, so that writing a child is not undone by its parent's move.
    struct Moved {
        int depth;
        std::size_t index;
        PhysicsActor* actor;
    };
    std::vector<Moved> moved;
    std::vector<const Object*>& written = simulation->written;
    written.clear();
    for (const auto& actor : simulation->actors) {
        // A sleeping body has not moved, and a kinematic one is led by its transform, so neither
        // is copied back for its own sake.
        if (actor->IsDynamic() && actor->object->isActive()) {
            moved.push_back({DepthOf(*actor->owner), moved.size(), actor.get()});
            written.push_back(actor->owner);
        }
    }
    // A resting body under a moving one is written too, where it is, so that its parent does not carry it along.
    std::ranges::sort(written);
    if (!written.empty()) {
        for (const auto& actor : simulation->actors) {
            if (!actor->IsDynamic() || actor->object->isActive()) {
                continue;
            }
            // One parent that is written is enough, at whatever height, so the search stops at the
            // first.
            for (const Object* at = actor->owner->GetParent(); at != nullptr; at = at->GetParent()) {
                if (std::ranges::binary_search(written, at)) {
                    moved.push_back({DepthOf(*actor->owner), moved.size(), actor.get()});
                    break;
                }
            }
        }
    }
    // The index settles ties, since the sort may otherwise put equal depths in any order.
    std::ranges::sort(moved, [](const Moved& a, const Moved& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    for (const auto& [depth, index, actor] : moved) {
        // Goes from the centre of mass back to the owner's origin. With an offset of (0, 1, 0) and
        // a body turned a quarter about z at (0, 5, 0), the turned offset is (-1, 0, 0) and the
        // owner lands at (1, 5, 0).
        const btTransform& frame = actor->object->getWorldTransform();
        const Quaternion rotation = FromBullet(frame.getRotation());
        actor->owner->GetTransform().SetPositionAndRotation(FromBullet(frame.getOrigin()) - rotation * actor->offset,
                                                            rotation);
    }
    // A second pass, because moving one object can change the versions of those below it after
    // their own turn. Recording the final versions makes the next sync take these moves as known,
    // instead of placing the bodies again and waking them.
    for (const auto& [depth, index, actor] : moved) {
        actor->version = actor->owner->GetTransform().GetVersion();
        for (ColliderEntry* entry : actor->colliders) {
            entry->version = entry->collider->GetTransform().GetVersion();
        }
        for (PhysicsActor* follower : actor->followers) {
            ColliderEntry& entry = *follower->colliders.front();
            entry.version = entry.collider->GetTransform().GetVersion();
        }
    }
}

void Physics::ScanContacts() {
    Detail::Simulation& sim = *simulation;
    sim.tracker.BeginStep();
    const int manifolds = sim.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *sim.dispatcher.getManifoldByIndexInternal(i);
        const PhysicsActor* a = ActorOf(manifold.getBody0());
        const PhysicsActor* b = ActorOf(manifold.getBody1());
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // The points of one manifold belong to one pair of colliders, so its first touching point speaks for it.
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Bullet keeps points that are slightly apart. Up to 5 mm counts as a touch, so a tiny
            // gap does not end it.
            if (point.getDistance() > touchDistance) {
                continue;
            }
            ColliderEntry* entryA = EntryOf(*a, point.m_index0);
            ColliderEntry* entryB = EntryOf(*b, point.m_index1);
            if (entryA == nullptr || entryB == nullptr) {
                continue;
            }
            const PhysicsActor* bodyA = a->BodyActor();
            const PhysicsActor* bodyB = b->BodyActor();
            // A side without a body counts as standing still.
            const auto velocity = [](const PhysicsActor* actor) {
                return actor != nullptr ? FromBullet(actor->velocityBefore) : Vector3(0.0F);
            };
            // The normal points from b toward a, and the relative velocity is that of b as seen
            // from a; both depend on handing over a and b in this order.
            sim.tracker.Add({.a = entryA->collider,
                             .b = entryB->collider,
                             .orderA = entryA->order,
                             .orderB = entryB->order,
                             .bodyA = bodyA != nullptr ? bodyA->body : nullptr,
                             .bodyB = bodyB != nullptr ? bodyB->body : nullptr,
                             .point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5F),
                             .normal = FromBullet(point.m_normalWorldOnB),
                             .relativeVelocity = velocity(bodyB) - velocity(bodyA),
                             .trigger = a->trigger || b->trigger});
            break;
        }
    }
    sim.tracker.EndStep();
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

namespace {

std::vector<RaycastHit> Sorted(std::vector<std::pair<RaycastHit, std::uint64_t>> hits) {
    // Equal distances fall back to the order of joining, so the same scene gives its hits in the
    // same order each time.
    std::ranges::sort(hits, [](const auto& a, const auto& b) {
        return a.first.distance != b.first.distance ? a.first.distance < b.first.distance : a.second < b.second;
    });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (auto& [hit, order] : hits) {
        sorted.push_back(std::move(hit));
    }
    return sorted;
}

}  // namespace

std::vector<RaycastHit> Physics::Ray(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                     QueryTriggers triggers, bool all) {
    const Vector3 unit = Normalize(direction);
    const float distance = std::min(maxDistance, maxQueryDistance);
    // The negated comparison also turns away a distance of NaN. An infinite one is cut to
    // `maxQueryDistance` by the line above.
    if (unit == Vector3Zero() || !(distance > 0.0F) || mask.IsEmpty()) {
        return {};
    }
    // Must come before the test, so that objects moved since the last step are hit at their new
    // places.
    SyncTransforms();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    RayCollector collector({mask.bits, IncludesTriggers(triggers)}, all);
    simulation->world.rayTest(from, to, collector);
    std::vector<std::pair<RaycastHit, std::uint64_t>> hits;
    for (const RayCollector::Found& found : collector.found) {
        const Vector3 point = FromBullet(from.lerp(to, found.fraction));
        // The distance is measured along the unit direction: a hit at fraction 0.25 of a 20 m ray
        // is 5 m away.
        hits.emplace_back(MakeHit(*found.entry, point, found.normal, glm::dot(point - origin, unit)),
                          found.entry->order);
    }
    return Sorted(std::move(hits));
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
    std::vector<RaycastHit> hits = Ray(origin, direction, maxDistance, mask, triggers, false);
    return hits.empty() ? std::nullopt : std::optional<RaycastHit>(std::move(hits.front()));
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    return Ray(origin, direction, maxDistance, mask, triggers, true);
}

namespace {

/// A cast of a convex shape, after the transforms have been synchronised.
std::vector<RaycastHit> Sweep(Detail::Simulation& sim, const btConvexShape& shape, Vector3 centre,
                              Quaternion orientation, Vector3 direction, float maxDistance, QueryFilter filter,
                              bool all) {
    if (filter.mask == 0) {
        return {};
    }
    const Vector3 unit = Normalize(direction);
    // A length of 0 is not refused: a cast for all hits then still reports what the shape overlaps
    // where it stands.
    const float distance = std::min(std::max(maxDistance, 0.0F), maxQueryDistance);

    // What the shape overlaps where it starts: passed over by a first-hit cast, at distance 0 in an all-hits one.
    btCollisionObject probe;
    // Bullet's setter asks for a shape that is not const, while the probe is just used to test
    // with it.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(ToBullet(centre, orientation));
    OverlapCollector overlaps(filter, probe);
    sim.world.contactTest(&probe, overlaps);
    std::vector<ColliderEntry*> overlapping;
    std::vector<std::pair<RaycastHit, std::uint64_t>> hits;
    for (const OverlapCollector::Found& found : overlaps.found) {
        overlapping.push_back(found.entry);
        if (all) {
            // An overlap has no surface that was struck, so the normal points against the
            // movement.
            hits.emplace_back(MakeHit(*found.entry, found.point, -unit, 0.0F), found.entry->order);
        }
    }
    if (unit != Vector3Zero() && distance > 0.0F) {
        // Gets the overlapping colliders as a list to skip, so that none is reported a second time
        // by the movement.
        SweepCollector collector(filter, all, overlapping);
        sim.world.convexSweepTest(&shape, ToBullet(centre, orientation),
                                  ToBullet(centre + unit * distance, orientation), collector);
        for (const SweepCollector::Found& found : collector.found) {
            hits.emplace_back(MakeHit(*found.entry, found.point, found.normal, found.fraction * distance),
                              found.entry->order);
        }
    }
    std::vector<RaycastHit> sorted = Sorted(std::move(hits));
    // Together with the next check, a cast for the first hit gives one hit at most, at a distance
    // above 0.
    if (!all && !sorted.empty() && sorted.front().distance <= 0.0F) {
        sorted.clear();
    }
    if (!all && sorted.size() > 1) {
        sorted.resize(1);
    }
    return sorted;
}

std::optional<RaycastHit> First(std::vector<RaycastHit> hits) {
    return hits.empty() ? std::nullopt : std::optional<RaycastHit>(std::move(hits.front()));
}

// A radius of 0 or less becomes the smallest size, so the probe stays a valid shape.
btSphereShape SphereProbe(float radius) {
    return btSphereShape(std::max(radius, smallestSize));
}

btBoxShape BoxProbe(Vector3 halfExtents) {
    btBoxShape box(ToBullet(glm::max(glm::abs(halfExtents), Vector3(smallestSize))));
    // As for box colliders, no margin is used, so that a small probe keeps its size.
    box.setMargin(0.0F);
    return box;
}

/// A capsule probe along y, with the rotation that turns y to the segment and the segment's middle.
struct CapsuleProbe {
    btCapsuleShape shape;
    Vector3 centre;
    Quaternion rotation;

    // Bullet's height is the distance between the centres of the caps. Points (0, 0, 0) and (0, 2,
    // 0) with radius 0.5 make a capsule 3 long around (0, 1, 0). Two equal points leave no
    // direction, so up is used, and the shape is a ball.
    CapsuleProbe(Vector3 point1, Vector3 point2, float radius)
        : shape(std::max(radius, smallestSize), glm::distance(point1, point2)),
          centre((point1 + point2) * 0.5F),
          rotation(FromToRotation(Vector3Up(),
                                  Normalize(point2 - point1) == Vector3Zero() ? Vector3Up() : point2 - point1)) {}
};

}  // namespace

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                              LayerMask mask, QueryTriggers triggers) {
    // `Sweep` does not bring the transforms up to date itself, so each of the casts does so before
    // calling it.
    SyncTransforms();
    const btSphereShape probe = SphereProbe(radius);
    return First(Sweep(*simulation, probe, origin, QuaternionIdentity(), direction, maxDistance,
                       QueryFilter{mask.bits, IncludesTriggers(triggers)}, false));
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               LayerMask mask, QueryTriggers triggers) {
    SyncTransforms();
    const btSphereShape probe = SphereProbe(radius);
    return Sweep(*simulation, probe, origin, QuaternionIdentity(), direction, maxDistance,
                 QueryFilter{mask.bits, IncludesTriggers(triggers)}, true);
}

std::optional<RaycastHit> Physics::BoxCast(Vector3 centre, Vector3 halfExtents, Quaternion orientation,
                                           Vector3 direction, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
    SyncTransforms();
    const btBoxShape probe = BoxProbe(halfExtents);
    return First(Sweep(*simulation, probe, centre, orientation, direction, maxDistance,
                       QueryFilter{mask.bits, IncludesTriggers(triggers)}, false));
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 centre, Vector3 halfExtents, Quaternion orientation,
                                            Vector3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    SyncTransforms();
    const btBoxShape probe = BoxProbe(halfExtents);
    return Sweep(*simulation, probe, centre, orientation, direction, maxDistance,
                 QueryFilter{mask.bits, IncludesTriggers(triggers)}, true);
}

std::optional<RaycastHit> Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                               float maxDistance, LayerMask mask, QueryTriggers triggers) {
    SyncTransforms();
    const CapsuleProbe probe(point1, point2, radius);
    return First(Sweep(*simulation, probe.shape, probe.centre, probe.rotation, direction, maxDistance,
                       QueryFilter{mask.bits, IncludesTriggers(triggers)}, false));
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers) {
    SyncTransforms();
    const CapsuleProbe probe(point1, point2, radius);
    return Sweep(*simulation, probe.shape, probe.centre, probe.rotation, direction, maxDistance,
                 QueryFilter{mask.bits, IncludesTriggers(triggers)}, true);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 centre, float radius, LayerMask mask,
                                                  QueryTriggers triggers) {
    if (mask.IsEmpty()) {
        return {};
    }
    SyncTransforms();
    // A negative radius counts as 0, which finds the colliders that contain or touch the centre.
    const float reach = std::max(radius, 0.0F);
    const QueryFilter filter{mask.bits, IncludesTriggers(triggers)};
    AabbCollector candidates;
    // The broadphase gives what meets the cube around the sphere, and the distance to each
    // collider then decides. With a radius of 1, a point at (0.9, 0.9, 0) lies in the cube but
    // about 1.27 away, so it is dropped.
    simulation->broadphase.aabbTest(ToBullet(centre - Vector3(reach)), ToBullet(centre + Vector3(reach)), candidates);
    std::vector<const ColliderEntry*> found;
    for (const PhysicsActor* actor : candidates.actors) {
        if (!filter.Accepts(actor)) {
            continue;
        }
        for (const ColliderEntry* entry : actor->colliders) {
            if (filter.Accepts(entry) && glm::distance(ClosestPoint(*entry->collider, centre), centre) <= reach) {
                found.push_back(entry);
            }
        }
    }
    // Gives an order that does not depend on the broadphase's tree, and brings repeats side by
    // side for `unique`.
    std::ranges::sort(found, {}, &ColliderEntry::order);
    const auto [first, last] = std::ranges::unique(found);
    found.erase(first, last);
    std::vector<Ref<Collider>> colliders;
    colliders.reserve(found.size());
    for (const ColliderEntry* entry : found) {
        colliders.emplace_back(*entry->collider);
    }
    return colliders;
}

std::optional<RaycastHit> Physics::RaycastOne(const Collider& collider, Vector3 origin, Vector3 direction,
                                              float maxDistance) {
    const Vector3 unit = Normalize(direction);
    const float distance = std::min(maxDistance, maxQueryDistance);
    if (collider.entry == nullptr || unit == Vector3Zero() || !(distance > 0.0F)) {
        return std::nullopt;
    }
    SyncTransforms();
    const ColliderEntry& entry = *collider.entry;
    // Asked after the sync, which can give the collider its actor or move it to another.
    if (entry.actor == nullptr) {
        return std::nullopt;
    }
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    // All layers and triggers are let through, since the caller has named the collider.
    RayCollector collector({~0U, true}, false);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), entry.actor->object.get(),
                                    entry.shape.get(), WorldOf(entry), collector);
    for (const RayCollector::Found& found : collector.found) {
        if (found.entry == &entry) {
            const Vector3 point = FromBullet(from.lerp(to, found.fraction));
            return MakeHit(entry, point, found.normal, glm::dot(point - origin, unit));
        }
    }
    return std::nullopt;
}

Vector3 Physics::ClosestPoint(const Collider& collider, Vector3 point) const {
    // Works from the transform itself, so it needs no sync and also serves colliders outside the
    // world. A point inside a solid shape comes back unchanged, at distance 0, while a mesh of
    // triangles gives the nearest point of its surface.
    const ShapePose pose = PoseOf(collider);
    const Quaternion inverse = glm::inverse(pose.rotation);
    switch (collider.GetShape()) {
        case ColliderShape::Sphere: {
            const float radius = static_cast<const SphereCollider&>(collider).GetRadius() * MaxOf(pose.scale);
            const Vector3 away = point - pose.position;
            const float length = glm::length(away);
            // Draws the point in along the line to the centre: for radius 1 at the origin, (3, 0,
            // 0) becomes (1, 0, 0). The case of length 0 has returned by then, so there is no
            // division by zero.
            return length <= radius ? point : pose.position + away * (radius / length);
        }
        case ColliderShape::Box: {
            const Vector3 half = static_cast<const BoxCollider&>(collider).GetSize() * pose.scale * 0.5F;
            const Vector3 local = inverse * (point - pose.position);
            const Vector3 clamped = glm::clamp(local, -half, half);
            // An inside point is returned as it came, which spares it the rounding of a trip
            // through the box's space.
            return clamped == local ? point : pose.position + pose.rotation * clamped;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const auto [radius, half] = CapsuleSize(capsule, pose.scale);
            Vector3 axis(0.0F);
            axis[AxisIndex(capsule.GetDirection())] = half;
            // A capsule is all that lies within the radius of its middle segment, so the nearest
            // point of that segment reduces the case to a ball.
            const Vector3 middle =
                NearestOnSegment(pose.position - pose.rotation * axis, pose.position + pose.rotation * axis, point);
            const Vector3 away = point - middle;
            const float length = glm::length(away);
            return length <= radius ? point : middle + away * (radius / length);
        }
        case ColliderShape::Convex:
        case ColliderShape::Mesh:
            break;
    }
    const Mesh* mesh = MeshOf(collider);
    if (mesh == nullptr || mesh->GetVertexCount() == 0) {
        // With no vertices to measure against, the collider's centre is the answer.
        return pose.position;
    }
    // A mesh that was built as a hull for a dynamic body is measured as one here too.
    const bool hull = collider.GetShape() == ColliderShape::Convex ||
                      static_cast<const MeshCollider&>(collider).IsConvex() ||
                      (collider.entry != nullptr && collider.entry->builtAsHull);
    if (!hull) {
        const std::span<const Vector3> points = mesh->GetPositions();
        const std::span<const std::uint32_t> indices = mesh->GetIndices();
        // The point is taken into the shape's axes once, which saves turning each triangle into
        // the world. The scale is applied to the corners instead, so distances stay in metres.
        const Vector3 local = inverse * (point - pose.position);
        // Starting from the first vertex gives an answer even for a mesh without a whole triangle.
        Vector3 nearest = points.front() * pose.scale;
        float best = glm::distance(nearest, local);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto corner = [&](std::size_t k) { return points[indices[i + k]] * pose.scale; };
            const Vector3 candidate = NearestOnTriangle(local, corner(0), corner(1), corner(2));
            if (const float distance = glm::distance(candidate, local); distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
        return pose.position + pose.rotation * nearest;
    }
    const std::unique_ptr<btConvexHullShape> shape = BuildHull(mesh->GetPositions(), pose.scale);
    // A ball of radius 0 is the point itself. The solver gives the nearest pair of points while
    // the two are apart, the first of them on the hull; otherwise the point lies inside and is
    // returned.
    const btSphereShape probe(0.0F);
    btGjkEpaSolver2::sResults results;
    const bool apart = btGjkEpaSolver2::Distance(shape.get(), ToBullet(pose.position, pose.rotation), &probe,
                                                 btTransform(btQuaternion::getIdentity(), ToBullet(point)),
                                                 btVector3(1.0F, 0.0F, 0.0F), results);
    return apart && results.distance > 0.0F ? FromBullet(results.witnesses[0]) : point;
}

Bounds Physics::GetBounds(const Collider& collider) const {
    const ColliderEntry* entry = collider.entry;
    if (entry == nullptr || entry->actor == nullptr || !entry->shape) {
        // Outside the world there is no shape to measure, so the box has no size and sits at the
        // object's position.
        return {collider.GetTransform().GetPosition(), Vector3(0.0F)};
    }
    // The sync changes the simulation, not the collider, so the method can stay const to its
    // callers. The entry remains valid through it, but may get another actor, which `WorldOf`
    // reads afterwards.
    const_cast<Physics*>(this)->SyncTransforms();
    btVector3 min;
    btVector3 max;
    entry->shape->getAabb(WorldOf(*entry), min, max);
    return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

}  // namespace Engine
