#pragma once

#include <memory>
#include <string>

#include "framework/core/module_installer.h"

namespace Engine {
class Container;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// The module "Game.Vortane", the game's own, installed last. Its start-up step registers the game's currencies
/// before the saved wallet and the wallet defaults name them.
class VortaneInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    VortaneInstaller() = default;
    /// The game without its analytics, for worlds that hold the player and its weapons without the level framework
    /// that the analytics routers follow.
    struct WithoutAnalytics {};
    explicit VortaneInstaller(WithoutAnalytics /*tag*/) : withAnalytics(false) {}

    std::string GetName() const override { return "Game.Vortane"; }
    Framework::Priority GetPriority() const override { return Framework::Priority::Low; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;

private:
    /// The shop's services, settings, signals and chains.
    static void InstallShop(Engine::Container& container);
    /// The start of the game scene and the small chains of the settings window and the weapons preview.
    static void BindChains(Engine::Container& container);
    /// The router of the publisher's level events.
    static void InstallTovikBindings(Engine::Container& container);

    bool withAnalytics = true;
};

}  // namespace Kestrova::Vortane::Game
