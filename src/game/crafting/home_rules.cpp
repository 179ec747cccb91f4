#include "game/crafting/home_rules.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/assets/content.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/weapon_crafting.h"

namespace Kestrova::Vortane::Game {
namespace {

constexpr const char* homeFile = "Scenes/Crafting.json";

template <class T>
std::vector<T*> FindAll(const std::vector<std::unique_ptr<Engine::Object>>& roots) {
    std::vector<T*> found;
    for (const std::unique_ptr<Engine::Object>& root : roots) {
        for (T* each : root->GetComponentsInChildren<T>(true)) {
            found.push_back(each);
        }
    }
    return found;
}

/// Whether some receipt takes only crystals of the set (an empty place counts as owned).
bool CanCraftFrom(const std::set<std::string>& owned, const WeaponCraftingSettings& settings) {
    return std::ranges::any_of(settings.receipts, [&owned](const WeaponCraftingReceipt& receipt) {
        return owned.contains(receipt.firstRequiredId) &&
               (receipt.secondRequiredId.empty() || owned.contains(receipt.secondRequiredId));
    });
}

}  // namespace

std::vector<std::string> ListHomeFaults(Engine::Content& content) {
    std::vector<std::string> faults;
    if (!content.FindFile("Scenes/Crafting", ".json")) {
        return faults;
    }
    const std::vector<std::unique_ptr<Engine::Object>> roots =
        content.BuildScene(content.ReadScene("Crafting"), Engine::World::Current());
    if (roots.empty() || roots.front()->GetComponent<CraftingScene>() == nullptr) {
        faults.push_back(
            Engine::Format("{0}: roots[0]: home starts from a CraftingScene on its first root.", homeFile));
    }
    const std::vector<CraftingDeskController*> desks = FindAll<CraftingDeskController>(roots);
    const std::vector<CraftBench*> benches = FindAll<CraftBench>(roots);
    for (const CraftingPlanet* planet : FindAll<CraftingPlanet>(roots)) {
        if (desks.size() != 1 || planet->craftingDesk.Get() != desks.front()) {
            faults.push_back(Engine::Format("{0}: {1}: craftingDesk: every planet refers to the one desk of home.",
                                            homeFile, planet->GetObject().GetPath()));
        }
    }
    for (const CraftingDeskController* desk : desks) {
        if (benches.size() != 1 || desk->craftBench.Get() != benches.front()) {
            faults.push_back(Engine::Format("{0}: {1}: craftBench: the desk refers to the one bench of home.", homeFile,
                                            desk->GetObject().GetPath()));
        }
    }

    std::set<std::string> owned{""};
    if (const std::optional<std::string> defaults = content.LoadText("Configs/wallet_defaults")) {
        const Engine::Json json = Engine::ParseJson(*defaults, "Configs/wallet_defaults.json");
        if (json["currencies"].IsObject()) {
            for (const auto& [currency, amount] : json["currencies"].GetMembers()) {
                if (amount.IsNumber() && amount.GetNumber() > 0.0) {
                    owned.insert(currency);
                }
            }
        }
    }
    for (const std::shared_ptr<const Engine::Asset>& asset : content.LoadAllAssets(WeaponCraftingSettings::Folder)) {
        if (const auto* settings = dynamic_cast<const WeaponCraftingSettings*>(asset.get())) {
            if (!CanCraftFrom(owned, *settings)) {
                faults.push_back(Engine::Format(
                    "Configs/wallet_defaults.json: currencies: the starting wallet owns no crystal that a receipt of "
                    "{0} crafts from.",
                    settings->GetPath()));
            }
            break;
        }
    }
    return faults;
}

}  // namespace Kestrova::Vortane::Game
