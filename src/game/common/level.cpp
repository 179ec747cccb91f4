/*
 * Describes how a level's configuration is read, sorts its specifications and checks its values.
 * Reading a LevelConfig fills the record through the description first and runs CheckLevelConfig
 * on it right after, so the check sees the values together and tells a fault on the node of its
 * field. Sorting is a separate step, for which the caller brings the priority list.
 */
#include "game/common/level.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/content.h"
#include "engine/core/errors.h"

namespace Kestrova::Vortane::Game {

void LevelConfig::Describe(Engine::TypeBuilder<LevelConfig>& type) {
    type.Field("LevelId", &LevelConfig::LevelId)
        .Field("AreaId", &LevelConfig::AreaId)
        .Field("WorldThemeId", &LevelConfig::WorldThemeId)
        .Field("Specifications", &LevelConfig::Specifications)
        .Field("PlayerSpecifications", &LevelConfig::PlayerSpecifications)
        .Field("EnemyHealthMultiplier", &LevelConfig::EnemyHealthMultiplier)
        .Field("IsTutorial", &LevelConfig::IsTutorial);
}

void LevelConfig::SetSpecificationsAccordingToPriorities(const std::vector<LevelSpecifications>& basePriorityList) {
    const auto place = [&basePriorityList](LevelSpecifications specification) {
        // A specification missing from the list gets -1, below every real place, which is what
        // puts it in front.
        const auto found = std::ranges::find(basePriorityList, specification);
        return found == basePriorityList.end() ? -1 : static_cast<int>(found - basePriorityList.begin());
    };
    // Stable: equal places keep their order.
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(Specifications.size());
    for (std::size_t i = 0; i < Specifications.size(); ++i) {
        keys.emplace_back(place(Specifications[i]), i);
    }
    // Pairs compare by place, then by old index, so equal places cannot swap. With the list Chest,
    // Boss, the specifications Boss, None, Chest get the keys (1,0), (-1,1), (0,2) and come out as
    // None, Chest, Boss.
    std::ranges::sort(keys);
    std::vector<LevelSpecifications> sorted;
    sorted.reserve(keys.size());
    for (const auto& [order, index] : keys) {
        sorted.push_back(Specifications[index]);
    }
    Specifications = std::move(sorted);
}

namespace Detail {

void CheckLevelConfig(const LevelConfig& config, const Engine::DataNode& node) {
    if (config.LevelId.empty()) {
        node["LevelId"].Fail("A level needs an id, by which the order names it.");
    }
    // Also refuses NaN.
    if (!(config.EnemyHealthMultiplier > 0.0F) || !std::isfinite(config.EnemyHealthMultiplier)) {
        node["EnemyHealthMultiplier"].Fail("{0} would leave the enemies of {1} without health: it must be above 0.",
                                           config.EnemyHealthMultiplier, config.LevelId);
    }
    // Only -1 means no override; UseCustomMaxHealth would take 0 or another negative as a real
    // value.
    const int maxHealth = config.PlayerSpecifications.MaxHealth;
    if (maxHealth != -1 && maxHealth < 1) {
        node["PlayerSpecifications"]["MaxHealth"].Fail(
            "{0} is no health for the player on {1}: give -1 to keep the base health, or a number above 0.", maxHealth,
            config.LevelId);
    }
    // The area id becomes a scene key or a path, and remote configuration can send any text.
    if (!config.AreaId.empty()) {
        // CheckPath is given neither field nor level, so its error is caught and told again on the
        // AreaId node with the level's id.
        try {
            Engine::Content::CheckPath(config.AreaId);
        } catch (const Engine::Error& refused) {
            node["AreaId"].Fail("{0} The area of {1} must lie inside the content folder.", refused.what(),
                                config.LevelId);
        }
    }
}

}  // namespace Detail

}  // namespace Kestrova::Vortane::Game
