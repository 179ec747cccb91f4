/*
 * Checks which targets an expanding and a delayed sphere search find, when they report them and
 * what their tasks return in the end. The expanding search queries a growing sphere step by step,
 * while the delayed one collects its results at the start and reports each when the front has
 * covered its distance. MakeLocator puts the locator on the searcher at the origin, so a target's
 * distance divided by the speed, radius over duration, gives its report time. Most tests run
 * frames until the task is done and then compare the reports with the task's result.
 */
#include "toolkit/locators/sphere_locator.h"

#include "engine/async/fire_and_forget.h"
#include "locator_fixture.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/damage/struck.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

class SphereLocators : public LocatorTest {
protected:
    SphereLocator& MakeLocator(float radius = 10.0F, float duration = 1.0F) {
        auto& locator = searcher.AddComponent<SphereLocator>();
        locator.locationAnchor = searcher.GetTransform();
        locator.locationMask = Engine::LayerMask::Everything();
        locator.expandRadius = radius;
        locator.expandDuration = duration;
        return locator;
    }
    /// A unit box round the searcher's anchor.
    Target& TargetAround(std::string name) {
        Engine::Object& object = Engine::CreateObject(std::move(name));
        object.AddComponent<Engine::BoxCollider>();
        return object.AddComponent<Target>();
    }
};

TEST_F(SphereLocators, ReportTargetsByTheirNearestPointAsTheSphereOrTheFrontReachesThem) {
    TargetAhead("Ahead", 5.0F);
    Target& aside = TargetAhead("Aside", 2.0F);
    // The centre is now 2.5 from the anchor and the radius 0.5, so the surface is 2 away. At 10
    // units in 1 s it is reached after 0.2 s, and Ahead, 5 away, after 0.5 s.
    aside.GetTransform().SetPosition({-2.5F, 0.0F, 0.0F});
    SphereLocator& locator = MakeLocator();

    for (const bool delayed : {false, true}) {
        SCOPED_TRACE(delayed ? "delayed" : "expanding");
        MarkStart();
        auto search =
            delayed ? locator.LocateDelayed<Target>(Record(), false) : locator.LocateExpanding<Target>(Record(), false);
        app.RunUntilDone(search);
        EXPECT_NEAR(ReportedAt("Aside"), 0.2, frame + 1e-6);
        EXPECT_NEAR(ReportedAt("Ahead"), 0.5, frame + 1e-6);
        const LocatorResults<Target> results = search.GetResult();
        ASSERT_EQ(results.size(), 2U);
        const LocatorResult<Target>& ahead =
            results[0].result->GetObject().GetName() == "Ahead" ? results[0] : results[1];
        EXPECT_NEAR(glm::distance(ahead.position, Vector3(0.0F, 0.0F, 5.0F)), 0.0F, 1e-3F);
        EXPECT_NEAR(glm::distance(ahead.normal, Vector3(0.0F, 0.0F, -1.0F)), 0.0F, 1e-3F);
    }
}

TEST_F(SphereLocators, ATargetHoldingTheAnchorLiesAtTheAnchorAndOnlyTheExpandingSearchReportsIt) {
    TargetAround("Around");
    SphereLocator& locator = MakeLocator();
    // The order matters: the expanding search makes the one report at once, so a count still at 1
    // after the delayed search shows that the latter reported nothing, although its result lists
    // the target.
    auto expanding = locator.LocateExpanding<Target>(Record(), false);
    EXPECT_EQ(reports.size(), 1U) << "The first query, of radius 0, runs within the call.";
    auto delayed = locator.LocateDelayed<Target>(Record(), false);
    app.RunUntilDone(delayed);
    EXPECT_EQ(reports.size(), 1U) << "The front must pass a distance above 0.";
    const LocatorResults<Target> results = delayed.GetResult();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].position, Vector3(0.0F));
    EXPECT_EQ(results[0].normal, Vector3(0.0F));
}

TEST_F(SphereLocators, OneComponentWithTwoCollidersIsOneResultUnlessDuplicatesAreWanted) {
    Target& target = TargetAhead("Twin", 3.0F);
    Engine::Object& second = Engine::CreateObject("Second", &target.GetObject());
    second.GetTransform().SetLocalPosition({0.0F, 2.0F, 0.0F});
    second.AddComponent<Engine::SphereCollider>();
    // The rock is within the radius and passes the mask but has no Target, so it must not raise
    // the counts.
    Engine::CreateObject("Rock").AddComponent<Engine::SphereCollider>().GetTransform().SetPosition({4, 0, 0});
    SphereLocator& locator = MakeLocator(10.0F, 0.0F);

    EXPECT_EQ(locator.LocateDelayed<Target>(nullptr, false).GetResult().size(), 1U);
    EXPECT_EQ(locator.LocateDelayed<Target>(Record(), true).GetResult().size(), 2U);
    EXPECT_EQ(reports.size(), 2U) << "Without duration every result is reported within the call.";
    auto expanding = locator.LocateExpanding<Target>(nullptr, true);
    // Even with a duration of 0 the expanding search needs a frame before its task completes,
    // unlike the delayed one.
    EXPECT_FALSE(expanding.IsCompleted());
    app.Frames();
    ASSERT_TRUE(expanding.IsCompleted());
    EXPECT_EQ(expanding.GetResult().size(), 2U) << "A collider is listed once in a search, whatever the steps.";
}

// The task is taken by value, so the coroutine keeps it alive while it waits. The flag is set only
// if the search completes normally, and `resumed` must outlive the coroutine.
Engine::FireAndForget AwaitSearch(Engine::Task<LocatorResults<Target>> search, bool* resumed) {
    co_await search;
    *resumed = true;
}

TEST_F(SphereLocators, SearchesSurviveTheDestructionOfTargetsAndOfTheSearcher) {
    TargetAhead("Near", 2.0F);
    Target& doomed = TargetAhead("Doomed", 6.0F);
    SphereLocator& locator = MakeLocator();
    MarkStart();
    auto delayed = locator.LocateDelayed<Target>(Record(), false);
    auto expanding = locator.LocateExpanding<Target>(nullptr, false);
    // After 20 frames, a third of a second, the sphere has a radius of about 3.3: past Near at 2,
    // short of Doomed at 6. The delayed search already holds Doomed in its results and keeps it
    // there, but must not report it.
    app.Frames(20);
    Engine::Destroy(doomed.GetObject());
    app.RunUntilDone(delayed);
    app.RunUntilDone(expanding);
    EXPECT_EQ(ReportedAt("Doomed"), -1.0);
    EXPECT_EQ(delayed.GetResult().size(), 2U);
    EXPECT_EQ(expanding.GetResult().size(), 1U) << "The expanding sphere had not reached it yet.";

    TargetAhead("Late", 8.0F);
    bool resumed = false;
    MarkStart();
    AwaitSearch(locator.LocateDelayed<Target>(Record(), false), &resumed);
    AwaitSearch(locator.LocateExpanding<Target>(Record(), false), &resumed);
    // The searcher dies after about 0.33 s, before the front could reach Late at 0.8 s. The 90
    // frames that follow exceed the 1 s duration, so a search that still ran would have resumed
    // its waiter by then.
    app.Frames(20);
    Engine::Destroy(searcher);
    app.Frames(90);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(ReportedAt("Late"), -1.0);
    EXPECT_TRUE(log.GetLines().empty());
}

TEST_F(SphereLocators, AMissingAnchorFailsTheSearchAndAnEmptyMaskFindsNothing) {
    TargetAhead("Near", 2.0F);
    SphereLocator& locator = MakeLocator(10.0F, 0.5F);
    locator.locationMask = Engine::LayerMask::Nothing();
    auto nothing = locator.LocateDelayed<Target>(Record(), false);
    // A search that finds nothing still lasts its full duration: 0.5 s are 30 frames, and one more
    // may pass before the task is done.
    EXPECT_NEAR(app.RunUntilDone(nothing), 31, 1);
    EXPECT_TRUE(nothing.GetResult().empty());

    locator.locationAnchor.Reset();
    // The failure arrives in the returned task, not as an exception from the call.
    EXPECT_TRUE(locator.LocateExpanding<Target>(Record(), false).IsFaulted());
    EXPECT_TRUE(locator.LocateDelayed<Target>(Record(), false).IsFaulted());
}

using Testing::Struck;

TEST_F(SphereLocators, ABlastStrikesEveryReceiverItReachesIntoItsSurface) {
    std::vector<Struck*> struck;
    for (const Vector3& position : {Vector3(0.0F, 0.0F, 3.0F), Vector3(-3.0F, 0.0F, 0.0F)}) {
        Engine::Object& enemy = Engine::CreateObject("Enemy");
        enemy.GetTransform().SetPosition(position);
        enemy.AddComponent<Engine::SphereCollider>();
        struck.push_back(&enemy.AddComponent<Struck>());
        enemy.AddComponent<AttackReceiver>();
    }
    SphereLocator& locator = MakeLocator(5.0F, 0.5F);
    AttackSetup blast;
    blast.initialDamage = 40;
    blast.initialAttackModifiers = {AttackModifierType::Explosion};
    auto search = locator.LocateDelayed<AttackReceiver>(
        [&blast](const LocatorResult<AttackReceiver>& hit) {
            // The normal points from the surface back towards the anchor, so its negative drives
            // the blow into the target.
            hit.result->TryReceiveAttack(blast.CreateAttack(hit.position, -hit.normal));
        },
        false);
    app.RunUntilDone(search);
    for (Struck* target : struck) {
        ASSERT_EQ(target->blows.size(), 1U);
        const InitialAttack& blow = target->blows[0];
        EXPECT_EQ(blow.damage, 40);
        EXPECT_EQ(blow.types, (std::vector{AttackModifierType::Explosion}));
        // Both centres are 3 from the anchor, and the radius of 0.5 puts the struck point at 2.5.
        // With the anchor at the origin, the normalized point is also the outward direction.
        EXPECT_NEAR(glm::length(blow.point), 2.5F, 1e-3F);
        EXPECT_NEAR(glm::distance(blow.direction, Engine::Normalize(blow.point)), 0.0F, 1e-3F);
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
