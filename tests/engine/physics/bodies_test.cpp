#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Engine::Testing {
namespace {

using Bodies = PhysicsTest;

Rigidbody& Ball(PhysicsTest& test, Object& object, float mass = 1.0F) {
    object.AddComponent<SphereCollider>();
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    (void)test;
    return body;
}

TEST_F(Bodies, TheFourForceModesActFromTheFirstStepAfterTurningDynamic) {
    struct Case {
        ForceMode mode;
        bool torque;
        /// The speed after one step of 0.02 s, for a push of 1 on a body of 2 kg (a ball of radius 0.5 for torques,
        /// whose inertia is 0.2 kg m²).
        float speed;
    };
    for (const Case c : {Case{ForceMode::Force, false, 0.01F}, Case{ForceMode::Acceleration, false, 0.02F},
                         Case{ForceMode::Impulse, false, 0.5F}, Case{ForceMode::VelocityChange, false, 1.0F},
                         Case{ForceMode::Force, true, 0.1F}, Case{ForceMode::Acceleration, true, 0.02F},
                         Case{ForceMode::Impulse, true, 5.0F}, Case{ForceMode::VelocityChange, true, 1.0F}}) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + (c.torque ? " torque" : " force"));
        Object& object = Make("Ball", {0.0F, 10.0F, 0.0F});
        Rigidbody& body = Ball(*this, object, 2.0F);
        body.SetUseGravity(false);
        body.SetKinematic(true);
        body.SetKinematic(false);
        c.torque ? body.AddTorque(Vector3Up(), c.mode) : body.AddForce(Vector3Right(), c.mode);
        Steps(1);
        const Vector3 velocity = c.torque ? body.GetAngularVelocity() : body.GetVelocity();
        EXPECT_NEAR(glm::length(velocity), c.speed, c.speed * 1e-3F);
        EXPECT_NEAR(c.torque ? velocity.y : velocity.x, c.speed, c.speed * 1e-3F);
        World::Current().DestroyImmediate(object);
    }
}

TEST_F(Bodies, KinematicBodiesAndThoseOutOfTheWorldIgnorePushes) {
    Object& object = Make("Ball", {0.0F, 10.0F, 0.0F});
    Rigidbody& body = Ball(*this, object);
    body.SetKinematic(true);
    body.AddForce(Vector3Right(), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_EQ(body.GetVelocity(), Vector3Zero());
    object.SetActive(false);
    body.AddForce(Vector3Right(), ForceMode::VelocityChange);
    object.SetActive(true);
    EXPECT_EQ(object.GetTransform().GetPosition(), Vector3(0.0F, 10.0F, 0.0F));
}

TEST_F(Bodies, AForceAtAPointAndAnExplosionTurnAndPushAwayWithinTheirRadius) {
    Object& object = Make("Ball", {0.0F, 10.0F, 0.0F});
    Rigidbody& body = Ball(*this, object);
    body.SetUseGravity(false);
    body.AddForceAtPosition(Vector3Forward(), {0.0F, 10.5F, 0.0F}, ForceMode::Impulse);
    EXPECT_GT(body.GetVelocity().z, 0.9F);
    EXPECT_GT(std::abs(body.GetAngularVelocity().x), 1.0F);

    Object& other = Make("Other", {5.0F, 10.0F, 0.0F});
    Rigidbody& pushed = Ball(*this, other);
    pushed.SetUseGravity(false);
    pushed.AddExplosionForce(10.0F, {2.0F, 10.0F, 0.0F}, 10.0F, 0.0F, ForceMode::Impulse);
    // The nearest point is 2.5 m from the blast: three quarters of the push, straight away from it.
    EXPECT_NEAR(pushed.GetVelocity().x, 7.5F, 1e-3F);
    EXPECT_NEAR(pushed.GetVelocity().y, 0.0F, 1e-4F);
    pushed.SetVelocity(Vector3Zero());
    pushed.AddExplosionForce(10.0F, {-10.0F, 10.0F, 0.0F}, 10.0F, 0.0F, ForceMode::Impulse);
    EXPECT_EQ(pushed.GetVelocity(), Vector3Zero());
    pushed.AddExplosionForce(10.0F, {2.0F, 10.0F, 0.0F}, 0.0F, 2.0F, ForceMode::Impulse);
    EXPECT_GT(pushed.GetVelocity().y, 3.0F);
}

TEST_F(Bodies, ABodyFallsOntoTheFloorAndWritingItsTransformTeleportsIt) {
    Floor();
    Object& object = Make("Ball", {0.0F, 3.0F, 0.0F});
    Rigidbody& body = Ball(*this, object);
    Steps(20);
    const float falling = body.GetVelocity().y;
    EXPECT_LT(falling, -3.0F);
    EXPECT_LT(object.GetTransform().GetPosition().y, 3.0F);
    object.GetTransform().SetPosition({2.0F, 6.0F, 0.0F});
    Steps(1);
    EXPECT_NEAR(object.GetTransform().GetPosition().x, 2.0F, 1e-4F);
    EXPECT_GT(object.GetTransform().GetPosition().y, 5.9F);
    EXPECT_LT(body.GetVelocity().y, falling);
    Steps(150);
    EXPECT_NEAR(object.GetTransform().GetPosition().y, 0.5F, 0.02F);
}

TEST_F(Bodies, CollidersOfChildrenFormOneBodyWithItsCentreOfMassAmongThem) {
    Floor();
    Object& root = Make("Dumbbell", {0.0F, 2.0F, 0.0F});
    Add<SphereCollider>("Left", {-1.0F, 2.0F, 0.0F}, &root);
    Add<SphereCollider>("Right", {1.0F, 2.0F, 0.0F}, &root);
    // A child with a body of its own is a body apart.
    Object& apart = Make("Apart", {0.0F, 5.0F, 0.0F}, &root);
    Ball(*this, apart);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    EXPECT_EQ(root.GetComponentsInChildren<Collider>()[0]->GetAttachedRigidbody(), &body);
    EXPECT_NEAR(glm::distance(body.GetWorldCentreOfMass(), Vector3(0.0F, 2.0F, 0.0F)), 0.0F, 1e-5F);
    EXPECT_EQ(physics.GetStatistics().bodies, 2);

    Steps(100);
    const Vector3 left = root.GetChild(0).GetTransform().GetPosition();
    const Vector3 right = root.GetChild(1).GetTransform().GetPosition();
    EXPECT_NEAR(left.y, 0.5F, 0.02F);
    EXPECT_NEAR(right.y, 0.5F, 0.02F);
    EXPECT_NEAR(glm::distance(left, right), 2.0F, 1e-3F);

    // Without the body the colliders stay where they are, static.
    body.SetEnabled(false);
    Steps(10);
    EXPECT_EQ(root.GetChild(0).GetTransform().GetPosition(), left);
    EXPECT_EQ(root.GetChild(0).GetComponent<Collider>()->GetAttachedRigidbody(), nullptr);
    EXPECT_TRUE(physics.Raycast({-1.0F, 5.0F, 0.0F}, Vector3Down()));
}

TEST_F(Bodies, EachColliderOfABodyTouchesUnderItsOwnLayerWhichMayChange) {
    Floor().GetObject().SetLayer(ground);
    physics.SetLayersCollide(enemy, ground, false);
    // A body whose lower sphere, on the enemy layer, passes through the floor while the upper one lands on it.
    Object& root = Make("Body", {0.0F, 2.0F, 0.0F});
    Add<SphereCollider>("Upper", {0.0F, 2.0F, 0.0F}, &root);
    Object& lower = Make("Lower", {1.0F, 1.0F, 0.0F}, &root);
    lower.SetLayer(enemy);
    lower.AddComponent<SphereCollider>();
    root.AddComponent<Rigidbody>().SetFreezeRotation({.x = true, .y = true, .z = true});
    Steps(100);
    EXPECT_NEAR(root.GetTransform().GetPosition().y, 0.5F, 0.02F);
    EXPECT_NEAR(lower.GetTransform().GetPosition().y, -0.5F, 0.02F);

    // On the enemy layer too, the whole body falls through.
    root.GetChild(0).SetLayer(enemy);
    Steps(20);
    EXPECT_LT(root.GetTransform().GetPosition().y, 0.0F);
}

TEST_F(Bodies, GravityDragAndFrozenAxesShapeTheMotion) {
    Object& floating = Make("Floating", {0.0F, 10.0F, 0.0F});
    Ball(*this, floating).SetUseGravity(false);
    Object& held = Make("Held", {5.0F, 10.0F, 0.0F});
    Rigidbody& heldBody = Ball(*this, held);
    heldBody.SetFreezePosition({.y = true});
    heldBody.SetVelocity({1.0F, 0.0F, 0.0F});
    Object& slowed = Make("Slowed", {10.0F, 10.0F, 0.0F});
    Rigidbody& slowedBody = Ball(*this, slowed);
    slowedBody.SetUseGravity(false);
    slowedBody.SetDrag(1.0F);
    slowedBody.SetVelocity({1.0F, 0.0F, 0.0F});
    Steps(50);
    EXPECT_EQ(floating.GetTransform().GetPosition(), Vector3(0.0F, 10.0F, 0.0F));
    EXPECT_NEAR(held.GetTransform().GetPosition().y, 10.0F, 1e-5F);
    EXPECT_NEAR(held.GetTransform().GetPosition().x, 6.0F, 1e-3F);
    // Fifty steps, each dividing the speed by 1.02.
    EXPECT_NEAR(slowedBody.GetVelocity().x, std::pow(1.0F / 1.02F, 50.0F), 1e-3F);
    physics.SetGravity({0.0F, 9.81F, 0.0F});
    Steps(10);
    EXPECT_GT(floating.GetTransform().GetPosition().y, 9.99F);
    EXPECT_NEAR(held.GetTransform().GetPosition().y, 10.0F, 1e-5F);
}

TEST_F(Bodies, MeshesAreSolidScenerySurfacesAndHullsOnDynamicBodies) {
    // A square of two triangles, 10 m across, at y = 0, facing up.
    auto square = std::make_shared<Mesh>();
    square->SetPositions({{-5.0F, 0.0F, -5.0F}, {5.0F, 0.0F, -5.0F}, {5.0F, 0.0F, 5.0F}, {-5.0F, 0.0F, 5.0F}});
    square->SetIndices({0, 2, 1, 0, 3, 2});
    auto& ground = Add<MeshCollider>("Ground", Vector3Zero());
    ground.SetMesh(square);
    EXPECT_NEAR(physics.Raycast({1.0F, 3.0F, 1.0F}, Vector3Down())->distance, 3.0F, 1e-4F);
    EXPECT_EQ(ground.ClosestPoint({1.0F, 3.0F, 1.0F}), Vector3(1.0F, 0.0F, 1.0F));
    EXPECT_EQ(ground.ClosestPoint({8.0F, -2.0F, 0.0F}), Vector3(5.0F, 0.0F, 0.0F));
    // Writing the mesh reshapes the collider.
    square->SetPositions({{-5.0F, 1.0F, -5.0F}, {5.0F, 1.0F, -5.0F}, {5.0F, 1.0F, 5.0F}, {-5.0F, 1.0F, 5.0F}});
    EXPECT_NEAR(physics.Raycast({1.0F, 3.0F, 1.0F}, Vector3Down())->distance, 2.0F, 1e-4F);
    square->SetPositions({{-5.0F, 0.0F, -5.0F}, {5.0F, 0.0F, -5.0F}, {5.0F, 0.0F, 5.0F}, {-5.0F, 0.0F, 5.0F}});

    // A mesh on a dynamic body is its hull: the corners of a cube, whose faces are left out, make a solid cube.
    auto box = std::make_shared<Mesh>();
    {
        std::vector<Vector3> corners;
        for (const float x : {-0.5F, 0.5F}) {
            for (const float y : {-0.5F, 0.5F}) {
                for (const float z : {-0.5F, 0.5F}) {
                    corners.emplace_back(x, y, z);
                }
            }
        }
        box->SetPositions(std::move(corners));
    }
    Object& crate = Make("Crate", {0.0F, 2.0F, 0.0F});
    auto& hull = crate.AddComponent<MeshCollider>();
    hull.SetMesh(box);
    crate.AddComponent<Rigidbody>();
    Steps(100);
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.5F, 0.05F);
    EXPECT_EQ(hull.ClosestPoint(crate.GetTransform().GetPosition()), crate.GetTransform().GetPosition());
}

TEST_F(Bodies, AHullThatShrinksOrGrowsOnABodyTakesItsNewSizeWhereItRests) {
    Floor();
    auto cube = std::make_shared<Mesh>();
    std::vector<Vector3> corners;
    for (const float x : {-0.5F, 0.5F}) {
        for (const float y : {-0.5F, 0.5F}) {
            for (const float z : {-0.5F, 0.5F}) {
                corners.emplace_back(x, y, z);
            }
        }
    }
    cube->SetPositions(std::move(corners));
    Object& piece = Make("Piece", {0.0F, 0.5F, 0.0F});
    auto& hull = piece.AddComponent<ConvexCollider>();
    hull.SetMesh(cube);
    auto& body = piece.AddComponent<Rigidbody>();
    Steps(20);
    ASSERT_NEAR(piece.GetTransform().GetPosition().y, 0.5F, 0.05F);
    // The bounds reach out by the shape's margin beyond the cube.
    const float padding = hull.GetBounds().GetSize().x - 1.0F;

    // Shrinking as debris fades, it follows its own bottom down; growing, it rises out of the floor. Queries and
    // bounds see each size at once, and the body turns as its size does.
    const struct {
        Vector3 scale;
        float restingHeight;
    } sizes[] = {{Vector3(0.5F), 0.25F}, {Vector3(0.1F), 0.05F}, {Vector3(2.0F), 1.0F}, {{3.0F, 1.0F, 1.0F}, 0.5F}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.scale.x);
        const Vector3 start = piece.GetTransform().GetLocalScale();
        for (int step = 1; step <= 10; ++step) {
            piece.GetTransform().SetLocalScale(glm::mix(start, size.scale, static_cast<float>(step) / 10.0F));
            Steps(1);
        }
        Steps(30);
        const Vector3 at = piece.GetTransform().GetPosition();
        EXPECT_NEAR(at.y, size.restingHeight, 0.05F);
        EXPECT_NEAR(hull.GetBounds().GetSize().x, size.scale.x + padding, 0.02F);
        const std::optional<RaycastHit> top = physics.Raycast(at + Vector3(0.0F, 5.0F, 0.0F), Vector3Down());
        ASSERT_TRUE(top.has_value());
        EXPECT_EQ(top->collider, &hull);
        EXPECT_NEAR(top->point.y, size.restingHeight * 2.0F, 0.1F);
    }

    // The same twist spins the long shape about a fifth as fast as the unit cube (a quarter, with the margins that
    // the collision library adds around each).
    const auto spin = [&] {
        body.SetAngularVelocity(Vector3(0.0F));
        body.AddTorque({0.0F, 1.0F, 0.0F}, ForceMode::Impulse);
        Steps(1);
        return body.GetAngularVelocity().y;
    };
    body.SetUseGravity(false);
    piece.GetTransform().SetPosition({0.0F, 5.0F, 0.0F});
    const float stretched = spin();
    piece.GetTransform().SetLocalScale(Vector3(1.0F));
    Steps(1);
    const float unit = spin();
    EXPECT_GT(unit / stretched, 3.5F);
}

}  // namespace
}  // namespace Engine::Testing
