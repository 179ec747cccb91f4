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

template <class T>
void CastLocatorTester::Test() {
    LogStarted("Locator test");
    const Engine::Ref<CastLocatorTester> self(this);
    RunTest<T>(locator->LocateInDirection<T>(GetTransform().GetForward(), [self](const LocatorResult<T>& located) {
        if (self) {
            self->OnLocated(located);
        }
    }));
}

void CastLocatorTester::TestAttackReceivers() {
    Test<Toolkit::AttackReceiver>();
}

void CastLocatorTester::TestTransforms() {
    Test<Engine::Transform>();
}

template <class T>
void StaticLocatorTester::Test() {
    LogStarted("Locator test");
    const Engine::Ref<StaticLocatorTester> self(this);
    RunTest<T>(locator->LocateAllWithinSphere<T>([self](const LocatorResult<T>& located) {
        if (self) {
            self->OnLocated(located);
        }
    }));
}

void StaticLocatorTester::TestAttackReceivers() {
    Test<Toolkit::AttackReceiver>();
}

void StaticLocatorTester::TestTransforms() {
    Test<Engine::Transform>();
}

}  // namespace Kestrova::Vortane::Game
