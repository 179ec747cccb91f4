/*
 * Plays a fixed timetable over the level's interface. Creation has the weapon bar's values worked
 * out; one coroutine then sets up three bars, waits half a second, fires two signals and goes
 * through the optional timed steps. Bars are reached through references that may be empty, and an
 * empty one just skips its part.
 */
#include "game/ui/hud/hud_test_scene.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/async/waits.h"
#include "game/common/game_signals.h"

namespace Kestrova::Vortane::Game {

void HudTestScript::Describe(Engine::TypeBuilder<HudTestScript>& type) {
    type.Inject(&HudTestScript::SignalBus)
        .Inject(&HudTestScript::WeaponProgress)
        .Field("levelProgressBar", &HudTestScript::levelProgressBar)
        .Field("vipProgress", &HudTestScript::vipProgress)
        .Field("splashProgressBar", &HudTestScript::splashProgressBar)
        .Field("selectedWeapon", &HudTestScript::selectedWeapon)
        .Field("passedShare", &HudTestScript::passedShare)
        .Field("widenAfter", &HudTestScript::widenAfter)
        .Field("bossAfter", &HudTestScript::bossAfter);
}

void HudTestScript::Created() {
    // Before the weapon bar's view starts, as the level's start would.
    WeaponProgress->SetProgress();
}

Engine::Routine HudTestScript::Run() {
    if (GameProgressBar* bar = levelProgressBar.Get()) {
        bar->ActivateGameProgressBar();
    }
    if (VipWeaponProgressView* vip = vipProgress.Get()) {
        // Init sets the aim that FillCurrentProgress moves to, so it has to come first.
        vip->Init();
        vip->FillCurrentProgress();
    }
    if (SplashProgressBar* splash = splashProgressBar.Get()) {
        splash->UpdateProgressTo(0.65F, 1.5F);
    }
    // GameProgressBar subscribes to LevelProgressChanged in its own Start; the pause leaves time
    // for that before the signal goes out.
    co_await Engine::Seconds(0.5);
    SignalBus->Fire(WeaponSelected(selectedWeapon));
    SignalBus->Fire(LevelProgressChanged{passedShare});

    std::vector<std::pair<float, int>> steps{{widenAfter, 0}, {bossAfter, 1}};
    // Pairs sort by time, then by step number, so at equal times the widening comes before the
    // boss.
    std::ranges::sort(steps);
    float now = 0.5F;
    for (const auto& [at, step] : steps) {
        if (at < 0.0F) {
            continue;
        }
        // Times count from the start, so only the remainder is waited: steps at 2 and 3 wait 1.5
        // and 1 seconds, and one at 0.2 runs at once.
        co_await Engine::Seconds(std::max(0.0F, at - now));
        now = std::max(now, at);
        if (step == 0) {
            if (GameProgressBar* bar = levelProgressBar.Get()) {
                bar->Do();
            }
        } else {
            SignalBus->Fire(BossTimeStarting{});
        }
    }
}

}  // namespace Kestrova::Vortane::Game
