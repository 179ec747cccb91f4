#pragma once

#include <string>

#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/ui/progress/level_progress.h"
#include "game/ui/progress/splash_progress_bar.h"
#include "game/ui/progress/weapon_progress.h"

namespace Kestrova::Vortane::Game {

/// Plays the parts of the level's flow that the interface's test scene has no chain for, so that the in-level
/// elements and the progress bars can be watched: it sets the bars up, passes half of the level, marks the selected
/// weapon, widens the level bar to its group and announces the boss. Seconds of game time from the start; a
/// negative time leaves that step out.
class HudTestScript final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<HudTestScript>& type);

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<WeaponProgressBar> WeaponProgress;

    Engine::Ref<GameProgressBar> levelProgressBar;
    Engine::Ref<VipWeaponProgressView> vipProgress;
    Engine::Ref<SplashProgressBar> splashProgressBar;
    std::string selectedWeapon;
    float passedShare = 0.5F;
    float widenAfter = -1.0F;
    float bossAfter = -1.0F;

private:
    void Created() override;
    void Start() override { Run(); }
    Engine::Routine Run();
};

}  // namespace Kestrova::Vortane::Game
