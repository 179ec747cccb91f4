#pragma once

namespace Engine {
class Container;
}

namespace Kestrova::Vortane::Game {

/// Binds the advertising facade with its history, capping, no-ads flag and interstitial switch, and declares the ad
/// signals. The mediation below it (the provider contracts, its initializer and its revenue tracker) is bound apart.
void InstallAdvertising(Engine::Container& container);

}  // namespace Kestrova::Vortane::Game
