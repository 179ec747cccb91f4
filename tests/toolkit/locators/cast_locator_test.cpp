/*
 * Checks when cast searches report their targets. An expanding search sweeps its shape further on
 * every frame and reports what it touches, while a delayed search casts once and releases each hit
 * when a front moving at castDistance per castDuration gets there. Both hand results to a callback
 * as they go and return the full list through a task. The tests measure reports in game time,
 * mostly with 10 metres in one second, and also cover destroyed objects, stopped time, failing
 * callbacks and a missing anchor.
 */
#include "toolkit/locators/cast_locator.h"

#include "engine/async/fire_and_forget.h"
#include "locator_fixture.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

// Awaits a search the way game code would and sets the flag only if the search completes normally,
// because a fault would leave the co_await by an exception. The flag belongs to the caller and has
// to outlive the search.
Engine::FireAndForget AwaitSearch(Engine::Task<LocatorResults<Target>> search, bool* resumed) {
    co_await search;
    *resumed = true;
}

// MakeLocator is public because the shape table below calls it through a CastLocators reference
// from inside a test, which is a derived class; protected access would not allow that.
class CastLocators : public LocatorTest {
public:
    template <class Shape = RayCastLocator>
    Shape& MakeLocator(float distance = 10.0F, float duration = 1.0F) {
        auto& locator = searcher.AddComponent<Shape>();
        locator.locationAnchor = searcher.GetTransform();
        locator.locationMask = Engine::LayerMask::Everything();
        locator.castDistance = distance;
        locator.castDuration = duration;
        return locator;
    }
};

/// Each shape, with the swept distance at which it first touches a sphere whose surface lies 5 ahead.
struct Shape {
    const char* name;
    std::function<CastLocator&(CastLocators&)> make;
    double sweptToTouch;
};

TEST_F(CastLocators, EachShapeReportsWhenItsSweepOrTheDelayedFrontReachesATarget) {
    TargetAhead("Near", 5.0F);
    const std::vector<Shape> shapes = {
        {"ray", [](CastLocators& test) -> CastLocator& { return test.MakeLocator<RayCastLocator>(); }, 5.0},
        {"sphere", [](CastLocators& test) -> CastLocator& { return test.MakeLocator<SphereCastLocator>(); }, 4.5},
        {"box",
         [](CastLocators& test) -> CastLocator& {
             auto& box = test.MakeLocator<BoxCastLocator>();
             // Half the depth of the box leads its centre, so it touches at 5 - 0.25 = 4.75.
             box.boxHalfExtents = Vector3(0.25F);
             return box;
         },
         4.75},
        {"capsule",
         [](CastLocators& test) -> CastLocator& {
             auto& capsule = test.MakeLocator<CapsuleCastLocator>();
             // The two points lie across the sweep, so only the radius of 0.5 shortens the way and
             // not the capsule's length.
             capsule.point1LocalOffset = {-1.0F, 0.0F, 0.0F};
             capsule.point2LocalOffset = {1.0F, 0.0F, 0.0F};
             capsule.spheresRadius = 0.5F;
             return capsule;
         },
         4.5},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        CastLocator& locator = shape.make(*this);
        locator.castAll = true;

        // Distance 10 over one second: the sweep grows by 10 per second, a step a frame, the first within the call.
        MarkStart();
        // The direction has length 2 on purpose: the sweep still covers 10 metres in a second, so
        // only the heading counts.
        auto expanding = locator.LocateExpandingInDirection<Target>({0.0F, 0.0F, 2.0F}, Record(), false);
        EXPECT_NEAR(app.RunUntilDone(expanding), 60, 1);
        // At 10 metres a second a touch at 4.5 is due after 0.45 seconds. Reports come on whole
        // frames, hence the tolerance of one frame.
        EXPECT_NEAR(ReportedAt("Near"), shape.sweptToTouch / 10.0, frame + 1e-6);
        EXPECT_EQ(reports.size(), 1U) << "A collider hit at several steps is reported once.";
        EXPECT_EQ(expanding.GetResult().size(), 1U);

        // The delayed front moves as fast and releases each hit point by its distance, whatever the shape.
        MarkStart();
        // MarkStart has also emptied the reports of the first search, so the check below shows
        // that the call itself reports nothing.
        auto delayed = locator.LocateDelayedInDirection<Target>({0.0F, 0.0F, 1.0F}, Record(), false);
        EXPECT_TRUE(reports.empty());
        EXPECT_NEAR(app.RunUntilDone(delayed), 61, 1);
        // The hit point lies on the target's surface at 5 for all four shapes, so the time is 0.5
        // seconds even where the sweep touched earlier.
        EXPECT_NEAR(ReportedAt("Near"), 0.5, frame + 1e-6);
        EXPECT_EQ(delayed.GetResult().size(), 1U);
        // Takes the locator off the shared searcher, with a frame for the removal, before the next
        // shape adds its own.
        Engine::Destroy(locator);
        app.Frames();
    }
}

TEST_F(CastLocators, WhatLiesBeyondTheLastStepOrTheFullDistanceIsNeverReported) {
    TargetAhead("Short", 9.95F);
    RayCastLocator& ray = MakeLocator();
    auto expanding = ray.LocateExpandingInDirection<Target>({0, 0, 1}, Record(), false);
    app.RunUntilDone(expanding);
    // With 60 steps of 10 / 60 metres and the first one at the start, the last step reaches about
    // 9.83, short of the target at 9.95.
    EXPECT_TRUE(expanding.GetResult().empty()) << "The last step falls short of the full distance by a frame's share.";
    Engine::Destroy(ray);
    app.Frames();

    // The sphere touches this target after 9.7 metres of sweep, so the cast finds it, but the hit
    // point is 10.2 away and the front stops at 10.
    TargetAhead("Beyond", 10.2F);
    SphereCastLocator& sphere = MakeLocator<SphereCastLocator>();
    sphere.castAll = true;
    auto delayed = sphere.LocateDelayedInDirection<Target>({0, 0, 1}, Record(), false);
    app.RunUntilDone(delayed);
    EXPECT_EQ(delayed.GetResult().size(), 2U);
    EXPECT_EQ(ReportedAt("Beyond"), -1.0) << "A hit point farther than the distance is listed, never reported.";
}

TEST_F(CastLocators, WithoutDurationASearchReportsWithinTheCall) {
    TargetAhead("Near", 5.0F);
    RayCastLocator& locator = MakeLocator(10.0F, 0.0F);
    MarkStart();
    auto delayed = locator.LocateDelayedTowardsPoint<Target>({0.0F, 0.0F, 8.0F}, Record(), false);
    EXPECT_EQ(reports.size(), 1U);
    EXPECT_TRUE(delayed.IsCompleted());

    auto expanding = locator.LocateExpandingTowardsPoint<Target>({0.0F, 0.0F, 8.0F}, Record(), false);
    // The count includes the report of the delayed search, as MarkStart is not called in between.
    // The expanding search reports just as promptly but needs one more frame to complete.
    EXPECT_EQ(reports.size(), 2U);
    EXPECT_FALSE(expanding.IsCompleted());
    app.Frames();
    EXPECT_TRUE(expanding.IsCompleted());
}

TEST_F(CastLocators, OneComponentWithTwoHitCollidersIsOneResultUnlessDuplicatesAreWanted) {
    Target& target = TargetAhead("Twin", 3.0F);
    Engine::Object& second = Engine::CreateObject("Second", &target.GetObject());
    // A child two metres behind its parent: the ray meets both spheres, and both lead to the same
    // Target.
    second.GetTransform().SetLocalPosition({0.0F, 0.0F, 2.0F});
    second.AddComponent<Engine::SphereCollider>();
    Engine::CreateObject("Wall").AddComponent<Engine::BoxCollider>().GetTransform().SetPosition({0, 0, 8});
    RayCastLocator& locator = MakeLocator(10.0F, 0.0F);
    locator.castAll = true;

    // The last argument asks for duplicates. A null callback is accepted too, and the results then
    // come through the task alone.
    EXPECT_EQ(locator.LocateDelayedInDirection<Target>({0, 0, 1}, nullptr, false).GetResult().size(), 1U);
    const auto both = locator.LocateDelayedInDirection<Target>({0, 0, 1}, nullptr, true).GetResult();
    ASSERT_EQ(both.size(), 2U) << "The wall has no Target and yields nothing.";
    EXPECT_NE(both[0].locatedCollider, both[1].locatedCollider);
    EXPECT_NEAR(both[0].position.z, 3.0F, 1e-3F);
    EXPECT_NEAR(both[0].normal.z, -1.0F, 1e-3F);

    locator.castAll = false;
    // Duplicates are wanted here as well, so it is the single cast that limits the result to one.
    auto first = locator.LocateExpandingInDirection<Target>({0, 0, 1}, nullptr, true);
    app.RunUntilDone(first);
    EXPECT_EQ(first.GetResult().size(), 1U) << "A single cast does not look past the first hit.";
}

TEST_F(CastLocators, ADelayedSearchSkipsTargetsDestroyedMeanwhileAndEndsWithItsSearcher) {
    TargetAhead("Near", 2.0F);
    Target& doomed = TargetAhead("Doomed", 6.0F);
    RayCastLocator& locator = MakeLocator();
    locator.castAll = true;
    MarkStart();
    auto delayed = locator.LocateDelayedInDirection<Target>({0, 0, 1}, Record(), false);
    // Twenty frames move the front about 3.3 metres, past the target at 2 and short of the one at
    // 6.
    app.Frames(20);
    Engine::Destroy(doomed.GetObject());
    app.RunUntilDone(delayed);
    EXPECT_GT(ReportedAt("Near"), 0.0);
    EXPECT_EQ(ReportedAt("Doomed"), -1.0);
    // The list was filled by the cast at the start, so it still counts the destroyed target; only
    // the report is left out.
    EXPECT_EQ(delayed.GetResult().size(), 2U);

    // A searcher destroyed halfway ends its searches quietly: whoever awaits them goes with them.
    TargetAhead("Late", 8.0F);
    bool resumed = false;
    MarkStart();
    AwaitSearch(locator.LocateDelayedInDirection<Target>({0, 0, 1}, Record(), false), &resumed);
    app.Frames(20);
    Engine::Destroy(searcher);
    // Far more than the 40 or so frames the search had left, so a late report or resumption would
    // have shown.
    app.Frames(90);
    EXPECT_FALSE(resumed);
    EXPECT_GT(ReportedAt("Near"), 0.0);
    EXPECT_EQ(ReportedAt("Late"), -1.0);
    EXPECT_TRUE(log.GetLines().empty());
}

TEST_F(CastLocators, StoppedGameTimeHoldsASearch) {
    TargetAhead("Near", 5.0F);
    RayCastLocator& locator = MakeLocator();
    auto expanding = locator.LocateExpandingInDirection<Target>({0, 0, 1}, Record(), false);
    app.GetClock().SetTimeScale(0.0F);
    // Twice as many frames as the whole search needs, none of which may advance it.
    app.Frames(120);
    EXPECT_FALSE(expanding.IsCompleted());
    EXPECT_TRUE(reports.empty());
    app.GetClock().SetTimeScale(1.0F);
    // The search still takes its full second after the pause, so the stopped frames were not
    // counted.
    EXPECT_NEAR(app.RunUntilDone(expanding), 60, 1);
    EXPECT_EQ(reports.size(), 1U);
}

TEST_F(CastLocators, ACallbackThatThrowsEndsTheSearch) {
    TargetAhead("Near", 2.0F);
    TargetAhead("Far", 6.0F);
    RayCastLocator& locator = MakeLocator();
    locator.castAll = true;
    int heard = 0;
    auto delayed = locator.LocateDelayedInDirection<Target>(
        {0, 0, 1},
        [&heard](const LocatorResult<Target>&) {
            ++heard;
            throw Engine::Error("The callback failed.");
        },
        false);
    app.RunUntilDone(delayed);
    // The callback's error ends up in the task instead of escaping into the frame loop, and the
    // target at 6 is not reported.
    EXPECT_TRUE(delayed.IsFaulted());
    EXPECT_EQ(heard, 1) << "What was not yet reported never is.";
}

TEST_F(CastLocators, AMissingAnchorFailsTheSearchOrTheCall) {
    RayCastLocator& locator = MakeLocator();
    locator.locationAnchor.Reset();
    const auto expanding = locator.LocateExpandingInDirection<Target>({0, 0, 1}, Record(), false);
    // A search in a direction returns a task that has already failed, and the error surfaces when
    // its result is read.
    ASSERT_TRUE(expanding.IsFaulted());
    EXPECT_THROW(expanding.GetResult(), Engine::Error);
    EXPECT_TRUE(locator.LocateDelayedInDirection<Target>({0, 0, 1}, nullptr, false).IsFaulted());
    // A search towards a point throws from the call itself, before there is a task, so a caller
    // has to expect the error in both places.
    EXPECT_THROW(locator.LocateDelayedTowardsPoint<Target>({0, 0, 1}, nullptr, false), Engine::Error);
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
