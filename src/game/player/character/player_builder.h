#pragma once

#include <string_view>

#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/level.h"
#include "game/common/template_factories.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_configuration.h"

namespace Kestrova::Vortane::Game {

/// The level player's template, whatever the identifier.
class DefaultPlayerPrefabSettings final : public Engine::Asset, public IFactoryPrefabProvider<PlayerCharacterView> {
public:
    static void Describe(Engine::TypeBuilder<DefaultPlayerPrefabSettings>& type) {
        type.Field("template", &DefaultPlayerPrefabSettings::playerTemplate);
    }

    Engine::Template<PlayerCharacterView> GetPrefab(std::string_view /*identifier*/) const override {
        return playerTemplate;
    }

    Engine::Template<PlayerCharacterView> playerTemplate;
};

/// The crafting scene player's template, whatever the identifier.
class CraftingScenePlayerPrefabSettings final : public Engine::Asset,
                                                public IFactoryPrefabProvider<PlayerCharacterView> {
public:
    static void Describe(Engine::TypeBuilder<CraftingScenePlayerPrefabSettings>& type) {
        type.Field("template", &CraftingScenePlayerPrefabSettings::playerTemplate);
    }

    Engine::Template<PlayerCharacterView> GetPrefab(std::string_view /*identifier*/) const override {
        return playerTemplate;
    }

    Engine::Template<PlayerCharacterView> playerTemplate;
};

class DefaultPlayerFactory final : public BaseFactoryFromSettings<PlayerCharacterView, DefaultPlayerPrefabSettings> {
public:
    static void Describe(Engine::TypeBuilder<DefaultPlayerFactory>& type) {
        type.Inject(&DefaultPlayerFactory::provider);
    }
};

class CraftingScenePlayerFactory final
    : public BaseFactoryFromSettings<PlayerCharacterView, CraftingScenePlayerPrefabSettings> {
public:
    static void Describe(Engine::TypeBuilder<CraftingScenePlayerFactory>& type) {
        type.Inject(&CraftingScenePlayerFactory::provider);
    }
};

/// Creates the player: for a level, for the crafting scene at home, or bare for the tools.
class IPlayerInstanceProvider {
public:
    virtual ~IPlayerInstanceProvider() = default;

    /// A level player without the level's settings or a weapon.
    virtual PlayerCharacterView& CreateNewInstance(Engine::Transform* parent) = 0;
    /// The level's player, with the level's health and the stored crafted weapon, which it takes out of the store.
    virtual PlayerCharacterView& CreateNewInstance(const Level& level, Engine::Transform* parent) = 0;
    /// The home player, without a weapon.
    virtual PlayerCharacterView& CreateInstanceForCraftScene(Engine::Transform* parent) = 0;
};

class PlayerBuilder final : public IPlayerInstanceProvider {
public:
    static void Describe(Engine::TypeBuilder<PlayerBuilder>& type) {
        type.Inject(&PlayerBuilder::defaultFactory)
            .Inject(&PlayerBuilder::craftingSceneFactory)
            .Inject(&PlayerBuilder::configurationProvider)
            .Inject(&PlayerBuilder::craftedWeaponProvider);
    }

    PlayerCharacterView& CreateNewInstance(Engine::Transform* parent) override;
    /// Throws Error, creating nothing, when no crafted weapon is stored: a level starts only after a craft or a
    /// reward.
    PlayerCharacterView& CreateNewInstance(const Level& level, Engine::Transform* parent) override;
    PlayerCharacterView& CreateInstanceForCraftScene(Engine::Transform* parent) override;

private:
    /// Under the parent, keeping its world placement, with the base maximum health.
    PlayerCharacterView& Place(PlayerCharacterView& player, Engine::Transform* parent) const;

    Engine::Injected<DefaultPlayerFactory> defaultFactory;
    Engine::Injected<CraftingScenePlayerFactory> craftingSceneFactory;
    Engine::Injected<PlayerConfigurationProvider> configurationProvider;
    Engine::Injected<ICraftedWeaponProvider> craftedWeaponProvider;
};

}  // namespace Kestrova::Vortane::Game
