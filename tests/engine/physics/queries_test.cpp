/*
 * Runs casts, overlaps and closest points against colliders ahead of the origin along +z, with
 * expected numbers that follow from their sizes and places. Casts() wraps the ray, sphere, box and
 * capsule casts in one signature, so the same checks loop over all four, as first hit and as all
 * hits. Some tests add colliders or move them, and the order in which they are made matters to the
 * overlap results. No test needs a simulated step: queries work on the transforms as they stand.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Engine::Testing {
namespace {

/// A sphere of radius 0.5 at z = 5 and a unit box at z = 10, both in front of the origin.
class Queries : public PhysicsTest {
protected:
    // Members are initialised before this body, so both colliders exist. Near is on the Enemy
    // layer and Far is not, which lets a mask tell them apart.
    Queries() {
        near.GetObject().SetLayer(enemy);
        far.SetSize(Vector3(1.0F));
    }

    // Declared first, so it is made and joins the physics before Far; the overlap order depends on
    // that. It covers z from 4.5 to 5.5, and Far from 9.5 to 10.5.
    SphereCollider& near = Add<SphereCollider>("Near", {0.0F, 0.0F, 5.0F});
    BoxCollider& far = Add<BoxCollider>("Far", {0.0F, 0.0F, 10.0F});
};

// Keeps the order of the hits, so a comparison checks the sorting as well as the set.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.collider->GetObject().GetName());
    }
    return names;
}

/// Each kind of cast, as first hit and as all hits, from the origin along a direction.
struct Cast {
    const char* name;
    // Both functions take direction, length, mask and trigger mode; the start and the shape are
    // fixed inside each lambda. An empty optional means no hit.
    std::function<std::optional<RaycastHit>(Physics&, Vector3, float, LayerMask, QueryTriggers)> first;
    std::function<std::vector<RaycastHit>(Physics&, Vector3, float, LayerMask, QueryTriggers)> all;
    /// From the origin to the near sphere's surface, less the cast shape's reach.
    float nearDistance;
};

const std::vector<Cast>& Casts() {
    static const std::vector<Cast> casts = {
        {"ray", [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) { return p.Raycast({}, d, l, m, t); },
         [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) { return p.RaycastAll({}, d, l, m, t); },
         4.5F},
        {"sphere",
         [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) {
             return p.SphereCast({}, 0.5F, d, l, m, t);
         },
         [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) {
             return p.SphereCastAll({}, 0.5F, d, l, m, t);
         },
         4.0F},
        {"box",
         [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) {
             // The 0.5 is half the box's side: its front face starts at z = 0.5 and meets the
             // sphere after 4.5 - 0.5 = 4.
             return p.BoxCast({}, Vector3(0.5F), QuaternionIdentity(), d, l, m, t);
         },
         [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) {
             return p.BoxCastAll({}, Vector3(0.5F), QuaternionIdentity(), d, l, m, t);
         },
         4.0F},
        {"capsule",
         [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) {
             // The capsule lies along x with its middle at the origin, so along z it reaches only
             // as far as its radius: again 4.5 - 0.5 = 4.
             return p.CapsuleCast({-1.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}, 0.5F, d, l, m, t);
         },
         [](Physics& p, Vector3 d, float l, LayerMask m, QueryTriggers t) {
             return p.CapsuleCastAll({-1.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}, 0.5F, d, l, m, t);
         },
         4.0F},
    };
    return casts;
}

TEST_F(Queries, EveryCastFindsTheNearestAndAllInOrder) {
    for (const Cast& cast : Casts()) {
        SCOPED_TRACE(cast.name);
        const auto hit =
            cast.first(physics, Vector3Forward(), 100.0F, LayerMask::Everything(), QueryTriggers::UseGlobal);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider.Get(), &near);
        EXPECT_NEAR(hit->distance, cast.nearDistance, 2e-3F);
        // The point is on the collider's surface, at 4.5 for all four shapes, while the distance
        // is how far the cast shape travelled.
        EXPECT_NEAR(hit->point.z, 4.5F, 2e-3F);
        EXPECT_NEAR(hit->normal.z, -1.0F, 1e-3F);
        EXPECT_FALSE(hit->body);
        EXPECT_EQ(Names(cast.all(physics, Vector3Forward(), 100.0F, LayerMask::Everything(), QueryTriggers::UseGlobal)),
                  (std::vector<std::string>{"Near", "Far"}));

        // The mask passes the near sphere's layer over; a short cast and a wrong direction find nothing.
        const LayerMask notEnemy = ~LayerMask::Of(enemy);
        EXPECT_EQ(cast.first(physics, Vector3Forward(), 100.0F, notEnemy, QueryTriggers::UseGlobal)->collider.Get(),
                  &far);
        EXPECT_FALSE(cast.first(physics, Vector3Forward(), 3.0F, LayerMask::Everything(), QueryTriggers::UseGlobal));
        EXPECT_FALSE(cast.first(physics, Vector3Back(), 100.0F, LayerMask::Everything(), QueryTriggers::UseGlobal));
        EXPECT_FALSE(cast.first(physics, Vector3Forward(), 100.0F, LayerMask::Nothing(), QueryTriggers::UseGlobal));

        // Zero directions and distances are harmless and find nothing in the open.
        EXPECT_FALSE(cast.first(physics, Vector3Zero(), 100.0F, LayerMask::Everything(), QueryTriggers::UseGlobal));
        EXPECT_FALSE(cast.first(physics, Vector3Forward(), 0.0F, LayerMask::Everything(), QueryTriggers::UseGlobal));
        EXPECT_TRUE(cast.all(physics, Vector3Zero(), 0.0F, LayerMask::Everything(), QueryTriggers::UseGlobal).empty());
        // A sphere or capsule of radius 0 is a ray.
        EXPECT_NEAR(physics.SphereCast({}, 0.0F, Vector3Forward())->distance, 4.5F, 2e-3F);
        EXPECT_NEAR(physics.CapsuleCast({}, {}, 0.0F, Vector3Forward())->distance, 4.5F, 2e-3F);
        // A direction of any length counts only as a direction.
        EXPECT_NEAR(cast.first(physics, {0.0F, 0.0F, 7.0F}, 100.0F, LayerMask::Everything(), QueryTriggers::UseGlobal)
                        ->distance,
                    cast.nearDistance, 2e-3F);
    }
}

TEST_F(Queries, TriggerModesFollowTheGlobalDefaultOrOverrideIt) {
    // Covers z from 1.5 to 2.5, in front of Near, so the name of the first hit tells whether
    // triggers count.
    Add<SphereCollider>("Trigger", {0.0F, 0.0F, 2.0F}).SetTrigger(true);
    for (const Cast& cast : Casts()) {
        SCOPED_TRACE(cast.name);
        const auto first = [&](QueryTriggers triggers) {
            return cast.first(physics, Vector3Forward(), 100.0F, LayerMask::Everything(), triggers)
                ->collider->GetObject()
                .GetName();
        };
        physics.SetQueriesHitTriggers(true);
        EXPECT_EQ(first(QueryTriggers::UseGlobal), "Trigger");
        EXPECT_EQ(first(QueryTriggers::Ignore), "Near");
        // Only UseGlobal follows the switch; Collide still finds the trigger.
        physics.SetQueriesHitTriggers(false);
        EXPECT_EQ(first(QueryTriggers::UseGlobal), "Near");
        EXPECT_EQ(first(QueryTriggers::Collide), "Trigger");
    }
}

TEST_F(Queries, CastsThatStartInsideAColliderPassItOverOrReportItAtZero) {
    Transform& start = Make("Start", {0.0F, 0.0F, 5.0F}).GetTransform();
    const Vector3 origin = start.GetPosition();
    // The origin is the middle of Near. A first-hit cast passes over the collider it starts in and
    // goes on to Far.
    EXPECT_EQ(physics.Raycast(origin, Vector3Forward())->collider.Get(), &far);
    EXPECT_EQ(physics.SphereCast(origin, 0.25F, Vector3Forward())->collider.Get(), &far);

    const std::vector<RaycastHit> all = physics.SphereCastAll(origin, 0.25F, Vector3Forward());
    ASSERT_EQ(Names(all), (std::vector<std::string>{"Near", "Far"}));
    // A shape that overlaps at the start has not travelled to a surface, so the hit gets distance
    // 0 and a normal opposite to the cast.
    EXPECT_EQ(all[0].distance, 0.0F);
    EXPECT_EQ(all[0].normal, Vector3Back());
    // With no direction or distance, the overlaps are all there is.
    EXPECT_EQ(Names(physics.BoxCastAll(origin, Vector3(0.1F), QuaternionIdentity(), Vector3Zero())),
              (std::vector<std::string>{"Near"}));
    EXPECT_EQ(Names(physics.CapsuleCastAll(origin, origin, 0.0F, Vector3Forward(), 0.0F)),
              (std::vector<std::string>{"Near"}));
}

TEST_F(Queries, SphereOverlapsComeInJoinOrderAndARadiusOfZeroFindsWhatHoldsThePoint) {
    SphereCollider& middle = Add<SphereCollider>("Middle", {0.0F, 0.0F, 7.5F});
    middle.SetRadius(2.0F);
    const auto names = [this](Vector3 centre, float radius, LayerMask mask = LayerMask::Everything()) {
        std::vector<std::string> found;
        for (const Ref<Collider>& collider : physics.OverlapSphere(centre, radius, mask)) {
            found.push_back(collider->GetObject().GetName());
        }
        return found;
    };
    // The query covers z from 5 to 10 and reaches into all three. Middle surrounds the centre but
    // comes last because it was made last: the order is not by distance.
    EXPECT_EQ(names({0.0F, 0.0F, 7.5F}, 2.5F), (std::vector<std::string>{"Near", "Far", "Middle"}));
    // Moving a collider does not change its place in the order.
    near.GetTransform().SetPosition({0.0F, 0.0F, 9.0F});
    EXPECT_EQ(names({0.0F, 0.0F, 7.5F}, 2.5F), (std::vector<std::string>{"Near", "Far", "Middle"}));
    EXPECT_EQ(names({0.0F, 0.0F, 7.5F}, 2.5F, ~LayerMask::Of(enemy)), (std::vector<std::string>{"Far", "Middle"}));
    // Middle covers 5.5 to 9.5 and holds 6; Near has moved to 8.5 to 9.5 and does not.
    EXPECT_EQ(names({0.0F, 0.0F, 6.0F}, 0.0F), (std::vector<std::string>{"Middle"}));
    EXPECT_TRUE(names({0.0F, 3.0F, 0.0F}, 0.0F).empty());
    EXPECT_TRUE(names({0.0F, 3.0F, 0.0F}, -1.0F).empty());
}

TEST_F(Queries, ClosestPointsLieOnTheSurfaceOrAreThePointItselfInside) {
    auto mesh = std::make_shared<Mesh>();
    {
        std::vector<Vector3> corners;
        for (const float x : {-0.5F, 0.5F}) {
            for (const float y : {-0.5F, 0.5F}) {
                for (const float z : {-0.5F, 0.5F}) {
                    corners.emplace_back(x, y, z);
                }
            }
        }
        mesh->SetPositions(std::move(corners));
    }
    auto& convex = Add<ConvexCollider>("Convex", {10.0F, 0.0F, 0.0F});
    convex.SetMesh(mesh);
    auto& capsule = Add<CapsuleCollider>("Capsule", {20.0F, 0.0F, 0.0F});
    // Doubles both the radius and the height, so the expected points also check that ClosestPoint
    // works in world units.
    capsule.GetTransform().SetLocalScale(Vector3(2.0F));

    struct Case {
        const Collider* collider;
        Vector3 outside;
        Vector3 expected;
        Vector3 inside;
    };
    // Far's outside point is clamped to 0.5 in x and y, which lands on an edge. The capsule comes
    // twice, for a round end and for its side. Its inside points lie in the round ends: (20.5,
    // 1.5) is about 0.71 from the end's centre (20, 1), less than the radius of 1.
    for (const Case& c : {
             Case{&near, {0.0F, 3.0F, 5.0F}, {0.0F, 0.5F, 5.0F}, {0.1F, 0.1F, 5.1F}},
             Case{&far, {2.0F, 2.0F, 10.0F}, {0.5F, 0.5F, 10.0F}, {0.4F, -0.4F, 10.4F}},
             Case{&convex, {10.0F, 0.0F, -3.0F}, {10.0F, 0.0F, -0.5F}, {10.2F, 0.2F, 0.2F}},
             // Scale 2: radius 1, and the straight part reaches 1 above and below the middle.
             Case{&capsule, {20.0F, 5.0F, 0.0F}, {20.0F, 2.0F, 0.0F}, {20.5F, 1.5F, 0.0F}},
             Case{&capsule, {23.0F, 0.0F, 0.0F}, {21.0F, 0.0F, 0.0F}, {20.0F, -1.9F, 0.0F}},
         }) {
        SCOPED_TRACE(c.collider->GetObject().GetName());
        const Vector3 point = c.collider->ClosestPoint(c.outside);
        EXPECT_NEAR(glm::distance(point, c.expected), 0.0F, 1e-3F) << ToText(point);
        EXPECT_EQ(c.collider->ClosestPoint(c.inside), c.inside);
    }
}

TEST_F(Queries, QueriesSeeCollidersWhereTheirTransformsAreNowAndNotOnceSwitchedOff) {
    // With simulation off no step can carry the moves below over to the colliders, so the queries
    // have to pick them up from the transforms.
    physics.SetSimulating(false);
    near.GetTransform().SetPosition({0.0F, 0.0F, 2.0F});
    EXPECT_NEAR(physics.Raycast({}, Vector3Forward())->distance, 1.5F, 1e-3F);
    near.GetTransform().SetLocalScale(Vector3(2.0F));
    // Scale 2 makes the radius 1, so the front is at 2 - 1 = 1. The back is at 3, and the point
    // 2.9 below is inside only because of the scale.
    EXPECT_NEAR(physics.Raycast({}, Vector3Forward())->distance, 1.0F, 1e-3F);
    EXPECT_EQ(physics.OverlapSphere({0.0F, 0.0F, 2.9F}, 0.0F).size(), 1U);
    near.GetObject().SetActive(false);
    EXPECT_EQ(physics.Raycast({}, Vector3Forward())->collider.Get(), &far);
    near.GetObject().SetActive(true);
    far.SetEnabled(false);
    EXPECT_EQ(physics.RaycastAll({}, Vector3Forward()).size(), 1U);
    Steps(3);
    EXPECT_EQ(near.GetTransform().GetPosition(), Vector3(0.0F, 0.0F, 2.0F));
}

TEST_F(Queries, ARayAgainstOneColliderIgnoresTheRestAndAHitNamesTheBody) {
    Object& body = Make("Body", {0.0F, 0.0F, 20.0F});
    auto& rigidbody = body.AddComponent<Rigidbody>();
    rigidbody.SetKinematic(true);
    // The body has no collider itself. Part is its child, placed in world space, with its front at
    // 21 - 0.5 = 20.5.
    auto& part = Add<SphereCollider>("Part", {0.0F, 0.0F, 21.0F}, &body);
    part.GetObject().SetLayer(ground);

    const std::optional<RaycastHit> direct = part.Raycast({}, Vector3Forward());
    ASSERT_TRUE(direct);
    EXPECT_NEAR(direct->distance, 20.5F, 1e-3F);
    EXPECT_EQ(direct->body.Get(), &rigidbody);
    EXPECT_FALSE(part.Raycast({}, Vector3Forward(), 10.0F));
    EXPECT_FALSE(part.Raycast({}, Vector3Zero()));
    // The start is inside Part, which the ray passes over, and no other collider is considered.
    EXPECT_FALSE(part.Raycast({0.0F, 0.0F, 21.0F}, Vector3Forward()));
    EXPECT_EQ(physics.Raycast({0.0F, 0.0F, 15.0F}, Vector3Forward())->body.Get(), &rigidbody);
    EXPECT_EQ(part.GetAttachedRigidbody(), &rigidbody);
}

}  // namespace
}  // namespace Engine::Testing
