#include "game/common/level.h"

#include "engine/core/errors.h"
#include "engine/platform/application.h"

namespace Kestrova::Vortane::Game {

const OrderedLevel& StraightLevelsOrder::GetLevelOrder(int levelNumber) const {
    if (const auto found = cache.find(levelNumber); found != cache.end()) {
        return found->second;
    }
    const auto tutorials = static_cast<int>(TutorialLevelsOrder.size());
    const auto mains = static_cast<int>(MainLevelsOrder.size());
    OrderedLevel level;
    const int i = levelNumber - tutorials - 1;
    if (levelNumber - 1 < tutorials) {
        level = {TutorialLevelsOrder[static_cast<std::size_t>(levelNumber - 1)], OrderedLevelType::Tutorial, 1};
    } else if (mains == 0) {
        throw Engine::Error("levels_order: MainLevelsOrder is empty, so level " + std::to_string(levelNumber) +
                            " has nothing to play; list at least one main level.");
    } else if (i < mains) {
        level = {MainLevelsOrder[static_cast<std::size_t>(i)], OrderedLevelType::Main, 1};
    } else if (!CyclingEnabled) {
        level = {MainLevelsOrder.back(), OrderedLevelType::Main, 1};
    } else if (!RandomEnabled) {
        const int start = std::clamp(CyclingStartNumber, 1, mains);
        const int k = i - mains;
        const int length = mains - start + 1;
        level = {MainLevelsOrder[static_cast<std::size_t>(start - 1 + k % length)], OrderedLevelType::Looped,
                 k / length + 1};
    } else {
        const int first = std::clamp(RandomStartNumber, 1, mains) - 1;
        const int picked = Engine::Application::Current().GetRandom().Range(first, mains);
        level = {MainLevelsOrder[static_cast<std::size_t>(picked)], OrderedLevelType::Randomized, 1};
    }
    return cache.emplace(levelNumber, std::move(level)).first->second;
}

void LevelBasedConfigs::DescribeConfig(Services::ConfigurableBuilder<LevelBasedConfigs>& type) {
    type.JsonProperty("LevelsOrder", &LevelBasedConfigs::LevelsOrder, {.Key = "levels_order"})
        .JsonProperty("LevelConfigs", &LevelBasedConfigs::LevelConfigs, {.Key = "level_", .IsMultiConfig = true});
}

}  // namespace Kestrova::Vortane::Game
