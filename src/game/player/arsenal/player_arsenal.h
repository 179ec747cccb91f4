#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/common/game_signals.h"
#include "game/player/arsenal/player_weapon.h"

namespace Kestrova::Vortane::Game {

class PlayerCharacterView;

/// The weapons that the player has made, and the usage stack whose top is the weapon in the hands. A change of
/// weapon is a swap of the hands; requests that come during one wait in a single slot, where the last one wins.
class PlayerArsenal final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerArsenal>& type);

    /// A new weapon of that id in the hands, not selected.
    Engine::Task<Engine::Ref<PlayerWeapon>> CreateWeapon(std::string weaponId);
    Engine::Task<Engine::Ref<PlayerWeapon>> AddWeapon(std::string weaponId);
    /// Swaps to the first weapon of that id, made first when `addMissing` is set and there is none. During a swap the
    /// request waits, and a request that a later one replaces ends cancelled. A weapon that cannot be made fails its
    /// task and leaves the hands as they were.
    Engine::Task<Engine::Ref<PlayerWeapon>> SelectWeapon(std::string requiredWeaponId, bool addMissing);

    /// A selection runs, its own or one taken from the slot.
    bool IsWithinTransition() const { return currentTransition && !currentTransition->IsCompleted(); }
    /// The weapon in the hands; null before the first selection has completed.
    PlayerWeapon* GetCurrentWeapon() const;
    const std::vector<Engine::Ref<PlayerWeapon>>& GetAvailableWeapons() const { return availableWeapons; }
    const std::vector<Engine::Ref<PlayerWeapon>>& GetUsageStack() const { return weaponUsagesStack; }

    Engine::Injected<Game::PlayerWeaponFactory> PlayerWeaponFactory;
    Engine::Ref<PlayerCharacterView> characterView;
    /// Where made weapons are put.
    Engine::Ref<Engine::Transform> weaponsParent;

protected:
    /// A completed weapon on top of another hands back to the one below it.
    void Update() override;
    /// A request still waiting in the slot can no longer run: its task ends cancelled.
    void Destroyed() override;

private:
    struct Request {
        std::string weaponId;
        bool addMissing = true;
        Engine::CompletionSource<Engine::Ref<PlayerWeapon>> done;
    };

    Engine::FireAndForget Run(Request request);
    Engine::Task<Engine::Ref<PlayerWeapon>> Select(std::string weaponId, bool addMissing);
    PlayerWeapon* FindAvailable(std::string_view weaponId) const;

    std::vector<Engine::Ref<PlayerWeapon>> availableWeapons;
    std::vector<Engine::Ref<PlayerWeapon>> weaponUsagesStack;
    std::optional<Request> weaponSelectionQueue;
    std::optional<Engine::CompletionSource<Engine::Ref<PlayerWeapon>>> currentTransition;
};

/// The player's front door to the arsenal: it makes the level's weapons, answers WeaponSelected and tells hand
/// states whether a weapon can take a tap.
class PlayerWeaponSelector final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerWeaponSelector>& type) {
        type.Inject(&PlayerWeaponSelector::SignalBus)
            .Field("arsenal", &PlayerWeaponSelector::arsenal)
            .Method("SelectWeapon", &PlayerWeaponSelector::SelectWeapon);
    }

    /// Appends to the weapons that Init makes and selects.
    void AddOnInit(const std::vector<std::string>& initialWeapons, const std::vector<std::string>& preloadedWeapons);
    /// Makes every preloaded weapon, in order, then selects the last initial one.
    Engine::Task<> Init();
    /// Makes a new weapon of that id without selecting it, even when one exists.
    Engine::Task<> Add(std::string weaponId);
    Engine::Task<Engine::Ref<PlayerWeapon>> SelectWeapon(std::string weaponId);
    /// False during a swap.
    bool IsWeaponAvailable() const;
    PlayerArsenal& GetArsenal() const;

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Ref<PlayerArsenal> arsenal;
    std::vector<std::string> InitialWeapons;
    std::vector<std::string> PreLoadedWeapons;

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnWeaponSelected(const WeaponSelected& signal);
};

}  // namespace Kestrova::Vortane::Game
