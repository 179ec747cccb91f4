/*
 * Runs locator searches on demand and shows their progress in the log and in debug lines. Each
 * public test method calls its class's Test with a component kind and two flags; Test wraps the
 * chosen search in a lambda, and the base class's RunTest logs the start, awaits the search and
 * logs the total. Results come back through OnLocated and Report while the search is still
 * running. The tests of one tester share its locator, but each search keeps a result list of its
 * own.
 */
#include "toolkit/locators/locator_testers.h"

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/render/debug_lines.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Transform;

void LocatorTester::LogStarted(const std::string& testName) const {
    Engine::Log::Info(ToYellow(testName + " started"));
}

// The count is the size of the finished list, which can be larger than the number of results
// reported on the way: a delayed search with a duration keeps a hit at distance 0 from the anchor
// in its list but never releases it.
void LocatorTester::LogEnded(const std::string& testName, std::size_t count) const {
    Engine::Log::Info(ToYellow(testName + " ended ") + ToYellow(Engine::Format("Overall located results: {0}", count)));
}

void LocatorTester::Report(const std::string& located, const std::string& collider, Engine::Vector3 position) const {
    // The time is read when the result is released, so the log shows how a search unfolds: results
    // of one step share a time, and later steps show later ones.
    const double time = Engine::Scheduler::Current().GetClock().GetTime();
    Engine::Log::Info(ToGreen(Engine::Format("Time: {0}. Located result:{1} with collider:{2} at position:{3}.", time,
                                             located, collider, Engine::ToText(position))));
    DrawBeam(position);
}

void LocatorTester::DrawBeam(Engine::Vector3 position) const {
    Engine::DebugLines::Add(position, position + Engine::Vector3Up(), locatedBeamsColor, locatedBeamsDuration);
}

// Base brings in the line colour and duration described by LocatorTester. The methods are
// registered by name, so a test renamed in the class needs its string here changed as well.
void CastLocatorTester::Describe(Engine::TypeBuilder<CastLocatorTester>& type) {
    type.Base<LocatorTester>()
        .Field("locator", &CastLocatorTester::locator)
        .Method("TestAttackReceiversExpanding_Unique", &CastLocatorTester::TestAttackReceiversExpanding_Unique)
        .Method("TestAttackReceiversExpanding_Duplicating",
                &CastLocatorTester::TestAttackReceiversExpanding_Duplicating)
        .Method("TestTransformsExpanding_Unique", &CastLocatorTester::TestTransformsExpanding_Unique)
        .Method("TestTransformsExpanding_Duplicating", &CastLocatorTester::TestTransformsExpanding_Duplicating)
        .Method("TestAttackReceiversDelayed_Unique", &CastLocatorTester::TestAttackReceiversDelayed_Unique)
        .Method("TestAttackReceiversDelayed_Duplicating", &CastLocatorTester::TestAttackReceiversDelayed_Duplicating)
        .Method("TestTransformsDelayed_Unique", &CastLocatorTester::TestTransformsDelayed_Unique)
        .Method("TestTransformsDelayed_Duplicating", &CastLocatorTester::TestTransformsDelayed_Duplicating)
        .Method("DrawCastDirection", &CastLocatorTester::DrawCastDirection);
}

// Defined in this source file rather than in the header, which works because the test methods that
// instantiate it are all here; a call from another source file would not link.
template <class T>
void CastLocatorTester::Test(const std::string& name, bool expanding, bool duplicates) {
    const Engine::Ref<CastLocatorTester> self(this);
    RunTest<T>(name, [self, expanding, duplicates](LocatedCallback<T> onLocated) {
        // Read once as the search starts, so turning the tester later does not turn a running
        // search. The direction comes from the tester, but the sweep starts at the locator's
        // anchor, which may be elsewhere.
        const Engine::Vector3 forward = self->GetTransform().GetForward();
        CastLocator& cast = *self->locator;
        // One arm alone is evaluated, so the callback is moved from once.
        return expanding ? cast.LocateExpandingInDirection<T>(forward, std::move(onLocated), duplicates)
                         : cast.LocateDelayedInDirection<T>(forward, std::move(onLocated), duplicates);
    });
}

// The flags are expanding, then duplicates. If castAll is set and a sweep hits two colliders under
// one AttackReceiver, this test lists the receiver once, with the collider that came first.
void CastLocatorTester::TestAttackReceiversExpanding_Unique() {
    Test<AttackReceiver>("Expanding-locator-<AttackReceiver>-unique", true, false);
}
// In the same case this lists the receiver twice, once for each collider. A collider already
// listed is still refused, so the repeated sweeps of an expanding search do not add it again every
// frame.
void CastLocatorTester::TestAttackReceiversExpanding_Duplicating() {
    Test<AttackReceiver>("Expanding-locator-<AttackReceiver>-duplicating", true, true);
}
// The lookup starts at the collider's own object, so a Transform found there is the result, and
// two child objects of one parent count as two results even in a unique search.
void CastLocatorTester::TestTransformsExpanding_Unique() {
    Test<Transform>("Expanding-locator-<Transform>-unique", true, false);
}
void CastLocatorTester::TestTransformsExpanding_Duplicating() {
    Test<Transform>("Expanding-locator-<Transform>-duplicating", true, true);
}
// The sweep is made once at full distance and the results are then released by distance from the
// anchor: with castDistance 10 and castDuration 2, a hit 5 metres away is reported after about 1
// second.
void CastLocatorTester::TestAttackReceiversDelayed_Unique() {
    Test<AttackReceiver>("Delayed-locator-<AttackReceiver>-unique", false, false);
}
void CastLocatorTester::TestAttackReceiversDelayed_Duplicating() {
    Test<AttackReceiver>("Delayed-locator-<AttackReceiver>-duplicating", false, true);
}
void CastLocatorTester::TestTransformsDelayed_Unique() {
    Test<Transform>("Delayed-locator-<Transform>-unique", false, false);
}
void CastLocatorTester::TestTransformsDelayed_Duplicating() {
    Test<Transform>("Delayed-locator-<Transform>-duplicating", false, true);
}

// Needs the locator for its castDistance and draws nothing without one. The line starts at the
// tester, not at the anchor, so it lies on the real sweep when the two share a position.
void CastLocatorTester::DrawCastDirection() {
    if (locator) {
        const Engine::Vector3 from = GetTransform().GetPosition();
        Engine::DebugLines::Add(from, from + GetTransform().GetForward() * locator->castDistance,
                                {0.0F, 0.0F, 1.0F, 1.0F});
    }
}

void StaticLocatorTester::Describe(Engine::TypeBuilder<StaticLocatorTester>& type) {
    type.Base<LocatorTester>()
        .Field("locator", &StaticLocatorTester::locator)
        .Method("TestAttackReceiversExpanding_Unique", &StaticLocatorTester::TestAttackReceiversExpanding_Unique)
        .Method("TestAttackReceiversExpanding_Duplicating",
                &StaticLocatorTester::TestAttackReceiversExpanding_Duplicating)
        .Method("TestTransformsExpanding_Unique", &StaticLocatorTester::TestTransformsExpanding_Unique)
        .Method("TestTransformsExpanding_Duplicating", &StaticLocatorTester::TestTransformsExpanding_Duplicating)
        .Method("TestAttackReceiversDelayed_Unique", &StaticLocatorTester::TestAttackReceiversDelayed_Unique)
        .Method("TestAttackReceiversDelayed_Duplicating", &StaticLocatorTester::TestAttackReceiversDelayed_Duplicating)
        .Method("TestTransformsDelayed_Unique", &StaticLocatorTester::TestTransformsDelayed_Unique)
        .Method("TestTransformsDelayed_Duplicating", &StaticLocatorTester::TestTransformsDelayed_Duplicating);
}

// Takes no direction, unlike the cast tester's version, because the sphere locator's searches are
// called with just the callback and the duplicates flag.
template <class T>
void StaticLocatorTester::Test(const std::string& name, bool expanding, bool duplicates) {
    const Engine::Ref<StaticLocatorTester> self(this);
    RunTest<T>(name, [self, expanding, duplicates](LocatedCallback<T> onLocated) {
        SphereLocator& sphere = *self->locator;
        return expanding ? sphere.LocateExpanding<T>(std::move(onLocated), duplicates)
                         : sphere.LocateDelayed<T>(std::move(onLocated), duplicates);
    });
}

// The test names match those of CastLocatorTester, so log lines from the two testers cannot be
// told apart by name when both run.
void StaticLocatorTester::TestAttackReceiversExpanding_Unique() {
    Test<AttackReceiver>("Expanding-locator-<AttackReceiver>-unique", true, false);
}
void StaticLocatorTester::TestAttackReceiversExpanding_Duplicating() {
    Test<AttackReceiver>("Expanding-locator-<AttackReceiver>-duplicating", true, true);
}
void StaticLocatorTester::TestTransformsExpanding_Unique() {
    Test<Transform>("Expanding-locator-<Transform>-unique", true, false);
}
void StaticLocatorTester::TestTransformsExpanding_Duplicating() {
    Test<Transform>("Expanding-locator-<Transform>-duplicating", true, true);
}
void StaticLocatorTester::TestAttackReceiversDelayed_Unique() {
    Test<AttackReceiver>("Delayed-locator-<AttackReceiver>-unique", false, false);
}
void StaticLocatorTester::TestAttackReceiversDelayed_Duplicating() {
    Test<AttackReceiver>("Delayed-locator-<AttackReceiver>-duplicating", false, true);
}
void StaticLocatorTester::TestTransformsDelayed_Unique() {
    Test<Transform>("Delayed-locator-<Transform>-unique", false, false);
}
void StaticLocatorTester::TestTransformsDelayed_Duplicating() {
    Test<Transform>("Delayed-locator-<Transform>-duplicating", false, true);
}

}  // namespace Kestrova::Vortane::Toolkit
