/*
 * Drops unusable entries from the crystal list, then answers lookups over the rest in both
 * directions, level to crystal and crystal to level. Lookups by level share one linear search in
 * which the first match wins. The queries about the current level take its id from the level
 * provider and go through that same search.
 */
#include "game/levels/crystal_pickable_provider.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/meta/currencies.h"

namespace Kestrova::Vortane::Game {
namespace {

// The result points into the vector itself, so it holds only until the list changes.
const CrystalPickableConfig* FindLevel(const std::vector<CrystalPickableConfig>& configs, std::string_view levelId) {
    const auto found = std::ranges::find(configs, levelId, &CrystalPickableConfig::LevelId);
    return found != configs.end() ? &*found : nullptr;
}

}  // namespace

void VortaneConfig::DescribeConfig(Services::ConfigurableBuilder<VortaneConfig>& type) {
    type.JsonProperty("CrystalPickableConfigs", &VortaneConfig::CrystalPickableConfigs,
                      {.Key = std::string(CrystalPickablesKey)});
}

void VortaneConfig::PostProcess() {
    std::vector<CrystalPickableConfig> kept;
    for (std::size_t i = 0; i < CrystalPickableConfigs.size(); ++i) {
        CrystalPickableConfig& entry = CrystalPickableConfigs[i];
        if (entry.LevelId.empty()) {
            Engine::Log::Error("{0}: [{1}].LevelId: An entry needs the id of its level; it is left out.",
                               CrystalPickablesKey, i);
        } else if (!IsCrystalId(entry.CrystalId)) {
            Engine::Log::Error("{0}: [{1}].CrystalId: \"{2}\" is no crystal currency; the entry is left out.",
                               CrystalPickablesKey, i, entry.CrystalId);
        } else {
            // Only a kept entry is moved from, and the order stays, which decides between
            // duplicates.
            kept.push_back(std::move(entry));
        }
    }
    CrystalPickableConfigs = std::move(kept);
}

const std::string& CrystalPickableProvider::GetCrystalIdFor(std::string_view levelId) const {
    const CrystalPickableConfig* entry = FindLevel(config->CrystalPickableConfigs, levelId);
    if (entry == nullptr) {
        throw Engine::Error("The level \"" + std::string(levelId) + "\" gives no crystal in " +
                            std::string(VortaneConfig::CrystalPickablesKey) + "; ask HasCrystalOn first.");
    }
    return entry->CrystalId;
}

bool CrystalPickableProvider::HasCrystalOn(std::string_view levelId) const {
    return FindLevel(config->CrystalPickableConfigs, levelId) != nullptr;
}

std::string_view CrystalPickableProvider::CurrentLevelId() const {
    const Level& level = levelProvider->GetCurrentLevel();
    // The view refers to the config's own string; nothing is copied.
    return level.Config ? std::string_view(level.Config->LevelId) : std::string_view();
}

bool CrystalPickableProvider::HasCrystalOnCurrentLevel() const {
    const std::string_view id = CurrentLevelId();
    return !id.empty() && HasCrystalOn(id);
}

const std::string& CrystalPickableProvider::GetCurrentCrystalId() const {
    // Throws when the level has no config or no entry, so HasCrystalOnCurrentLevel has to be asked
    // first.
    return GetCrystalIdFor(CurrentLevelId());
}

bool CrystalPickableProvider::TryGetLevelFor(std::string_view crystalId, int& level) const {
    const auto& configs = config->CrystalPickableConfigs;
    const auto entry = std::ranges::find(configs, crystalId, &CrystalPickableConfig::CrystalId);
    if (entry == configs.end() || entry->LevelId.empty()) {
        // False always comes with -1; a true result may still carry 0.
        level = -1;
        return false;
    }
    std::vector<std::string> order = levelConfigs->LevelsOrder.TutorialLevelsOrder;
    order.insert(order.end(), levelConfigs->LevelsOrder.MainLevelsOrder.begin(),
                 levelConfigs->LevelsOrder.MainLevelsOrder.end());
    const auto found = std::ranges::find(order, entry->LevelId);
    // Counts from 1 through the tutorial levels and then the main ones: after 3 tutorial levels,
    // the second main level is 5. A level in neither order gives 0, and one in both takes its
    // tutorial place.
    level = found != order.end() ? static_cast<int>(found - order.begin()) + 1 : 0;
    return true;
}

}  // namespace Kestrova::Vortane::Game
