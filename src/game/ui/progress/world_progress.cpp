/*
 * Builds rows of level icons from the level configs and the current level number. WorldProgressbar
 * picks a page of levels in Start, out of all configs or of one world, and AddRow spawns its icons
 * and the bars between them; ProgressLevelIconsController spawns one icon for the current level
 * and one for the next. Both take a config through MainSpecificationOf and IconFor to a template,
 * then fill the made icon with SetValue. Level numbers count from 1, config indexes from 0.
 */
#include "game/ui/progress/world_progress.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Rounds a division of positive numbers up.
int DivideUp(int value, int by) {
    // Adding by - 1 lifts any remainder to the next whole number: 6 by 5 gives 10 / 5 = 2, while 5
    // by 5 gives 9 / 5 = 1. The divisor must not be 0, so WorldProgressbar::Start turns away a
    // page length below 1.
    return (value + by - 1) / by;
}

}  // namespace

LevelSpecifications MainSpecificationOf(const LevelConfig& config, const std::vector<LevelSpecifications>& priorities) {
    if (!config.HasSpecifications()) {
        return LevelSpecifications::None;
    }
    // The sort works on a copy that holds only the specifications, so the provider's config keeps
    // its own order. front() needs at least one entry, hence the return above for a plain level.
    LevelConfig sorted;
    sorted.Specifications = config.Specifications;
    sorted.SetSpecificationsAccordingToPriorities(priorities);
    return sorted.Specifications.front();
}

// A level with specifications shows the glow and an emptied number; a plain one shows its number
// and no glow. Each reference is tested first, so an icon may lack any of these parts.
void WorldProgressImage::SetValue(bool completed, bool increaseSpecificIcons, const LevelConfig& levelConfig,
                                  int levelNumber) {
    const bool specific = levelConfig.HasSpecifications();
    if (Engine::Text* number = levelNumberText.Get()) {
        number->SetText(specific ? std::string() : std::to_string(levelNumber));
    }
    if (Engine::Image* selected = CurrentSpecificationIcon.selected.Get()) {
        selected->GetObject().SetActive(completed);
    }
    if (Engine::Image* shine = glow.Get()) {
        shine->GetObject().SetActive(specific);
    }
    const float scale = specific && increaseSpecificIcons ? specificIconScale : 1.0F;
    GetTransform().SetLocalScale(Engine::Vector3(scale));
}

Engine::Template<WorldProgressImage> PrefabSettingsData::IconFor(LevelSpecifications specification) const {
    // The first match wins, so a later icon for the same specification is not reached. Empty
    // entries are skipped before they are read.
    for (const Engine::Template<WorldProgressImage>& icon : worldIcons) {
        if (icon && icon->CurrentSpecificationIcon.specification == specification) {
            return icon;
        }
    }
    return {};
}

void WorldProgressbar::Describe(Engine::TypeBuilder<WorldProgressbar>& type) {
    type.Inject(&WorldProgressbar::LevelProvider)
        .Inject(&WorldProgressbar::LevelConfigProvider)
        .Inject(&WorldProgressbar::PrefabSettings)
        .Field("useWorldIndexes", &WorldProgressbar::useWorldIndexes)
        .Field("spawnRoot", &WorldProgressbar::spawnRoot)
        .Field("maxProgressListLength", &WorldProgressbar::maxProgressListLength);
}

void WorldProgressbar::Start() {
    // Both checks protect the arithmetic of the builders: the page length is a divisor in
    // DivideUp, and BuildGlobal takes a remainder by the number of configs.
    if (maxProgressListLength < 1 || LevelConfigProvider->GetAllConfigs().empty()) {
        Engine::Log::Error("The world progress bar \"{0}\" has {1}: it shows nothing.", GetObject().GetName(),
                           maxProgressListLength < 1 ? "no icons per page" : "no level configs");
        spawnRoot->GetObject().SetActive(false);
        return;
    }
    if (useWorldIndexes) {
        BuildWorld();
    } else {
        BuildGlobal();
    }
}

void WorldProgressbar::BuildGlobal() {
    const std::vector<LevelConfig>& all = LevelConfigProvider->GetAllConfigs();
    const int length = maxProgressListLength;
    const int levelNumber = LevelProvider->GetCurrentLevelNumber();
    // With 5 icons per page, level 7 is on page (7 + 4) / 5 = 2, which covers indexes 5 to 9,
    // shown as levels 6 to 10.
    const int page = DivideUp(levelNumber, length);
    std::vector<const LevelConfig*> configs;
    const int first = length * (page - 1);
    const int last = length * page - 1;
    // AddRow derives the level number from the index, so the list has to reach up to last. The
    // entries before first stay null and are not read.
    configs.resize(static_cast<std::size_t>(last) + 1, nullptr);
    for (int i = first; i <= last; ++i) {
        // The configs repeat once the level numbers run past them: with 8 configs, index 9 takes
        // config 1 but is still numbered 10.
        configs[static_cast<std::size_t>(i)] = &all[static_cast<std::size_t>(i) % all.size()];
    }
    AddRow(configs, first, last, levelNumber);
}

void WorldProgressbar::BuildWorld() {
    const LevelConfig* current = LevelProvider->GetCurrentLevel().Config;
    if (current == nullptr) {
        Engine::Log::Error("The world progress bar \"{0}\" finds no config of the current level: it shows nothing.",
                           GetObject().GetName());
        spawnRoot->GetObject().SetActive(false);
        return;
    }
    const std::string world = current->WorldThemeId;
    const std::vector<const LevelConfig*> configs = LevelConfigProvider->GetSpecificConfigs(
        [&world](const LevelConfig& config) { return config.WorldThemeId == world; });
    int index = 0;
    // LevelId also counts as a match, for a current config that is a different object from the one
    // in the list. Without a match, index stays 0 and only the first level counts as reached.
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (configs[i] == current || configs[i]->LevelId == current->LevelId) {
            index = static_cast<int>(i);
            break;
        }
    }
    const int length = maxProgressListLength;
    const int count = static_cast<int>(configs.size());
    const int pages = DivideUp(count, length);
    int first = 0;
    int last = count - 1;
    // A single page shows the whole world, however short. With 12 levels and 5 per page, index 7
    // falls on page 2 and gives 5 to 9; index 11 falls on page 3, which holds only 2 levels, so
    // the row becomes 7 to 11.
    if (pages > 1) {
        const int page = DivideUp(index + 1, length);
        first = length * (page - 1);
        last = length * page - 1;
        if (count % length != 0 && page == pages) {
            // The last page is partial: it shows the last whole page's worth, overlapping the page before.
            first = count - length;
            last = count - 1;
        }
    }
    AddRow(configs, first, last, index + 1);
}

void WorldProgressbar::AddRow(const std::vector<const LevelConfig*>& configs, int first, int last, int reached) {
    const Engine::InstantiateOptions under{.parent = &spawnRoot->GetObject()};
    for (int i = first; i <= last; ++i) {
        const LevelConfig& config = *configs[static_cast<std::size_t>(i)];
        const int levelNumber = i + 1;
        const Engine::Template<WorldProgressImage> icon = PrefabSettings->IconFor(MainSpecificationOf(config, {}));
        if (!icon) {
            Engine::Log::Error(
                "Settings/PrefabSettingsData has no icon in \"worldIcons\" for level {0} of \"{1}\": "
                "the row of \"{2}\" is hidden.",
                levelNumber, config.LevelId, GetObject().GetName());
            // Icons made for earlier levels are still under spawnRoot, so switching the root off
            // hides the unfinished row as a whole.
            spawnRoot->GetObject().SetActive(false);
            return;
        }
        WorldProgressImage& image = icon.Instantiate(under);
        image.SetValue(levelNumber <= reached, true, config, levelNumber);
        steps.emplace_back(image);
        if (i == last || !PrefabSettings->shortProgressbar) {
            continue;
        }
        Toolkit::ProgressBar& bar = PrefabSettings->shortProgressbar.Instantiate(under);
        bar.Init(0.0F);
        // With reached at 3, the bars after levels 1 and 2 fill, while the one after level 3 stays
        // at 0.
        if (levelNumber < reached) {
            bar.UpdateProgressTo(1.0F);
        }
    }
}

void ProgressLevelIconsController::Describe(Engine::TypeBuilder<ProgressLevelIconsController>& type) {
    type.Inject(&ProgressLevelIconsController::LevelProvider)
        .Inject(&ProgressLevelIconsController::LevelConfigProvider)
        .Inject(&ProgressLevelIconsController::PrefabSettings)
        .Field("spawnRoot", &ProgressLevelIconsController::spawnRoot)
        .Field("currentLevelIconPosition", &ProgressLevelIconsController::currentLevelIconPosition)
        .Field("nextLevelIconPosition", &ProgressLevelIconsController::nextLevelIconPosition)
        .Field("specificationsPriorities", &ProgressLevelIconsController::specificationsPriorities);
}

void ProgressLevelIconsController::Start() {
    const std::vector<LevelConfig>& configs = LevelConfigProvider->GetAllConfigs();
    if (configs.empty()) {
        Engine::Log::Error("The level icons \"{0}\" find no level configs: they show nothing.", GetObject().GetName());
        return;
    }
    const auto count = static_cast<int>(configs.size());
    const int levelNumber = LevelProvider->GetCurrentLevelNumber();
    const LevelConfig& current = configs[static_cast<std::size_t>((levelNumber - 1) % count)];
    if (WorldProgressImage* icon = SpawnRequiredIcon(current, *currentLevelIconPosition)) {
        icon->SetValue(true, false, current, levelNumber);
    }
    // The current level's number is also the index of the next config, since indexes start at 0.
    // At level 10 of 10 this wraps to index 0, yet the icon is numbered 11.
    const LevelConfig& next =
        configs[static_cast<std::size_t>(levelNumber < count ? levelNumber : levelNumber % count)];
    if (WorldProgressImage* icon = SpawnRequiredIcon(next, *nextLevelIconPosition)) {
        icon->SetValue(false, false, next, levelNumber + 1);
    }
}

WorldProgressImage* ProgressLevelIconsController::SpawnRequiredIcon(const LevelConfig& configuration,
                                                                    Engine::RectTransform& target) {
    const Engine::Template<WorldProgressImage> icon =
        PrefabSettings->IconFor(MainSpecificationOf(configuration, specificationsPriorities));
    if (!icon) {
        Engine::Log::Error("Settings/PrefabSettingsData has no icon in \"worldIcons\" for the level \"{0}\".",
                           configuration.LevelId);
        return nullptr;
    }
    WorldProgressImage& made = icon.Instantiate({.parent = &spawnRoot->GetObject()});
    if (auto* rect = made.GetObject().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(target.GetAnchoredPosition());
        rect->SetAnchorMin(target.GetAnchorMin());
        rect->SetAnchorMax(target.GetAnchorMax());
        rect->SetPivot(target.GetPivot());
        rect->SetSize(target.GetSize());
    }
    return &made;
}

}  // namespace Kestrova::Vortane::Game
