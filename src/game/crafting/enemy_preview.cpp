/*
 * Picks the preview enemy by where the current level's configuration stands in the list, and
 * rejects settings that lack either enemy id.
 */
#include "game/crafting/enemy_preview.h"

#include <algorithm>

#include "engine/core/data.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"

namespace Kestrova::Vortane::Game {

void CraftingEnemySettings::CheckRead(const Engine::DataNode& node) const {
    if (worldOneEnemy.empty()) {
        node["worldOneEnemy"].Fail("The preview needs an enemy id for the first levels.");
    }
    if (worldTwoEnemy.empty()) {
        node["worldTwoEnemy"].Fail("The preview needs an enemy id for the later levels.");
    }
}

const std::string& EnemyPreviewProvider::GetEnemyForCurrentLevel() const {
    const Level& level = levelProvider->GetCurrentLevel();
    const auto& configs = levelBasedConfigs->LevelConfigs;
    // A level with no listed configuration keeps -1, which counts as position 0 below. With
    // worldTwoLevel at 11, index 9 is position 10 and gives worldOneEnemy, while index 10 gives
    // worldTwoEnemy.
    int index = -1;
    if (level.Config) {
        const auto found = std::ranges::find(configs, level.Config->LevelId, &LevelConfig::LevelId);
        index = found != configs.end() ? static_cast<int>(found - configs.begin()) : -1;
    }
    return index + 1 < settings->worldTwoLevel ? settings->worldOneEnemy : settings->worldTwoEnemy;
}

}  // namespace Kestrova::Vortane::Game
