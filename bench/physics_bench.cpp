// One scene, stepped by the engine's physics and by the bare simulation library in the same run: ten ragdolls of
// eleven bones falling onto a floor, and ten parts that break into thirty pieces each. Each run reports a hash of
// its final state, and a run whose hash differs from the first one's fails.

#include <chrono>
#include <cstring>
#include <optional>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/async/scheduler.h"
#include "engine/physics/colliders.h"
#include "engine/physics/fracturable.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace {

using namespace Engine;

constexpr int ragdolls = 10;
constexpr int parts = 10;
constexpr float pieceSize = 0.2F;
constexpr float pushForce = 0.05F;

// One bone of the table: parent is an index into bones, or -1 for the root. The pivot is relative
// to the parent's pivot, and along leads from the pivot to the bone's far end, so the capsule's
// centre lies at half of it.
struct Bone {
    int parent;
    Vector3 pivot;
    Vector3 along;
};

/// Keys as the game's ragdolls have them: pelvis, hips and knees, arms and elbows, middle spine, head.
constexpr Bone bones[] = {
    {-1, {0.0F, 1.0F, 0.0F}, {0.0F, 0.2F, 0.0F}},    {0, {-0.12F, -0.05F, 0.0F}, {0.0F, -0.45F, 0.0F}},
    {1, {0.0F, -0.45F, 0.0F}, {0.0F, -0.45F, 0.0F}}, {0, {0.12F, -0.05F, 0.0F}, {0.0F, -0.45F, 0.0F}},
    {3, {0.0F, -0.45F, 0.0F}, {0.0F, -0.45F, 0.0F}}, {9, {-0.2F, 0.3F, 0.0F}, {-0.3F, 0.0F, 0.0F}},
    {5, {-0.3F, 0.0F, 0.0F}, {-0.3F, 0.0F, 0.0F}},   {9, {0.2F, 0.3F, 0.0F}, {0.3F, 0.0F, 0.0F}},
    {7, {0.3F, 0.0F, 0.0F}, {0.3F, 0.0F, 0.0F}},     {0, {0.0F, 0.2F, 0.0F}, {0.0F, 0.35F, 0.0F}},
    {9, {0.0F, 0.4F, 0.0F}, {0.0F, 0.25F, 0.0F}},
};
// Parents must come before their children, and the arms (5 and 7) hang from bone 9, which stands
// after them in the table. Both runs build and hash in this order.
constexpr std::size_t buildOrder[] = {0, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr float boneRadius = 0.07F;
constexpr float twistLow = -20.0F;
constexpr float twistHigh = 70.0F;
constexpr float swingLimit = 40.0F;

// Two rows of five: index 7 gives x = 2 * 1.5 - 3 = 0 and z = 1 * 2 - 6 = -4.
Vector3 RagdollOrigin(int index) {
    return {static_cast<float>(index % 5) * 1.5F - 3.0F, 0.3F, static_cast<float>(index / 5) * 2.0F - 6.0F};
}

// The same grid as the ragdolls', but with its rows at z = 3 and z = 5, clear of theirs at -6 and
// -4.
Vector3 PartOrigin(int index) {
    return {static_cast<float>(index % 5) * 1.5F - 3.0F, 0.0F, static_cast<float>(index / 5) * 2.0F + 3.0F};
}

/// Pieces of a part: a block of 3 by 5 by 2 cubes, bottom at the part's origin.
Vector3 PieceOffset(int index) {
    // The index counts x first, then y, then z: piece 17 has the steps 2, 0 and 1, which gives the
    // offset {0.2, 0.1, 0.1}.
    return {(static_cast<float>(index % 3) - 1.0F) * pieceSize,
            (static_cast<float>((index / 3) % 5) + 0.5F) * pieceSize,
            (static_cast<float>(index / 15) - 0.5F) * pieceSize};
}
// Must stay 3 * 5 * 2, the block that PieceOffset lays out; a higher index would start a third
// layer in z.
constexpr int piecesPerPart = 30;
// Relative to the part's origin, at half the height of the block. The nearest piece centres are
// 0.1 away in z, so the direction from here to a piece never has zero length.
constexpr Vector3 breakPoint{0.0F, 0.5F, 0.0F};

// The eight corners of a cube around the origin, used for the pieces of both runs.
std::vector<Vector3> CubePoints() {
    std::vector<Vector3> points;
    const float half = pieceSize * 0.5F;
    for (const float x : {-half, half}) {
        for (const float y : {-half, half}) {
            for (const float z : {-half, half}) {
                points.emplace_back(x, y, z);
            }
        }
    }
    return points;
}

/// FNV-1a over the bits of every position and rotation, in the order the bodies were made.
class StateHash {
public:
    void Add(float value) {
        // The bits are hashed, not the number, so 0.0 and -0.0 count as different although they
        // compare equal. The shifts take the lowest byte first, whatever the byte order of the
        // machine.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        for (int i = 0; i < 4; ++i) {
            hash = (hash ^ ((bits >> (8 * i)) & 0xFFU)) * 0x100000001B3ULL;
        }
    }
    void Add(Vector3 position, Quaternion rotation) {
        for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w}) {
            Add(value);
        }
    }
    std::uint64_t Get() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325ULL;
};

struct Result {
    // Covers the stepping loop alone, without building the scene or taking it down.
    double secondsPerStep;
    std::uint64_t hash;
    /// The mean height of the bodies at the end, in metres, to show that both runs simulate the same thing.
    float meanHeight;
    /// For the engine: what it adds to the solver, in seconds per step.
    double ownSecondsPerStep = 0.0;
};

using Clock = std::chrono::steady_clock;

// Builds the scene from engine objects and times the steps. The count of steps must be above zero,
// since the times are divided by it.
Result RunEngine(int steps) {
    Scheduler scheduler;
    World world;
    FrameLoop loop(scheduler, world);
    const Layers layers({"Default"});
    Physics physics(loop);

    Object& floor = CreateObject("Floor");
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0.
    floor.GetTransform().SetPosition({0.0F, -0.5F, 0.0F});
    floor.AddComponent<BoxCollider>().SetSize({40.0F, 1.0F, 40.0F});

    // Filled in the order in which RunBare fills its own list, ragdolls first and then pieces,
    // since the hash depends on the order.
    std::vector<const Transform*> tracked;
    for (int r = 0; r < ragdolls; ++r) {
        Object& root = CreateObject("Ragdoll");
        root.GetTransform().SetPosition(RagdollOrigin(r));
        std::vector<Object*> objects(std::size(bones), nullptr);
        for (const std::size_t key : buildOrder) {
            const Bone& bone = bones[key];
            Object& parent = bone.parent < 0 ? root : *objects[static_cast<std::size_t>(bone.parent)];
            Object& object = CreateObject("Bone", &parent);
            object.GetTransform().SetLocalPosition(bone.pivot);
            auto& capsule = object.AddComponent<CapsuleCollider>();
            const Vector3 size = glm::abs(bone.along);
            // Every bone runs along x or y, so comparing these two is enough: an arm of {-0.3, 0,
            // 0} lies along X with height 0.3, a thigh of {0, -0.45, 0} along Y with height 0.45.
            capsule.SetDirection(size.x > size.y ? Axis::X : Axis::Y);
            capsule.SetRadius(boneRadius);
            capsule.SetHeight(std::max(size.x, size.y));
            capsule.SetCentre(bone.along * 0.5F);
            object.AddComponent<Rigidbody>();
            // The pelvis hangs from the ragdoll's root object, which has no body, so it gets no
            // joint.
            if (bone.parent >= 0) {
                object.AddComponent<CharacterJoint>().SetConnectedBody(parent.GetComponent<Rigidbody>());
            }
            objects[key] = &object;
        }
        for (const std::size_t key : buildOrder) {
            tracked.push_back(&objects[key]->GetTransform());
        }
    }

    auto cube = std::make_shared<Mesh>("Piece");
    cube->SetPositions(CubePoints());
    for (int p = 0; p < parts; ++p) {
        Object& part = CreateObject("Part");
        part.GetTransform().SetPosition(PartOrigin(p));
        Object& pieces = CreateObject("Pieces", &part);
        for (int i = 0; i < piecesPerPart; ++i) {
            Object& piece = CreateObject("Piece", &pieces);
            piece.GetTransform().SetLocalPosition(PieceOffset(i));
            piece.AddComponent<ConvexCollider>().SetMesh(cube);
            tracked.push_back(&piece.GetTransform());
        }
        pieces.SetActive(false);
        auto& fracturable = part.AddComponent<Fracturable>();
        // The scene has no separate unbroken model, so the same object is given as the pieces and
        // as the intact part. Breaking happens here, before the clock starts, and is not part of
        // the time per step.
        fracturable.SetPiecesRoot(pieces);
        fracturable.SetIntact(pieces);
        fracturable.Fracture(breakPoint, pushForce);
    }

    // Done before the clock starts, so that its cost does not fall into the first step.
    physics.SyncTransforms();
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) {
        // Clock alone means the steady clock in this file, so the engine's has to be named in
        // full.
        physics.Simulate(Engine::Clock::physicsStep);
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    StateHash hash;
    float height = 0.0F;
    for (const Transform* transform : tracked) {
        hash.Add(transform->GetPosition(), transform->GetRotation());
        height += transform->GetPosition().y;
    }
    const PhysicsStatistics statistics = physics.GetStatistics();
    return {elapsed.count() / steps, hash.Get(), height / static_cast<float>(tracked.size()),
            (statistics.stepSeconds - statistics.solverSeconds) / steps};
}

/// Keeps pieces apart, those of one part and of different parts alike, as the engine does, by a group in the user
/// index.
class GroupFilter final : public btOverlapFilterCallback {
public:
    // With a callback set, Bullet asks it instead of comparing its own filter groups and masks, so
    // pairs of static objects have to be turned away here as well.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<btCollisionObject*>(proxy1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            return false;
        }
        // Every piece is in group 1.
        return a->getUserIndex() <= 0 || a->getUserIndex() != b->getUserIndex();
    }
};

btVector3 ToBullet(Vector3 value) {
    return {value.x, value.y, value.z};
}

/// The damping that the engine gives a drag.
float Damping(float drag) {
    // Bullet multiplies the velocity by (1 - damping) to the power of the step in each step.
    // Solving for a factor of 1 / (1 + step * drag) gives this formula; a drag of 0.05 at a step
    // of 0.02 s becomes a damping of about 0.049.
    const double step = Engine::Clock::physicsStep;
    return static_cast<float>(1.0 - std::pow(1.0 + step * drag, -1.0 / step));
}

// Builds the same scene by hand from Bullet's own types, with the numbers that RunEngine uses, and
// times the steps in the same way.
Result RunBare(int steps) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    GroupFilter filter;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity({0.0F, -9.81F, 0.0F});
    // As the engine does: resting and static objects keep their boxes.
    world.setForceUpdateAllAabbs(false);
    // Bullet's world keeps plain pointers, and these lists own what it points to. Declared after
    // the world, they are destroyed before it, so everything has to be taken out of the world at
    // the end of the function. Among themselves the constraints go first, then the objects, then
    // the shapes that the objects use.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    /// The body and the offset from its object's origin to its centre, for the hash.
    std::vector<std::pair<btRigidBody*, Vector3>> tracked;

    // Bullet takes half extents, so this is the engine's floor of 40 by 1 by 40.
    auto floorShape = std::make_unique<btBoxShape>(btVector3(20.0F, 0.5F, 20.0F));
    floorShape->setMargin(0.0F);
    auto floor = std::make_unique<btCollisionObject>();
    floor->setCollisionShape(floorShape.get());
    floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.0F, -0.5F, 0.0F}));
    floor->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(floor.get());
    shapes.push_back(std::move(floorShape));
    objects.push_back(std::move(floor));

    // The group goes in before the body joins, since the pairs it overlaps are found as it joins.
    const auto addBody = [&](std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& centre, int group) {
        btVector3 inertia(0.0F, 0.0F, 0.0F);
        shape->calculateLocalInertia(mass, inertia);
        // There is no motion state, so the pose is set on the body below and read back from it
        // after the run.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        body->setDamping(0.0F, Damping(0.05F));
        body->setUserIndex(group);
        btRigidBody* added = body.get();
        world.addRigidBody(added);
        // Moving the pointer leaves the shape where it is, so the address that the body holds
        // stays valid.
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
        return added;
    };

    for (int r = 0; r < ragdolls; ++r) {
        Vector3 pivots[std::size(bones)];
        btRigidBody* bodies[std::size(bones)] = {};
        for (const std::size_t key : buildOrder) {
            const Bone& bone = bones[key];
            // No bone starts out turned, so world pivots are plain sums. The head of ragdoll 0
            // sits at y = 0.3 + 1.0 + 0.2 + 0.4 = 1.9.
            pivots[key] = (bone.parent < 0 ? RagdollOrigin(r) : pivots[bone.parent]) + bone.pivot;
            const Vector3 size = glm::abs(bone.along);
            const float height = std::max(size.x, size.y);
            std::unique_ptr<btCollisionShape> shape;
            // Bullet's capsule height leaves out the two round caps: a bone of 0.3 has a straight
            // part of 0.3 - 0.14 = 0.16. The max keeps a bone shorter than its caps from getting a
            // negative height.
            const float straight = std::max(height - 2.0F * boneRadius, 0.0F);
            if (size.x > size.y) {
                shape = std::make_unique<btCapsuleShapeX>(boneRadius, straight);
            } else {
                shape = std::make_unique<btCapsuleShape>(boneRadius, straight);
            }
            const Vector3 centre = pivots[key] + bone.along * 0.5F;
            bodies[key] = addBody(std::move(shape), 1.0F, ToBullet(centre), 0);
            // A Bullet body has its origin at the capsule's centre and an engine object at the
            // pivot; half of along is the way between them.
            tracked.emplace_back(bodies[key], bone.along * 0.5F);
            if (bone.parent < 0) {
                continue;
            }
            const btRigidBody& parent = *bodies[bone.parent];
            // The constraint limits twist evenly to both sides, while the range here is -20 to 70
            // degrees. Turning one frame by the middle, 25, and allowing 45 to each side gives
            // that range.
            const float middle = glm::radians((twistLow + twistHigh) * 0.5F);
            const btTransform frameA(btQuaternion(btVector3(1.0F, 0.0F, 0.0F), middle), ToBullet(-bone.along * 0.5F));
            // Both frames mark the same point, the bone's pivot: frameA as seen from the bone's
            // centre, frameB carried from the world into the parent's space. This holds only while
            // the parent is still in its starting pose.
            const btTransform world0(btQuaternion::getIdentity(), ToBullet(pivots[key]));
            const btTransform frameB = parent.getWorldTransform().inverse() * world0;
            auto cone = std::make_unique<btConeTwistConstraint>(*bodies[key], *bodies[bone.parent], frameA, frameB);
            cone->setLimit(glm::radians(swingLimit), glm::radians(swingLimit),
                           glm::radians((twistHigh - twistLow) * 0.5F));
            // Axes 0 to 2 are the linear ones, so this sets how much of the gap at the pivot is
            // corrected in a step, not how the angular limits act.
            for (int axis = 0; axis < 3; ++axis) {
                cone->setParam(BT_CONSTRAINT_ERP, 0.8F, axis);
            }
            // The flag turns off collisions between the two linked bodies, whose capsules meet at
            // the joint and would push each other apart.
            world.addConstraint(cone.get(), true);
            constraints.push_back(std::move(cone));
        }
    }

    const std::vector<Vector3> points = CubePoints();
    for (int p = 0; p < parts; ++p) {
        for (int i = 0; i < piecesPerPart; ++i) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& point : points) {
                // The flag puts off working out the bounds until all eight points are in, so
                // recalcLocalAabb has to follow the loop.
                hull->addPoint(ToBullet(point), false);
            }
            hull->recalcLocalAabb();
            const Vector3 centre = PartOrigin(p) + PieceOffset(i);
            // The thirty pieces weigh 1 together, as much as one bone.
            btRigidBody* body = addBody(std::move(hull), 1.0F / piecesPerPart, ToBullet(centre), 1);
            const Vector3 away = Normalize(centre - (PartOrigin(p) + breakPoint));
            // Applied as an impulse: 0.05 on a mass of 1/30 starts a piece at a speed of 1.5,
            // straight away from the break point.
            body->applyCentralImpulse(ToBullet(away * pushForce));
            tracked.emplace_back(body, Vector3(0.0F));
        }
    }

    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) {
        // With zero substeps Bullet takes exactly one step of the given length and carries no time
        // over, so each call matches one Simulate of the engine's run.
        world.stepSimulation(Engine::Clock::physicsStep, 0, Engine::Clock::physicsStep);
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    StateHash hash;
    float height = 0.0F;
    for (const auto& [body, offset] : tracked) {
        const btTransform& frame = body->getWorldTransform();
        const btQuaternion turn = frame.getRotation();
        // Quaternion takes w first, whereas Bullet keeps it last.
        const Quaternion rotation(turn.w(), turn.x(), turn.y(), turn.z());
        const btVector3& origin = frame.getOrigin();
        // Goes back from the body's centre to the pivot, with the offset turned along with the
        // body, so that the hash and the mean height describe the same points as the engine's
        // transforms. For pieces the offset is zero.
        const Vector3 position = Vector3(origin.x(), origin.y(), origin.z()) - rotation * offset;
        hash.Add(position, rotation);
        height += position.y;
    }
    // Constraints refer to bodies, so they leave the world before the bodies do.
    for (const auto& constraint : constraints) {
        world.removeConstraint(constraint.get());
    }
    for (const auto& object : objects) {
        world.removeCollisionObject(object.get());
    }
    // The engine's own share stays at its default of zero, which keeps TimeSteps from reporting
    // ownMs for this run.
    return {elapsed.count() / steps, hash.Get(), height / static_cast<float>(tracked.size())};
}

/// Runs the scene for as many steps as the argument says, once per iteration; the time is per step.
template <Result (*Run)(int)>
void TimeSteps(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    // Local to one call, so hashes are compared between runs of the same kind and step count, not
    // between the engine and bare Bullet.
    std::optional<std::uint64_t> first;
    Result result{};
    for (auto _ : state) {
        result = Run(steps);
        // Each iteration also builds the scene and takes it down; only the time of the steps is
        // reported.
        state.SetIterationTime(result.secondsPerStep);
        if (first && *first != result.hash) {
            state.SkipWithError("The final state differs from the first run's: something in a run is not repeatable.");
            return;
        }
        first = result.hash;
    }
    state.SetLabel(fmt::format("final state {:016x}", result.hash));
    state.counters["meanHeight"] = result.meanHeight;
    if (result.ownSecondsPerStep > 0.0) {
        state.counters["ownMs"] = result.ownSecondsPerStep * 1000.0;
    }
}

void PhysicsStep(benchmark::State& state) {
    TimeSteps<RunEngine>(state);
}

void BarePhysicsStep(benchmark::State& state) {
    TimeSteps<RunBare>(state);
}

// 100 steps are the first 2 s, while everything moves; 500 steps take it to rest. Each run builds the scene anew.
BENCHMARK(BarePhysicsStep)->Arg(100)->Arg(500)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
// Three iterations give the hash check two later runs to hold against the first.
BENCHMARK(PhysicsStep)->Arg(100)->Arg(500)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
