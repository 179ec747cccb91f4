#pragma once

#include <functional>
#include <string>

#include "engine/async/fire_and_forget.h"
#include "game/player/missiles/cast_locator.h"
#include "game/player/missiles/sphere_locator.h"
#include "toolkit/locators/locator_testers.h"

namespace Kestrova::Vortane::Game {

/// What both of the game's testers share with the toolkit's: the colour and time of the line drawn up from each
/// result, and the yellow lines that open and close a test.
class GameLocatorTester : public Toolkit::LocatorTester {
public:
    static void Describe(Engine::TypeBuilder<GameLocatorTester>& type) { type.Base<Toolkit::LocatorTester>(); }

protected:
    /// Logs "Locator test started", runs the search, and logs the end with the number of results. A search that
    /// fails, as one without a locator or an anchor does, is logged as an error instead of the end.
    template <class T>
    Engine::FireAndForget RunTest(std::function<Engine::Task<LocatorResults<T>>(LocatedCallback<T>)> search) {
        LogStarted("Locator test");
        const Engine::Ref<GameLocatorTester> self(this);
        const LocatorResults<T> results = co_await search([self](const LocatorResult<T>& located) {
            if (self) {
                self->OnLocated(located);
            }
        });
        LogEnded("Locator test", results.size());
    }
    /// Logs a result in green and draws its line.
    template <class T>
    void OnLocated(const LocatorResult<T>& result) {
        const T* located = result.result.Get();
        const Engine::Collider* collider = result.locatedCollider.Get();
        ReportLocated(located != nullptr ? located->GetObject().GetName() : std::string(),
                      collider != nullptr ? collider->GetObject().GetName() : std::string(), result.position);
    }

private:
    void ReportLocated(const std::string& located, const std::string& collider, Engine::Vector3 position) const;
};

/// Tries one of the game's cast locators out along the tester's own forward direction.
class CastLocatorTester final : public GameLocatorTester {
public:
    static void Describe(Engine::TypeBuilder<CastLocatorTester>& type) {
        type.Base<GameLocatorTester>()
            .Field("locator", &CastLocatorTester::locator)
            .Method("TestAttackReceivers", &CastLocatorTester::TestAttackReceivers)
            .Method("TestTransforms", &CastLocatorTester::TestTransforms);
    }

    void TestAttackReceivers();
    void TestTransforms();

    Engine::Ref<CastLocator> locator;

private:
    template <class T>
    void Test();
};

/// Tries one of the game's sphere locators out.
class StaticLocatorTester final : public GameLocatorTester {
public:
    static void Describe(Engine::TypeBuilder<StaticLocatorTester>& type) {
        type.Base<GameLocatorTester>()
            .Field("locator", &StaticLocatorTester::locator)
            .Method("TestAttackReceivers", &StaticLocatorTester::TestAttackReceivers)
            .Method("TestTransforms", &StaticLocatorTester::TestTransforms);
    }

    void TestAttackReceivers();
    void TestTransforms();

    Engine::Ref<SphereLocator> locator;

private:
    template <class T>
    void Test();
};

}  // namespace Kestrova::Vortane::Game
