#pragma once

#include <functional>
#include <string>

#include "engine/async/fire_and_forget.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/locators/cast_locator.h"
#include "toolkit/locators/sphere_locator.h"

namespace Kestrova::Vortane::Toolkit {

/// What both testers share: each test runs one search of its locator, logs every result with a short line drawn
/// up from it, and logs the total when the search ends. Several tests may run at once.
class LocatorTester : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LocatorTester>& type) {
        type.Field("locatedBeamsColor", &LocatorTester::locatedBeamsColor)
            .Field("locatedBeamsDuration", &LocatorTester::locatedBeamsDuration);
    }

    Engine::Color locatedBeamsColor{0.0F, 1.0F, 0.0F, 1.0F};
    /// Seconds that each result's line stays.
    float locatedBeamsDuration = 1.0F;

protected:
    template <class T>
    using Search = std::function<Engine::Task<LocatorResults<T>>(LocatedCallback<T>)>;

    /// Logs the start, runs the search, and logs the end; an error of the search is logged as unhandled instead.
    template <class T>
    Engine::FireAndForget RunTest(std::string testName, Search<T> testFunc);
    template <class T>
    void OnLocated(const LocatorResult<T>& result);

    /// "<name> started", in yellow.
    void LogStarted(const std::string& testName) const;
    /// "<name> ended " and the count, in yellow.
    void LogEnded(const std::string& testName, std::size_t count) const;
    /// A line one metre up from a result, in locatedBeamsColor for locatedBeamsDuration.
    void DrawBeam(Engine::Vector3 position) const;

private:
    void Report(const std::string& located, const std::string& collider, Engine::Vector3 position) const;
};

/// Tries a cast locator out along its own object's forward direction.
class CastLocatorTester final : public LocatorTester {
public:
    static void Describe(Engine::TypeBuilder<CastLocatorTester>& type);

    void TestAttackReceiversExpanding_Unique();
    void TestAttackReceiversExpanding_Duplicating();
    void TestTransformsExpanding_Unique();
    void TestTransformsExpanding_Duplicating();
    void TestAttackReceiversDelayed_Unique();
    void TestAttackReceiversDelayed_Duplicating();
    void TestTransformsDelayed_Unique();
    void TestTransformsDelayed_Duplicating();
    /// Draws, for one frame, a blue line from the tester along its forward direction, as far as the locator casts.
    void DrawCastDirection();

    Engine::Ref<CastLocator> locator;

private:
    template <class T>
    void Test(const std::string& name, bool expanding, bool duplicates);
};

/// Tries a sphere locator out.
class StaticLocatorTester final : public LocatorTester {
public:
    static void Describe(Engine::TypeBuilder<StaticLocatorTester>& type);

    void TestAttackReceiversExpanding_Unique();
    void TestAttackReceiversExpanding_Duplicating();
    void TestTransformsExpanding_Unique();
    void TestTransformsExpanding_Duplicating();
    void TestAttackReceiversDelayed_Unique();
    void TestAttackReceiversDelayed_Duplicating();
    void TestTransformsDelayed_Unique();
    void TestTransformsDelayed_Duplicating();

    Engine::Ref<SphereLocator> locator;

private:
    template <class T>
    void Test(const std::string& name, bool expanding, bool duplicates);
};

template <class T>
Engine::FireAndForget LocatorTester::RunTest(std::string testName, Search<T> testFunc) {
    LogStarted(testName);
    const Engine::Ref<LocatorTester> self(this);
    const LocatorResults<T> results = co_await testFunc([self](const LocatorResult<T>& located) {
        if (self) {
            self->OnLocated(located);
        }
    });
    LogEnded(testName, results.size());
}

template <class T>
void LocatorTester::OnLocated(const LocatorResult<T>& result) {
    const T* located = result.result.Get();
    const Engine::Collider* collider = result.locatedCollider.Get();
    Report(located != nullptr ? located->GetObject().GetName() : std::string(),
           collider != nullptr ? collider->GetObject().GetName() : std::string(), result.position);
}

}  // namespace Kestrova::Vortane::Toolkit
