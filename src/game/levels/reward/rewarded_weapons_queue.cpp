/*
 * Picks the next reward weapon by checking a fixed list against the saved record of given ones;
 * picking records nothing, so the first unrecorded weapon is offered again until RegisterWeaponUse
 * names it.
 */
#include "game/levels/reward/rewarded_weapons_queue.h"

#include <algorithm>
#include <iterator>

#include "engine/platform/application.h"

namespace Kestrova::Vortane::Game {

std::string RewardedWeaponsQueue::GetNextWeaponId() {
    const auto received = [this](const std::string& weaponId) {
        return std::ranges::any_of(receivedWeapons,
                                   [&weaponId](const ReceivedWeaponInfo& info) { return info.Id == weaponId; });
    };
    for (const std::string& weaponId : rewardedWeapons) {
        // List order decides, not the order of the record: with PW_Bubble and PW_Porcupine
        // recorded, PW_Shark is returned.
        if (!received(weaponId)) {
            return weaponId;
        }
    }
    const int count = static_cast<int>(rewardedWeapons.size());
    return rewardedWeapons[static_cast<std::size_t>(Engine::Application::Current().GetRandom().Range(0, count))];
}

void RewardedWeaponsQueue::RegisterWeaponUse(const std::string& usedWeaponId) {
    auto entry = std::ranges::find(receivedWeapons, usedWeaponId, &ReceivedWeaponInfo::Id);
    if (entry == receivedWeapons.end()) {
        // Starts at zero because the increment below also counts this first use, leaving 1.
        receivedWeapons.push_back(ReceivedWeaponInfo{.Id = usedWeaponId, .EntriesAmount = 0});
        // push_back may move the elements, so the iterator is taken anew.
        entry = std::prev(receivedWeapons.end());
    }
    ++entry->EntriesAmount;
    ScheduleSave();
}

std::shared_ptr<RewardedWeaponsSaveData> RewardedWeaponsQueue::Serialize() {
    auto save = std::make_shared<RewardedWeaponsSaveData>();
    save->ReceivedWeapons = receivedWeapons;
    return save;
}

void RewardedWeaponsQueue::Deserialize(const RewardedWeaponsSaveData& save, Engine::UtcTime /*lastSaveTime*/) {
    // Replaces the whole record, dropping uses registered before the load.
    receivedWeapons = save.ReceivedWeapons;
}

}  // namespace Kestrova::Vortane::Game
