/*
 * Binds the analytics platform, the saved event store and the routers, and declares the signal
 * that carries frame statistics. The signal bus is resolved during installation, so it has to be
 * available in the container before this module installs.
 */
#include "game/analytics/analytics_installer.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "game/analytics/adjust_platform.h"
#include "game/analytics/game_events_routers.h"
#include "game/analytics/level_events_routers.h"

namespace Kestrova::Vortane::Game {

void GameAnalyticsInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<AdjustAnalyticsPlatform, Services::IAnalyticsPlatform>();
    container.Bind<AnalyticsEventsSafe, Services::ISaveableOf<SafeEventsContainer>, Services::ISaveable>();
    // The routers subscribe as the container initialises them.
    container.Bind<GameEventsRouter>();
    container.Bind<CraftSceneEventsRouter>();
    container.Bind<BusinessEventsRouter>();
    container.Bind<PerformanceEventsRouter>();
    // FPSCounter fires this signal and PerformanceEventsRouter subscribes to it, so it is declared
    // here, ahead of both uses.
    container.Resolve<Engine::SignalBus>().DeclareSignal<FPSAnalyzed>();
    container.Bind<AdjustGameEventRouter>();
    container.Bind<TovikGameEventsRouter>();
}

}  // namespace Kestrova::Vortane::Game
