#pragma once

#include <memory>

#include "game/common/level.h"

namespace Kestrova::Vortane::Game::Testing {

/// Always on the level of `number`, which has no configuration.
class TestLevels final : public ILevelProvider {
public:
    int GetCurrentLevelNumber() const override { return number; }
    const Level& GetCurrentLevel() const override { return level; }
    Level& GetCurrentLevel() override { return level; }
    void MoveToNext() override { ++number; }
    void MoveTo(int levelNumber) override { number = levelNumber; }
    std::unique_ptr<Level> GetLevelByNumber(int /*levelNumber*/) override { return std::make_unique<Level>(); }

    int number = 1;
    Level level;
};

}  // namespace Kestrova::Vortane::Game::Testing
