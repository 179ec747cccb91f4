#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/type_builder.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Game {

/// The section "Ads": whether the player has no ads for good.
struct AdDisableSaveData final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "Ads";
    static void Describe(Engine::TypeBuilder<AdDisableSaveData>& type) {
        type.Field("ShouldDisable", &AdDisableSaveData::ShouldDisable);
    }

    bool ShouldDisable = false;
};

/// The no-ads flag: while set, no interstitial and no banner shows; rewarded ads still do.
class IAdDisabler {
public:
    virtual ~IAdDisabler() = default;
    virtual bool ShouldDisableAds() const = 0;
};

/// Keeps the no-ads flag in the save. Nothing in the game sets it: it holds only when a loaded save says so.
class AdDisabler final : public Services::SaveableComponent<AdDisableSaveData>, public IAdDisabler {
public:
    static void Describe(Engine::TypeBuilder<AdDisabler>& type) { type.Base<SaveableComponent<AdDisableSaveData>>(); }

    bool ShouldDisableAds() const override { return shouldDisableAds; }

    std::shared_ptr<AdDisableSaveData> Serialize() override;
    void Deserialize(const AdDisableSaveData& save, Engine::UtcTime lastSaveTime) override;

private:
    bool shouldDisableAds = false;
};

}  // namespace Kestrova::Vortane::Game
