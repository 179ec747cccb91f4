#pragma once

#include <string>

#include "sdk/ads/ad_watch_result.h"

namespace Kestrova::Vortane::Game {

// The signals of the advertising facade, fired on the application's signal bus for the analytics routers. The game
// module declares them in this order.

/// A rewarded ad has left the screen.
struct RewardedAdWatched {
    std::string placement;
    Sdk::AdWatchResult result = Sdk::AdWatchResult::Closed;
};

/// For listeners of rewarded offers; the facade itself never fires it.
struct RewardedAdRequested {
    std::string placement;
    bool isAdAvailable = false;
};

/// A rewarded ad was handed to the mediation.
struct RewardedAdStarted {
    std::string placement;
};

/// An interstitial has left the screen.
struct InterstitialAdWatched {
    std::string placement;
    Sdk::AdWatchResult result = Sdk::AdWatchResult::Closed;
};

/// An interstitial was handed to the mediation.
struct InterstitialAdStarted {
    std::string placement;
};

/// For listeners of interstitial offers; the facade itself never fires it.
struct InterstitialAdRequested {
    std::string placement;
    bool isAdAvailable = false;
};

/// The banner was asked for; `isAdAvailable` is false while ads are switched off for good.
struct BannerRequested {
    std::string placement;
    bool isAdAvailable = false;
};

struct BannerStarted {
    std::string placement;
};

struct BannerWatched {
    std::string placement;
};

}  // namespace Kestrova::Vortane::Game
