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
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "framework/flow/asset_loading.h"
#include "game/enemies/effects/template_cache.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;
class ICraftedWeaponProvider;
class IEffectStateFactory;

/// Loads enemy templates from the catalogue by enemy id and keeps them until they are released between levels. Each
/// id is loaded once between two releases, however many enemies of it are asked for at the same time.
class IEnemyLoader {
public:
    virtual ~IEnemyLoader() = default;

    /// The template of that catalogue key; fails when it cannot be loaded, and keeps failing until the release.
    virtual Engine::Task<Engine::Template<EnemyCharacterView>> Load(std::string enemyId) = 0;
    /// Forgets every template and gives back its catalogue handle. Enemies made from them stay as they are.
    virtual void ReleaseAll() = 0;
};

class EnemyLoader final : public IEnemyLoader {
public:
    static void Describe(Engine::TypeBuilder<EnemyLoader>& type) { type.Inject(&EnemyLoader::addressableLoader); }

    Engine::Task<Engine::Template<EnemyCharacterView>> Load(std::string enemyId) override;
    void ReleaseAll() override;

private:
    Engine::Injected<Framework::IAddressableLoader> addressableLoader;
    TemplateCache<EnemyCharacterView> enemies{
        "The enemy \"{0}\" could not be loaded from the catalogue, or its root has no enemy view."};
};

/// Makes enemies by id, each with the effect states of the weapon crafted last.
class IEnemyFactory {
public:
    virtual ~IEnemyFactory() = default;

    /// A new enemy under `parent`, at the template's local placement. Fails when the enemy or the crafted weapon's
    /// states cannot be loaded; an enemy whose weapon states failed stays under the parent without them.
    virtual Engine::Task<Engine::Ref<EnemyCharacterView>> Create(std::string enemyType,
                                                                 Engine::Ref<Engine::Transform> parent) = 0;
};

class EnemyFactory final : public IEnemyFactory {
public:
    static void Describe(Engine::TypeBuilder<EnemyFactory>& type) {
        type.Inject(&EnemyFactory::enemyLoader)
            .Inject(&EnemyFactory::effectStateFactory)
            .Inject(&EnemyFactory::craftedWeaponProvider);
    }

    /// Without a crafted weapon (or where nothing provides one) the enemy gets no weapon states.
    Engine::Task<Engine::Ref<EnemyCharacterView>> Create(std::string enemyType,
                                                         Engine::Ref<Engine::Transform> parent) override;

private:
    Engine::Injected<IEnemyLoader> enemyLoader;
    Engine::Injected<IEffectStateFactory> effectStateFactory;
    Engine::OptionalInjected<ICraftedWeaponProvider> craftedWeaponProvider;
};

/// A pair of enemy ids: an enemy that stands in for another.
struct EnemyIdMapping {
    static void Describe(Engine::TypeBuilder<EnemyIdMapping>& type) {
        type.Field("fromId", &EnemyIdMapping::fromId).Field("toId", &EnemyIdMapping::toId);
    }

    std::string fromId;
    std::string toId;
};

/// Enemies that stand in for others, kept for the designers; nothing reads it while the game runs.
class EnemyReplacementSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<EnemyReplacementSettings>& type);

    /// The first template whose enemy id is `id`, or an empty one.
    Engine::Template<EnemyCharacterView> GetCharacter(std::string_view id) const;
    /// The first mapping of `fromId`: whether there is one, and its target (empty without one).
    bool ContainsIdFor(std::string_view fromId, std::string& toId) const;

    std::vector<EnemyIdMapping> idMappings;
    std::vector<Engine::Template<EnemyCharacterView>> characters;
};

/// Marks an enemy's object; it has no behaviour.
class Enemy final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Enemy>& type) { (void)type; }
};

}  // namespace Kestrova::Vortane::Game
