#pragma once

#include "framework/commands/command.h"

namespace Kestrova::Vortane::Game {

/// Clears every pool of pooled effects, last in the chain of a completed level, so that the next level spawns its
/// effects afresh.
class DespawnParticlesCommand final : public Framework::Command {
public:
    Engine::Task<> Execute() override;
};

}  // namespace Kestrova::Vortane::Game
