/*
 * Copies the no-ads flag into a new record on each save and back on loading, where the save time
 * is ignored.
 */
#include "game/ads/ad_disabler.h"

namespace Kestrova::Vortane::Game {

std::shared_ptr<AdDisableSaveData> AdDisabler::Serialize() {
    auto record = std::make_shared<AdDisableSaveData>();
    record->ShouldDisable = shouldDisableAds;
    return record;
}

void AdDisabler::Deserialize(const AdDisableSaveData& save, Engine::UtcTime /*lastSaveTime*/) {
    shouldDisableAds = save.ShouldDisable;
}

}  // namespace Kestrova::Vortane::Game
