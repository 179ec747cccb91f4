/*
 * Runs a locator's search on demand and shows what it finds. The test methods registered by name
 * pick a result type and hand a search to RunTest, which supplies the callback for each result;
 * ReportLocated then logs the result and draws a line at its position.
 */
#include "game/player/missiles/locator_testers.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Game {

void GameLocatorTester::ReportLocated(const std::string& located, const std::string& collider,
                                      Engine::Vector3 position) const {
    Engine::Log::Info(Toolkit::ToGreen(Engine::Format("Located result:{0} with collider:{1} at position:{2}.", located,
                                                      collider, Engine::ToText(position))));
    DrawBeam(position);
}

// Instantiated just by the two methods below, so a new result type needs its own method in this
// file.
template <class T>
void CastLocatorTester::Test() {
    RunTest<T>([this](LocatedCallback<T> onLocated) {
        return locator->LocateInDirection<T>(GetTransform().GetForward(), std::move(onLocated));
    });
}

void CastLocatorTester::TestAttackReceivers() {
    Test<Toolkit::AttackReceiver>();
}

void CastLocatorTester::TestTransforms() {
    Test<Engine::Transform>();
}

template <class T>
void StaticLocatorTester::Test() {
    RunTest<T>(
        [this](LocatedCallback<T> onLocated) { return locator->LocateAllWithinSphere<T>(std::move(onLocated)); });
}

void StaticLocatorTester::TestAttackReceivers() {
    Test<Toolkit::AttackReceiver>();
}

void StaticLocatorTester::TestTransforms() {
    Test<Engine::Transform>();
}

}  // namespace Kestrova::Vortane::Game
