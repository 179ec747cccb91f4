#pragma once

#include "engine/async/ref.h"

namespace Kestrova::Vortane::Game {

class Level;

// The steps of a level's life, fired on the application's signal bus. The level framework module declares them and
// binds their command chains.

struct SwitchingToHome {};
struct SwitchingToGame {};
struct SkippingHome {};

struct PrepareLevel {
    Engine::Ref<Level> level;
};

struct LevelReadyToStart {
    Engine::Ref<Level> level;
};

struct LevelStarted {};
struct LevelCompleting {};
struct LevelCompleted {};
struct LevelFailing {};
struct LevelFailed {};
struct LevelEnded {};
struct LevelRestarting {};
struct OnRewardedAdSkipLevelWatched {};
struct GameWindowCreated {};

}  // namespace Kestrova::Vortane::Game
