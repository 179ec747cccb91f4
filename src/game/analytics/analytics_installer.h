#pragma once

#include <string>

#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Game {

/// The module "Game.Vortane.Analytics": the Adjust platform, the saved event store and the routers that turn the
/// game's signals into events. A module of its own, after the game's, so that a world of the game's services alone
/// needs none of the analytics.
class GameAnalyticsInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Game.Vortane.Analytics"; }

protected:
    void InstallBindings() override;
};

}  // namespace Kestrova::Vortane::Game
