#include "game/levels/campaign_rules.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/assets/content.h"
#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Game {
namespace {

constexpr std::string_view objectsFolder = "World/Objects/";
constexpr std::string_view abilitiesFolder = "Pickables/Abilities/";

/// The parsed JSON of a content file, or null when it is missing or is not JSON (its fault is reported by the load of
/// every file).
Engine::Json ReadJson(Engine::Content& content, const std::string& path) {
    try {
        const std::optional<std::string> text = content.LoadText(path);
        return text ? Engine::ParseJson(*text, path + ".json") : Engine::Json();
    } catch (const Engine::Error&) {
        return {};
    }
}

/// The enemy kinds and objects that a scene or template shows, through the templates that it extends: those it
/// shows itself, and those that the objects it shows are made from (a hanging weight holds a weight), which a player
/// has met once they have met the whole.
struct Kinds {
    std::set<std::string> shown;
    std::set<std::string> parts;
};

class KindFinder {
public:
    explicit KindFinder(Engine::Content& content) : content(content) {}

    Kinds InFile(const std::string& path) {
        if (const auto known = byFile.find(path); known != byFile.end()) {
            return known->second;
        }
        byFile[path];  // a template that extends itself ends here
        Kinds kinds;
        Walk(ReadJson(content, path), kinds);
        byFile[path] = kinds;
        return kinds;
    }

private:
    void Walk(const Engine::Json& node, Kinds& kinds) {
        if (node.IsArray()) {
            for (const Engine::Json& item : node.GetItems()) {
                Walk(item, kinds);
            }
            return;
        }
        if (!node.IsObject()) {
            return;
        }
        const Engine::Json* kind = node.Find("type");
        const Engine::Json* enemy = node.Find("enemyType");
        if (kind != nullptr && kind->IsString() && kind->GetString() == "EnemyPlaceholder" && enemy != nullptr &&
            enemy->IsString()) {
            kinds.shown.insert(enemy->GetString());
        }
        if (const Engine::Json* base = node.Find("extends"); base != nullptr && base->IsString()) {
            const std::string& path = base->GetString();
            Kinds inside = InFile(path);
            if (path.starts_with(objectsFolder)) {
                kinds.shown.insert(path);
                kinds.parts.merge(inside.shown);
            } else {
                kinds.shown.merge(inside.shown);
                if (path.starts_with(abilitiesFolder)) {
                    kinds.shown.insert("a collectable ability");
                }
            }
            kinds.parts.merge(inside.parts);
        }
        for (const auto& [name, value] : node.GetMembers()) {
            Walk(value, kinds);
        }
    }

    Engine::Content& content;
    std::map<std::string, Kinds> byFile;
};

/// The levels in the order that a player meets them: the tutorial's, then the main ones.
std::vector<std::string> ReadLevelOrder(Engine::Content& content) {
    std::vector<std::string> levels;
    const Engine::Json order = ReadJson(content, "Configs/levels_order");
    for (const char* list : {"TutorialLevelsOrder", "MainLevelsOrder"}) {
        if (order.IsObject() && order[list].IsArray()) {
            for (const Engine::Json& level : order[list].GetItems()) {
                if (level.IsString()) {
                    levels.push_back(level.GetString());
                }
            }
        }
    }
    return levels;
}

struct LevelArea {
    std::string file;
    std::string area;
};

/// Each level's area, from the configuration texts of the "level_" keys, with the file that gives it.
std::map<std::string, LevelArea> ReadLevelAreas(Engine::Content& content) {
    std::map<std::string, LevelArea> areas;
    for (const std::string& path : content.ListFiles("Configs", ".json")) {
        if (!path.starts_with("Configs/level_")) {
            continue;
        }
        const Engine::Json levels = ReadJson(content, path);
        if (!levels.IsArray()) {
            continue;
        }
        for (const Engine::Json& level : levels.GetItems()) {
            if (level.IsObject() && level["LevelId"].IsString() && level["AreaId"].IsString()) {
                areas.try_emplace(level["LevelId"].GetString(), LevelArea{path + ".json", level["AreaId"].GetString()});
            }
        }
    }
    return areas;
}

}  // namespace

std::vector<std::string> ListCampaignFaults(Engine::Content& content) {
    std::vector<std::string> faults;
    const std::vector<std::string> order = ReadLevelOrder(content);
    const std::map<std::string, LevelArea> areas = ReadLevelAreas(content);
    KindFinder finder(content);
    std::set<std::string> met;
    for (std::size_t index = 0; index < order.size() && index < introducingLevels; ++index) {
        const auto level = areas.find(order[index]);
        if (level == areas.end()) {
            continue;
        }
        Kinds kinds = finder.InFile("Scenes/" + level->second.area);
        std::set<std::string> fresh;
        for (const std::string& kind : kinds.shown) {
            if (!met.contains(kind)) {
                fresh.insert(kind);
            }
        }
        if (index > 0 && fresh.size() > 1) {
            std::string names;
            for (const std::string& kind : fresh) {
                names += (names.empty() ? "" : ", ") + kind;
            }
            faults.push_back(Engine::Format(
                "{0}: {1}: AreaId: {2} brings {3} enemy kinds and objects that no earlier level shows ({4}); each of "
                "the first {5} levels brings at most one.",
                level->second.file, level->first, level->second.area, fresh.size(), names, introducingLevels));
        }
        met.merge(kinds.shown);
        met.merge(kinds.parts);
    }
    return faults;
}

}  // namespace Kestrova::Vortane::Game
