#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/type_builder.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Game {

/// Which weapon the weapon reward offers next, and the record that it was given.
class IRewardedQueueProvider {
public:
    virtual ~IRewardedQueueProvider() = default;
    virtual std::string GetNextWeaponId() = 0;
    virtual void RegisterWeaponUse(const std::string& usedWeaponId) = 0;
};

/// How often one weapon has been given.
struct ReceivedWeaponInfo final {
    static void Describe(Engine::TypeBuilder<ReceivedWeaponInfo>& type) {
        type.Field("Id", &ReceivedWeaponInfo::Id).Field("EntriesAmount", &ReceivedWeaponInfo::EntriesAmount);
    }

    std::string Id;
    int EntriesAmount = 0;
};

/// The section "RewardedWeapons".
struct RewardedWeaponsSaveData final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "RewardedWeapons";
    static void Describe(Engine::TypeBuilder<RewardedWeaponsSaveData>& type) {
        type.Field("ReceivedWeapons", &RewardedWeaponsSaveData::ReceivedWeapons);
    }

    std::vector<ReceivedWeaponInfo> ReceivedWeapons;
};

/// Offers each rewarded weapon once, in its fixed order, and a random one of them once all have been given. A
/// weapon counts as given only once it is registered.
class RewardedWeaponsQueue final : public Services::SaveableComponent<RewardedWeaponsSaveData>,
                                   public IRewardedQueueProvider {
public:
    static void Describe(Engine::TypeBuilder<RewardedWeaponsQueue>& type) {
        type.Base<Services::SaveableComponent<RewardedWeaponsSaveData>>();
    }

    std::string GetNextWeaponId() override;
    /// Any id counts, also one the queue never offers.
    void RegisterWeaponUse(const std::string& usedWeaponId) override;

    const std::vector<ReceivedWeaponInfo>& GetReceivedWeapons() const { return receivedWeapons; }

    std::shared_ptr<RewardedWeaponsSaveData> Serialize() override;
    void Deserialize(const RewardedWeaponsSaveData& save, Engine::UtcTime lastSaveTime) override;

protected:
    std::shared_ptr<RewardedWeaponsSaveData> PrepareInitialSave() override {
        return std::make_shared<RewardedWeaponsSaveData>();
    }

private:
    const std::vector<std::string> rewardedWeapons{"PW_Bubble", "PW_Shark", "PW_Porcupine"};
    std::vector<ReceivedWeaponInfo> receivedWeapons;
};

}  // namespace Kestrova::Vortane::Game
