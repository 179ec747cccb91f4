/*
 * Checks the level configs against the area templates in the content folder and returns the
 * findings as one coloured text. The area ids are collected first, then each config is compared
 * with all of them, and last the areas that no config asked for are listed. The list of ids and
 * the list of used flags share their indices.
 */
#include "game/levels/flow/levels_validator.h"

#include <exception>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "game/levels/flow/level_parents.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The area ids of the templates with a PrefabArea at their root, in path order. A file that does not load is
/// logged and passed over, so that the report still comes.
std::vector<std::string> LoadAreaIds() {
    std::vector<std::string> ids;
    Engine::Content& content = Engine::Content::Current();
    for (const std::string& path : content.ListFiles("Levels/Generated", ".json")) {
        try {
            const Engine::Template<> loaded = Engine::Resources::LoadTemplate(path);
            // A template without a PrefabArea at its root is passed over without a message, and
            // its id cannot match any config.
            if (const PrefabArea* area = loaded ? loaded.GetRoot().GetComponent<PrefabArea>() : nullptr) {
                ids.push_back(area->GetAreaId());
            }
        } catch (const std::exception& failure) {
            Engine::Log::Error("The area template {0} could not be read: {1}", path, failure.what());
        }
    }
    return ids;
}

}  // namespace

std::string PrefabLevelsValidator::Validate(const std::vector<LevelConfig>& configs) {
    const std::vector<std::string> areas = LoadAreaIds();
    std::string report = "<color=yellow>Level configs to areas prefabs matching verification:</color>\n";
    report += Engine::Format("Amount of area prefabs loaded: {0};\n", areas.size());
    report += Engine::Format("Amount of levels loaded: {0}\n", configs.size());
    // With areas A, B, B and configs asking for B and C, the report holds a multiple match for B,
    // a missing area for C and a warning for A.
    std::vector<bool> used(areas.size(), false);
    for (const LevelConfig& config : configs) {
        bool matched = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (areas[i] != config.AreaId) {
                continue;
            }
            // Each match after the first adds a line, so three templates of one id give two errors
            // for a config.
            if (matched) {
                report += " <color=red>Error</color> Level config with id: <color=red>" + config.LevelId +
                          "</color> has multiple areas id matching!\n";
            }
            matched = true;
            // Duplicates are marked as well, so that they are reported as errors above and not
            // again as unused.
            used[i] = true;
        }
        if (!matched) {
            report += " <color=red>Error</color> Level config with id: <color=red>" + config.LevelId +
                      "</color> hasn't matching areas prefab with id <color=red>" + config.AreaId + "</color>!\n";
        }
    }
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!used[i]) {
            report += " <color=yellow>Warning</color> Area prefab with id <color=yellow>" + areas[i] +
                      "</color> wasn't used in current levels list.\n";
        }
    }
    return report;
}

}  // namespace Kestrova::Vortane::Game
