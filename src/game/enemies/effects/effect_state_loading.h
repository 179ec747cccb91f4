#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/asset.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "framework/flow/asset_loading.h"
#include "game/enemies/effects/template_cache.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class EntityEffectsState;

/// The catalogue keys of a weapon's own death state and of its optional hit state.
struct WeaponStates {
    static void Describe(Engine::TypeBuilder<WeaponStates>& type);

    /// The weapon id, the catalogue key of the weapon's template.
    std::string weapon;
    std::string deathState;
    /// Empty for a weapon without a hit state of its own.
    std::string state;
};

/// Which effect states each weapon brings to every enemy:
/// `{"type": "WeaponStatesSettings", "states": [{"weapon": "PW_Fire", "deathState": "FireDissolveDeath"}]}`.
class WeaponStatesSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<WeaponStatesSettings>& type);

    /// The first entry of that weapon; throws Error when there is none.
    const WeaponStates& GetStatesFor(std::string_view weaponId) const;

    std::vector<WeaponStates> states;
};

/// Loads the effect-state templates of weapons from the catalogue and keeps them until they are released between
/// levels. Each key is loaded once between two releases, however many callers ask for it at the same time.
class IEffectStateLoader {
public:
    virtual ~IEffectStateLoader() = default;

    /// The death state's template, then the hit state's when the weapon has one. Fails for a weapon without an entry
    /// and for a template that cannot be loaded.
    virtual Engine::Task<std::vector<Engine::Template<EntityEffectsState>>> LoadStatesForWeapon(
        std::string weaponId) = 0;
    /// One template by its catalogue key; fails when it cannot be loaded, and keeps failing until the release.
    virtual Engine::Task<Engine::Template<EntityEffectsState>> LoadStatePrefab(std::string stateId) = 0;
    /// Forgets every template and gives back its catalogue handle. States made from them stay as they are.
    virtual void ReleaseAll() = 0;
};

class EffectStateLoader final : public IEffectStateLoader {
public:
    static void Describe(Engine::TypeBuilder<EffectStateLoader>& type) {
        type.Inject(&EffectStateLoader::addressableLoader).Inject(&EffectStateLoader::weaponStatesSettings);
    }

    Engine::Task<std::vector<Engine::Template<EntityEffectsState>>> LoadStatesForWeapon(std::string weaponId) override;
    Engine::Task<Engine::Template<EntityEffectsState>> LoadStatePrefab(std::string stateId) override;
    void ReleaseAll() override;

private:
    Engine::Injected<Framework::IAddressableLoader> addressableLoader;
    Engine::Injected<const WeaponStatesSettings> weaponStatesSettings;
    TemplateCache<EntityEffectsState> states{
        "The effect state \"{0}\" could not be loaded from the catalogue, or its root has no effect state."};
};

/// Makes effect states under an enemy: those of a weapon, named for the mapping tables, and the second states of
/// chaining deaths.
class IEffectStateFactory {
public:
    /// The id given to a weapon's death state.
    static constexpr std::string_view weaponDeathStateId = "WeaponDeathState";
    /// The id given to a weapon's hit state.
    static constexpr std::string_view weaponStateId = "WeaponState";

    virtual ~IEffectStateFactory() = default;

    /// An instance of the template under `parent`, injected; it hides itself as every state does.
    virtual EntityEffectsState& Create(const Engine::Template<EntityEffectsState>& state,
                                       Engine::Transform& parent) = 0;
    /// The weapon's states made under `parent`, named "WeaponDeathState" and "WeaponState" and bound to the enemy,
    /// death state first.
    virtual Engine::Task<std::vector<Engine::Ref<EntityEffectsState>>> CreateStatesFor(
        std::string weaponId, Engine::Ref<EnemyCharacterView> enemy, Engine::Ref<Engine::Transform> parent) = 0;
};

class EffectStateFactory final : public IEffectStateFactory {
public:
    static void Describe(Engine::TypeBuilder<EffectStateFactory>& type) {
        type.Inject(&EffectStateFactory::effectStateLoader);
    }

    EntityEffectsState& Create(const Engine::Template<EntityEffectsState>& state, Engine::Transform& parent) override;
    Engine::Task<std::vector<Engine::Ref<EntityEffectsState>>> CreateStatesFor(
        std::string weaponId, Engine::Ref<EnemyCharacterView> enemy, Engine::Ref<Engine::Transform> parent) override;

private:
    Engine::Injected<IEffectStateLoader> effectStateLoader;
};

}  // namespace Kestrova::Vortane::Game
