#include "game/levels/level_provider.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace Kestrova::Vortane::Game {

std::shared_ptr<LevelSave> LevelProvider::Serialize() {
    auto save = std::make_shared<LevelSave>();
    save->Level = currentLevelNumber;
    return save;
}

void LevelProvider::Deserialize(const LevelSave& save, Engine::UtcTime /*lastSaveTime*/) {
    currentLevelNumber = std::max(save.Level, 1);
    currentLevel = BuildLevel(currentLevelNumber);
}

Level LevelProvider::BuildLevel(int levelNumber) const {
    Level level;
    level.LevelNumber = levelNumber;
    try {
        const OrderedLevel& order = configs->LevelsOrder.GetLevelOrder(levelNumber);
        const auto found = std::ranges::find(configs->LevelConfigs, order.LevelId, &LevelConfig::LevelId);
        if (found == configs->LevelConfigs.end()) {
            Engine::Log::Error("Cannot find config for {0}", order.LevelId);
        } else {
            level.Config = *found;
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
    return level;
}

}  // namespace Kestrova::Vortane::Game
