#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "framework/flow/asset_loading.h"

namespace Kestrova::Vortane::Game {

class HandsState;
class PlayerCharacterView;
class WeaponSwapTransition;

/// Where a weapon goes in the usage stack; compared as numbers, so a weapon replaces the lowest entry of its own
/// kind or a higher one.
enum class WeaponStackingType : std::uint16_t {
    None = 1,
    Base = 4,
    Main = 16,
    Additive = 256,
};

}  // namespace Kestrova::Vortane::Game

/// The stacking types reach 256, past the names that an enumeration has by default.
template <>
struct Engine::EnumRange<Kestrova::Vortane::Game::WeaponStackingType> {
    static constexpr int min = 0;
    static constexpr int max = 256;
};

namespace Kestrova::Vortane::Game {

/// The root of a weapon's template: its id, its hand state and the swap that leads into it. The weapon's behaviour
/// sits under it and is driven by the hand state.
class PlayerWeapon final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerWeapon>& type);

    /// Gives the hand state its player and the swap the player's hands.
    void InitWith(PlayerCharacterView& characterView);

    const std::string& GetId() const { return id; }
    WeaponSwapTransition& GetStateTransition() const;
    HandsState& GetState() const;
    WeaponStackingType GetStackingType() const { return stackingType; }
    bool IsCompletable() const { return isCompletable; }

    /// The weapon id, which is also the catalogue key of the template.
    std::string id;
    Engine::Ref<WeaponSwapTransition> stateTransition;
    Engine::Ref<HandsState> state;
    WeaponStackingType stackingType = WeaponStackingType::None;
    /// The weapon hands back to the one below it once its state completes.
    bool isCompletable = false;
};

/// Loads weapon templates by id and keeps them until every one is released between levels.
class IPlayerWeaponsLoader {
public:
    virtual ~IPlayerWeaponsLoader() = default;

    /// A template already loaded whose own id matches, or a new load of the catalogue key; an empty template when
    /// the key cannot be loaded.
    virtual Engine::Task<Engine::Template<PlayerWeapon>> LoadWeapon(std::string weaponId) = 0;
    /// Forgets every template and gives back every catalogue handle; weapons already made stay.
    virtual void ReleaseAll() = 0;
};

class PlayerWeaponsLoader final : public IPlayerWeaponsLoader {
public:
    static void Describe(Engine::TypeBuilder<PlayerWeaponsLoader>& type) {
        type.Inject(&PlayerWeaponsLoader::AddressableLoader);
    }

    /// Loads in flight are not shared: a second request before the first has finished loads again, and both are
    /// kept until ReleaseAll.
    Engine::Task<Engine::Template<PlayerWeapon>> LoadWeapon(std::string weaponId) override;
    void ReleaseAll() override;

    std::size_t CountLoaded() const { return weapons.size(); }

    Engine::Injected<Framework::IAddressableLoader> AddressableLoader;

private:
    Framework::HandleQueue heldReferencesWeapons;
    std::vector<Engine::Template<PlayerWeapon>> weapons;
};

/// Turns a weapon id into a live weapon in the player's hands.
class PlayerWeaponFactory final {
public:
    static void Describe(Engine::TypeBuilder<PlayerWeaponFactory>& type) {
        type.Inject(&PlayerWeaponFactory::weaponsLoader);
    }

    /// Fails with an Error that names the id when its template cannot be loaded.
    Engine::Task<Engine::Ref<PlayerWeapon>> Create(std::string weaponId, Engine::Ref<Engine::Transform> parent,
                                                   Engine::Ref<PlayerCharacterView> characterView);
    Engine::Task<Engine::Ref<PlayerWeapon>> PreloadAndCreate(std::string weaponId,
                                                             Engine::Ref<Engine::Transform> parent,
                                                             Engine::Ref<PlayerCharacterView> characterView);
    /// An injected instance under `parent`, keeping its world placement, bound to the player.
    PlayerWeapon& Create(const Engine::Template<PlayerWeapon>& weaponTemplate, Engine::Transform& parent,
                         PlayerCharacterView& characterView);

private:
    Engine::Injected<IPlayerWeaponsLoader> weaponsLoader;
};

}  // namespace Kestrova::Vortane::Game
