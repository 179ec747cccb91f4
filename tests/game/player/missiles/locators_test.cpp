/*
 * Checks when and what the sphere and cast locators deliver. A search finds its colliders, hands
 * each result to a callback once a delay in proportion to its distance has passed, and completes
 * its task after the last. The tests place colliders at known distances, start a search, step
 * frames and compare arrival times with distance over speed. They also cover searches whose target
 * or locator goes away meanwhile, the breadth of the cast shapes, and the testers that log a
 * search.
 */
#include "engine/render/debug_lines.h"
#include "game/player/missiles/cast_locator.h"
#include "game/player/missiles/locator_testers.h"
#include "game/player/missiles/missile.h"
#include "game/player/missiles/sphere_locator.h"
#include "range_fixture.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// A searcher at the origin with a sphere locator (radius 2, 0.5 s) and a ray locator (5 m, 0.5 s) along +z.
class GameLocators : public RangeTest {
protected:
    // The components are made by the member initialisers, so they exist by the time this body sets
    // them up. Radius, distance and durations keep their defaults.
    GameLocators() {
        sphere.anchor = searcher.GetTransform();
        sphere.targetMask = Engine::LayerMask::Everything();
        ray.castAnchor = searcher.GetTransform();
        ray.targetMask = Engine::LayerMask::Everything();
        ray.castAll = true;
    }

    /// Records the game time after `start` at which each result arrived, by its object's name.
    template <class T>
    LocatedCallback<T> Record() {
        // The callback reads start when a result arrives, so setting start anew before a search
        // measures from there. It also dereferences the result, so it must not be given one whose
        // component is gone.
        return [this](const LocatorResult<T>& located) {
            reports.emplace_back(located.result->GetObject().GetName(), Now() - start);
        };
    }
    // Gives the first arrival under that name, or -1 if there was none; real arrivals are never
    // negative because time runs forward from start.
    double ReportedAt(std::string_view name) const {
        for (const auto& [reported, seconds] : reports) {
            if (reported == name) {
                return seconds;
            }
        }
        return -1.0;
    }

    Engine::Object& searcher = Engine::CreateObject("Searcher");
    SphereLocator& sphere = searcher.AddComponent<SphereLocator>();
    RayCastLocator& ray = searcher.AddComponent<RayCastLocator>();
    std::vector<std::pair<std::string, double>> reports;
    double start = Now();
};

TEST_F(GameLocators, ASphereDeliversEachResultWhenItsFrontReachesItAndCompletesAFrameAfterTheLast) {
    // The front moves at 2 m in 0.5 s, or 4 m/s. Near is due at 0.25 s and Edge at just under 0.5
    // s, while Beyond lies outside the radius.
    BallAt(1.0F, "Near");
    BallAt(1.999F, "Edge");
    BallAt(2.1F, "Beyond");
    Engine::Object& around = Engine::CreateObject("Around");
    around.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.4F));

    const Engine::Task<TransformResults> search =
        sphere.LocateAllWithinSphere<Engine::Transform>(Record<Engine::Transform>());
    EXPECT_TRUE(reports.empty()) << "nothing arrives within the call";
    app.Frames();
    EXPECT_NEAR(ReportedAt("Around"), frame, 1e-9) << "the centre inside a collider: no delay, on the next frame";
    app.RunUntilDone(search);
    const double completed = Now() - start;
    // Each arrives in the first frame after its delay has passed: at 0.25 s and 0.5 s, give or take the sum of the
    // frames' times in single precision.
    EXPECT_NEAR(ReportedAt("Near"), 0.25, frame + 1e-6);
    EXPECT_NEAR(ReportedAt("Edge"), 0.5, frame + 1e-6);
    EXPECT_NEAR(completed - ReportedAt("Edge"), frame, 1e-9);

    const TransformResults results = search.GetResult();
    ASSERT_EQ(results.size(), 3U);
    // Results are in order of distance, not of creation: Around was made last.
    EXPECT_EQ(results[0].result->GetObject().GetName(), "Around");
    // With the centre inside a collider there is no direction to a surface point, so the position
    // is the centre itself and the normal points up.
    EXPECT_EQ(results[0].position, Vector3(0.0F));
    EXPECT_EQ(results[0].normal, Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_NEAR(results[1].position.z, 1.0F, 1e-4F);
    EXPECT_NEAR(results[1].normal.z, -1.0F, 1e-4F) << "a normal faces the centre";
}

TEST_F(GameLocators, AnEmptySearchIsCompleteWithinItsCallAndAnInstantOneDeliversEverythingOnTheNextFrame) {
    EXPECT_TRUE(sphere.LocateAllWithinSphere<Engine::Transform>({}).IsSucceeded());
    BallAt(0.5F, "Near");
    BallAt(1.5F, "Far");
    // The delays shrink to 0.025 and 0.075 ms, both far below one frame, so both results are due
    // on the next one. Completion still takes a frame more.
    sphere.expandDuration = 1e-4F;
    const Engine::Task<TransformResults> search =
        sphere.LocateAllWithinSphere<Engine::Transform>(Record<Engine::Transform>());
    app.Frames();
    EXPECT_EQ(reports.size(), 2U);
    EXPECT_FALSE(search.IsCompleted());
    app.Frames();
    EXPECT_TRUE(search.IsSucceeded());
}

TEST_F(GameLocators, AComponentDestroyedWhileItsResultWaitsIsDroppedByTheSphereButDeliveredByTheCast) {
    Struck& doomed = ImpAt(1.5F, 0.0F, "Doomed");
    // Moved aside from the z axis so that the ray passes it and meets the doomed one alone.
    ImpAt(0.5F, 0.0F, "Kept").GetObject().GetTransform().SetPosition({0.6F, 0.0F, 1.0F});
    const Engine::Task<LocatorResults<Toolkit::AttackReceiver>> around =
        sphere.LocateAllWithinSphere<Toolkit::AttackReceiver>(Record<Toolkit::AttackReceiver>());
    // The cast gets no callback because Record would dereference the null result of the destroyed
    // receiver.
    const Engine::Task<LocatorResults<Toolkit::AttackReceiver>> along =
        ray.LocateInPointDirection<Toolkit::AttackReceiver>({0.0F, 0.0F, 9.0F}, {});
    app.Frames();
    // One frame has passed, so both results are still waiting: the sphere's is due at 0.375 s and
    // the ray's, at 5 m in 0.5 s, at 0.15 s.
    Engine::World::Current().DestroyImmediate(doomed.GetObject());
    app.RunUntilDone(around);
    app.RunUntilDone(along);
    EXPECT_EQ(ReportedAt("Doomed"), -1.0);
    EXPECT_GT(ReportedAt("Kept"), 0.0);
    ASSERT_EQ(around.GetResult().size(), 2U) << "the kept one's body and head";
    ASSERT_EQ(along.GetResult().size(), 1U) << "the ray meets the doomed one only";
    // The cast keeps the entry with its position but with an empty result, so whoever reads a
    // cast's results has to check for that.
    EXPECT_FALSE(along.GetResult()[0].result);
    EXPECT_NEAR(along.GetResult()[0].position.z, 1.5F, 1e-4F);
}

TEST_F(GameLocators, DeactivatingALocatorCancelsItsSearchesAndAnInactiveOneSearchesNothing) {
    BallAt(1.5F, "Far");
    const Engine::Task<TransformResults> search =
        sphere.LocateAllWithinSphere<Engine::Transform>(Record<Engine::Transform>());
    // Far is due at 0.375 s, so after 0.05 s its delivery is still pending.
    app.Frames(3);
    searcher.SetActive(false);
    EXPECT_TRUE(search.IsCancelled());
    // The task is cancelled at once rather than completed with no results, so a caller can tell an
    // inactive locator from an empty search.
    EXPECT_TRUE(sphere.LocateAllWithinSphere<Engine::Transform>({}).IsCancelled());
    searcher.SetActive(true);
    app.Frames(60);
    EXPECT_TRUE(reports.empty()) << "what was left is never delivered";
}

TEST_F(GameLocators, ACastDeliversEachHitAfterItsDistanceOverTheCastsSpeed) {
    ImpAt(2.5F, 0.0F, "Near");
    ImpAt(4.5F, 0.0F, "Far");
    WallAt(6.0F);
    // The ray moves at 10 m/s, which puts Near at 0.25 s and Far at 0.45 s. The direction is 3
    // long and changes neither these times nor the reach of 5 m.
    const Engine::Task<TransformResults> cast =
        ray.LocateInDirection<Engine::Transform>({0.0F, 0.0F, 3.0F}, Record<Engine::Transform>());
    app.RunUntilDone(cast);
    EXPECT_NEAR(ReportedAt("Near"), 0.25, frame + 1e-6);
    EXPECT_NEAR(ReportedAt("Far"), 0.45, frame + 1e-6);
    EXPECT_EQ(ReportedAt("Wall"), -1.0) << "beyond the cast's distance";
    ray.castAll = false;
    reports.clear();
    start = Now();
    app.RunUntilDone(ray.LocateInDirection<Engine::Transform>({0.0F, 0.0F, 1.0F}, Record<Engine::Transform>()));
    EXPECT_EQ(reports.size(), 1U);
}

TEST_F(GameLocators, EachCastShapeSweepsItsOwnBreadthFromTheAnchor) {
    // The ball's centre is 0.8 m to the side, so a shape meets it when its half breadth plus the
    // ball's radius exceeds 0.8. The half breadths are 0 for the ray, 0.5 for the sphere, 0.4 for
    // the box, and 0.6 and 0.1 for the capsules.
    BallAt(3.0F, "Aside").GetTransform().SetPosition({0.8F, 0.0F, 3.5F});
    auto& sphereCast = searcher.AddComponent<SphereCastLocator>();
    auto& box = searcher.AddComponent<BoxCastLocator>();
    box.boxHalfExtents = Vector3(0.4F);
    auto& capsule = searcher.AddComponent<CapsuleCastLocator>();
    // The ends are 1 m apart and the radius adds 0.1 at both, hence a half breadth of 0.6.
    capsule.point1LocalOffset = {-0.5F, 0.0F, 0.0F};
    capsule.point2LocalOffset = {0.5F, 0.0F, 0.0F};
    capsule.spheresRadius = 0.1F;
    auto& point = searcher.AddComponent<CapsuleCastLocator>();
    point.spheresRadius = 0.1F;
    ray.castAll = false;
    const struct {
        const char* shape;
        CastLocator& locator;
        bool reaches;
    } rows[] = {{"ray", ray, false},
                {"sphere of 0.5", sphereCast, true},
                {"box of 0.4", box, true},
                {"capsule 1 m wide", capsule, true},
                {"capsule of no width", point, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shape);
        row.locator.castAnchor = searcher.GetTransform();
        row.locator.targetMask = Engine::LayerMask::Everything();
        const Engine::Task<TransformResults> cast =
            row.locator.LocateInDirection<Engine::Transform>({0.0F, 0.0F, 2.0F}, {});
        app.RunUntilDone(cast);
        ASSERT_TRUE(cast.IsSucceeded());
        EXPECT_EQ(cast.GetResult().size(), row.reaches ? 1U : 0U);
    }
}

TEST_F(GameLocators, TheTestersLogTheStartEachResultWithALineUpAndTheTotal) {
    BallAt(1.0F, "Near");
    // The lines are kept globally, so any left from earlier would spoil the count below.
    Engine::DebugLines::Clear();
    auto& statics = searcher.AddComponent<StaticLocatorTester>();
    statics.locator = sphere;
    statics.TestTransforms();
    // A second search of the same sphere serves as a clock: it lasts as long as the tester's, and
    // two more frames leave time for the closing message.
    app.RunUntilDone(sphere.LocateAllWithinSphere<Engine::Transform>({}));
    app.Frames(2);
    const std::vector<std::string> lines = log.GetTexts(Engine::Log::Level::Log);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "<color=#FFEB04>Locator test started</color>");
    // Finding the text at index 0 means the line starts with it. The position itself is left
    // unchecked, and the next check compares the 9 characters that close the line.
    EXPECT_EQ(lines[1].rfind("<color=#00FF00>Located result:Near with collider:Near at position:", 0), 0U) << lines[1];
    EXPECT_EQ(lines[1].substr(lines[1].size() - 9), ".</color>") << lines[1];
    EXPECT_EQ(lines[2], "<color=#FFEB04>Locator test ended </color><color=#FFEB04>Overall located results: 1</color>");
    ASSERT_EQ(Engine::DebugLines::GetLines().size(), 1U);
    const Engine::DebugLines::Line& beam = Engine::DebugLines::GetLines()[0];
    EXPECT_NEAR(beam.from.z, 1.0F, 1e-4F);
    EXPECT_EQ(beam.to - beam.from, Vector3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(beam.seconds, 1.0F);

    auto& casts = searcher.AddComponent<CastLocatorTester>();
    casts.locator = ray;
    casts.TestAttackReceivers();
    // Forty frames are 0.67 s, longer than the 0.5 s a full cast takes.
    app.Frames(40);
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Log).back(),
              "<color=#FFEB04>Locator test ended </color><color=#FFEB04>Overall located results: 0</color>")
        << "a ball is no receiver";

    const std::size_t logged = log.GetTexts(Engine::Log::Level::Log).size();
    searcher.AddComponent<StaticLocatorTester>().TestTransforms();
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Log).size(), logged + 1) << "the start, and no end";
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error).size(), 1U) << "a tester without a locator logs its error";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
