#pragma once

#include <string>

#include "engine/assets/catalogue.h"
#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "game/common/level_state.h"
#include "game/common/template_factories.h"
#include "game/levels/level_provider.h"

namespace Kestrova::Vortane::Game {

/// The root of a level's area: the tree of the level's main view, points and objects.
class PrefabArea final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PrefabArea>& type) { type.Field("areaId", &PrefabArea::areaId); }

    const std::string& GetAreaId() const { return areaId; }

    /// The level configs name the area by it.
    std::string areaId = "Area_";
};

/// Instances of area templates, injected as they are created.
class PrefabAreaFactory final : public BaseFactoryFromTemplate<PrefabArea> {};

/// Where a level's area is loaded and unloaded: one area at a time. A parent sits in the game scene and registers
/// itself with the ILevelParentContainer.
class ILevelParent {
public:
    virtual ~ILevelParent() = default;

    /// The loaded area, or null.
    virtual PrefabArea* GetArea() const = 0;
    /// Readies the level's area without showing it, where the parent can.
    virtual Engine::Task<> PreloadLevel(const Level& level) = 0;
    /// Loads the level's area in place of the one before. Fails, naming the area, when it cannot be loaded.
    virtual Engine::Task<> SetLevel(const Level& level) = 0;
    /// Unloads the area; completes at once when there is none.
    virtual Engine::Task<> TryCleanUp() = 0;
};

/// The level parent that registered last.
class ILevelParentProvider {
public:
    virtual ~ILevelParentProvider() = default;
    /// Null when none has registered, or the last one has gone.
    virtual ILevelParent* GetLevelParent() const = 0;
};

class ILevelParentContainer {
public:
    virtual ~ILevelParentContainer() = default;
    /// The last registration wins.
    virtual void UpdateParentTo(ILevelParent& newParent) = 0;
};

class LevelParentProvider final : public ILevelParentProvider, public ILevelParentContainer {
public:
    ILevelParent* GetLevelParent() const override { return parent.Get(); }
    void UpdateParentTo(ILevelParent& newParent) override { parent = Engine::Ref<ILevelParent>(newParent); }

private:
    Engine::Ref<ILevelParent> parent;
};

/// Loads each area as the scene of its id, beside the game scene, and makes it the active scene while it is loaded.
class SceneLevelParent final : public Engine::Component, public ILevelParent {
public:
    static void Describe(Engine::TypeBuilder<SceneLevelParent>& type) {
        type.Field("isAsyncLoad", &SceneLevelParent::isAsyncLoad).Inject(&SceneLevelParent::levelParentContainer);
    }

    PrefabArea* GetArea() const override { return areaInstance.Get(); }
    /// Nothing is loaded ahead.
    Engine::Task<> PreloadLevel(const Level& level) override;
    Engine::Task<> SetLevel(const Level& level) override;
    Engine::Task<> TryCleanUp() override;

    /// Whether the designers asked for a load in the background. Scenes always load in a later frame, so both load
    /// alike.
    bool isAsyncLoad = true;

protected:
    void Start() override;

private:
    Engine::Task<> Load(std::string areaId);

    Engine::Injected<ILevelParentContainer> levelParentContainer;
    Engine::Ref<Engine::Scene> initialActiveScene;
    Engine::Ref<Engine::Scene> sceneInstance;
    Engine::Ref<PrefabArea> areaInstance;
};

/// Loads each area as a scene of the asset catalogue, by the area id as its key. A preloaded area waits, read but
/// not yet built, until the level is set.
class AddressableSceneLevelParent final : public Engine::Component, public ILevelParent {
public:
    static void Describe(Engine::TypeBuilder<AddressableSceneLevelParent>& type) {
        type.Inject(&AddressableSceneLevelParent::levelParentContainer);
    }

    PrefabArea* GetArea() const override { return areaInstance.Get(); }
    Engine::Task<> PreloadLevel(const Level& level) override;
    /// Activates the preloaded area of the same id, else loads it first.
    Engine::Task<> SetLevel(const Level& level) override;
    /// A preload that no level has used yet stays.
    Engine::Task<> TryCleanUp() override;

    /// The priority of area loads among the scene loads of a frame.
    static constexpr int loadPriority = 100;

protected:
    void Start() override;
    /// Gives the scene back to the catalogue.
    void Destroyed() override;

private:
    Engine::Task<> Preload(std::string areaId);
    Engine::Task<> Load(std::string areaId);
    /// Gives back the handle and empties it.
    static void Release(Engine::SceneHandle& handle);

    Engine::Injected<ILevelParentContainer> levelParentContainer;
    Engine::Ref<Engine::Scene> initialActiveScene;
    Engine::Ref<Engine::Scene> sceneInstance;
    /// The preload that the next level of its id activates; empty when none is pending.
    Engine::SceneHandle loadingHandle;
    /// The load of the area that is open; empty when none is.
    Engine::SceneHandle loadedHandle;
    Engine::Ref<PrefabArea> areaInstance;
};

/// Instantiates each area from its template under its own object. An area that no level has started on yet is kept
/// for a level of the same area id.
class PrefabLevelParent final : public Engine::Component, public ILevelParent {
public:
    static void Describe(Engine::TypeBuilder<PrefabLevelParent>& type);

    PrefabArea* GetArea() const override { return area.Get(); }
    /// Nothing is loaded ahead.
    Engine::Task<> PreloadLevel(const Level& level) override;
    /// The level's template, or the builder's area of its id when the level has none.
    Engine::Task<> SetLevel(const Level& level) override;
    /// Destroys the area, at once.
    Engine::Task<> TryCleanUp() override;

    /// A new area for every level, even of the same id.
    bool forceRecreateLevel = false;

protected:
    void Created() override;
    void Start() override;

private:
    bool CanKeep(const Engine::Template<PrefabArea>& prefab) const;

    Engine::Injected<ILevelParentContainer> levelParentContainer;
    Engine::Injected<ILevelStateProvider> levelStateProvider;
    Engine::Injected<PrefabAreaFactory> prefabAreaFactory;
    Engine::Injected<ILevelBuilder> levelBuilder;
    Engine::Ref<PrefabArea> area;
    /// A level has started on the area.
    bool isAreaInstanceUsed = false;
};

}  // namespace Kestrova::Vortane::Game
