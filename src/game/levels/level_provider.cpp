/*
 * Turns a level number into a playable level and keeps the current one. LevelProvider holds the
 * number and asks PrefabLevelBuilder for the level; the builder looks up the order for the number,
 * then the config for the order's level id. Only the number is saved, so loading a save builds the
 * level anew.
 */
#include "game/levels/level_provider.h"

#include <string>
#include <utility>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "game/levels/flow/level_parents.h"

namespace Kestrova::Vortane::Game {

std::unique_ptr<Level> PrefabLevelBuilder::BuildLevel(int levelNumber) {
    const OrderedLevel& order = configs->LevelsOrder.GetLevelOrder(levelNumber);
    // This is a reference into the shared configs, so the order written next stays there after the
    // call, until another build of the same level id replaces it.
    LevelConfig& config = levelConfigProvider->GetConfigFor(order.LevelId);
    config.Order = order;
    return std::make_unique<Level>(levelNumber, config);
}

Engine::Template<PrefabArea> PrefabLevelBuilder::GetArea(std::string_view areaId) {
    if (const auto cached = areas.find(areaId); cached != areas.end()) {
        return cached->second;
    }
    // Ids come from remote configuration: one that climbs out of the folder is refused, not looked for.
    Engine::Content::CheckPath(areaId);
    Engine::Template<PrefabArea> area =
        Engine::Resources::LoadTemplate<PrefabArea>(std::string(areasFolder) + std::string(areaId));
    if (!area) {
        throw Engine::Error("Area with id " + std::string(areaId) + " wasn't found");
    }
    // Only a template that was found is kept, so an id that failed is looked up again next time.
    areas.emplace(std::string(areaId), area);
    return area;
}

LevelConfig& LevelConfigProvider::GetConfigFor(std::string_view levelId) {
    // The first match wins if two configs share an id.
    for (LevelConfig& config : configs->LevelConfigs) {
        if (config.LevelId == levelId) {
            return config;
        }
    }
    throw Engine::Error("Cannot find config for " + std::string(levelId));
}

// The pointers lead into LevelConfigs itself, in its order, and hold only while that vector is not
// changed.
std::vector<const LevelConfig*> LevelConfigProvider::GetSpecificConfigs(
    const std::function<bool(const LevelConfig&)>& condition) const {
    std::vector<const LevelConfig*> chosen;
    for (const LevelConfig& config : configs->LevelConfigs) {
        if (condition(config)) {
            chosen.push_back(&config);
        }
    }
    return chosen;
}

const Level& LevelProvider::GetCurrentLevel() const {
    if (currentLevel == nullptr) {
        throw Engine::Error(Engine::Format(
            "No level could be built for number {0}, so none is current: the log of the start-up tells why.",
            currentLevelNumber));
    }
    return *currentLevel;
}

Level& LevelProvider::GetCurrentLevel() {
    return const_cast<Level&>(std::as_const(*this).GetCurrentLevel());
}

void LevelProvider::MoveTo(int levelNumber) {
    // Building comes first: if it throws, the old level and its number both stay and no save is
    // asked for.
    currentLevel = levelBuilder->BuildLevel(levelNumber);
    currentLevelNumber = levelNumber;
    ScheduleSave();
}

std::shared_ptr<LevelSave> LevelProvider::Serialize() {
    auto save = std::make_shared<LevelSave>();
    save->Level = currentLevelNumber;
    return save;
}

void LevelProvider::Deserialize(const LevelSave& save, Engine::UtcTime /*lastSaveTime*/) {
    // The number is set before the build, so after a failure GetCurrentLevel can name it in its
    // error while no stale level remains.
    currentLevelNumber = save.Level;
    currentLevel.reset();
    currentLevel = levelBuilder->BuildLevel(save.Level);
}

}  // namespace Kestrova::Vortane::Game
