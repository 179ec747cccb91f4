/*
 * Opens a level's area and takes it away again in three ways: as a scene loaded by its id, as a
 * catalogue scene that can be read ahead, or as an instance of a template. Each parent registers
 * itself with the container, and its SetLevel then clears the area before it opens the next, so
 * that one area stands at a time. The two scene parents also remember the scene they sit in, to
 * make it active again when an active area goes. A load that fails throws an Error, which
 * LoadLevelCommand turns into the way home.
 */
#include "game/levels/flow/level_parents.h"

#include <utility>

#include "engine/assets/scene_loader.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/common/level.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The level's area id; throws Error for a level without a config.
std::string AreaIdOf(const Level& level) {
    if (level.Config == nullptr) {
        throw Engine::Error(Engine::Format("Level {0} has no config, so no area to load.", level.LevelNumber));
    }
    return level.Config->AreaId;
}

/// The first PrefabArea of the scene's roots, in root order and depth first, or null.
PrefabArea* FindArea(const Engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (PrefabArea* area = scene.GetRoot(i).GetComponentInChildren<PrefabArea>(true)) {
            return area;
        }
    }
    return nullptr;
}

double RealTime() {
    return Engine::Application::Current().GetScheduler().GetClock().GetRealTime();
}

/// Whether the area is the active scene still: home, which opens before the area goes, takes that place.
bool IsActiveScene(const Engine::Scene* area) {
    // Compares addresses, so a null area never counts as active.
    return area != nullptr && &Engine::World::Current().GetActiveScene() == area;
}

/// Gives the active scene back to the parent's own, when it is still open.
void ReturnActiveScene(const Engine::Ref<Engine::Scene>& initial) {
    // The parent's scene may have been closed meanwhile; the active scene is then left as it is.
    if (Engine::Scene* scene = initial.Get(); scene != nullptr && scene->IsLoaded()) {
        Engine::World::Current().SetActiveScene(*scene);
    }
}

/// Waits until the scene has been unloaded.
Engine::Task<> WaitUntilGone(Engine::Ref<Engine::Scene> scene) {
    co_await Engine::Until([scene] { return !scene || !scene->IsLoaded(); });
}

}  // namespace

// SceneLevelParent

void SceneLevelParent::Start() {
    initialActiveScene = GetObject().GetScene();
    levelParentContainer->UpdateParentTo(*this);
}

Engine::Task<> SceneLevelParent::PreloadLevel(const Level& /*level*/) {
    return Engine::CompletedTask();
}

// Not a coroutine: a missing config throws from this call itself, not from the task. Load takes
// the id by value, so that it keeps its own copy across its waits, whatever becomes of the level.
Engine::Task<> SceneLevelParent::SetLevel(const Level& level) {
    return Load(AreaIdOf(level));
}

Engine::Task<> SceneLevelParent::Load(std::string areaId) {
    co_await TryCleanUp();
    Engine::Log::Info("Loading the area {0} at {1} s", areaId, RealTime());
    const Engine::SceneLoading loading =
        Engine::Application::Current().GetSceneLoader().LoadScene(areaId, {.additive = true});
    Engine::Scene* scene = co_await loading;
    Engine::Log::Info("Loaded the area {0} at {1} s", areaId, RealTime());
    // A load that was cancelled hands back no scene, and nothing has been stored by then.
    if (scene == nullptr) {
        throw Engine::Error(Engine::Format("The area {0} was not loaded: its load was cancelled.", areaId));
    }
    sceneInstance = scene;
    PrefabArea* area = FindArea(*scene);
    if (area == nullptr) {
        co_await Engine::Application::Current().GetSceneLoader().UnloadScene(*scene);
        throw Engine::Error(Engine::Format("The area scene {0} has no PrefabArea.", areaId));
    }
    // The area is published and its scene made active only once both are known to be there, so a
    // scene without a PrefabArea never becomes the active one here.
    areaInstance = area;
    Engine::World::Current().SetActiveScene(*scene);
}

Engine::Task<> SceneLevelParent::TryCleanUp() {
    // The references are emptied before the wait, so that GetArea returns null while the scene is
    // still unloading.
    Engine::Scene* scene = sceneInstance.Get();
    sceneInstance.Reset();
    areaInstance.Reset();
    if (scene == nullptr || !scene->IsLoaded()) {
        co_return;
    }
    // Must be asked before the unload, while the scene can still be compared. When home has become
    // active meanwhile, it keeps that place.
    const bool wasActive = IsActiveScene(scene);
    co_await Engine::Application::Current().GetSceneLoader().UnloadScene(*scene);
    if (wasActive) {
        ReturnActiveScene(initialActiveScene);
    }
}

// AddressableSceneLevelParent

void AddressableSceneLevelParent::Start() {
    initialActiveScene = GetObject().GetScene();
    levelParentContainer->UpdateParentTo(*this);
}

void AddressableSceneLevelParent::Destroyed() {
    // Both handles are given back: a preload that no level has used, and the area that is open.
    Release(loadingHandle);
    Release(loadedHandle);
}

void AddressableSceneLevelParent::Release(Engine::SceneHandle& handle) {
    // The member is emptied before the release, so that the same load cannot be given back a
    // second time through it.
    const Engine::SceneHandle released = std::exchange(handle, {});
    if (Engine::Catalogue* catalogue = Engine::Catalogue::TryCurrent()) {
        catalogue->Release(released);
    }
}

Engine::Task<> AddressableSceneLevelParent::PreloadLevel(const Level& level) {
    return Preload(AreaIdOf(level));
}

Engine::Task<> AddressableSceneLevelParent::Preload(std::string areaId) {
    // A second preload of the same id joins the first: with "Area_3" pending, "Area_3" keeps the
    // handle, while "Area_4" releases it and starts a new load.
    if (!loadingHandle.IsValid() || loadingHandle.GetKey() != areaId) {
        // A preload of another area, which no level will use now.
        Release(loadingHandle);
        // Refuses a key that would leave the content folder, before anything is loaded.
        loadingHandle = Engine::Catalogue::Current().LoadScene(
            areaId, {.additive = true, .activate = false, .priority = loadPriority});
    }
    // The wait follows a copy, because another preload may replace the member meanwhile.
    const Engine::SceneHandle handle = loadingHandle;
    // The load was started without activation, so it stops at ready to activate. IsDone is needed
    // as well, to end the wait for a load that failed.
    co_await Engine::Until([handle] { return handle.IsReadyToActivate() || handle.IsDone(); });
    if (handle.GetStatus() == Engine::LoadStatus::Failed) {
        // Released only while the member still holds this load, so that a newer preload is not
        // thrown away.
        if (loadingHandle == handle) {
            Release(loadingHandle);
        }
        throw Engine::Error(Engine::Format("The area {0} could not be loaded: {1}", areaId, handle.GetError()));
    }
}

Engine::Task<> AddressableSceneLevelParent::SetLevel(const Level& level) {
    return Load(AreaIdOf(level));
}

Engine::Task<> AddressableSceneLevelParent::Load(std::string areaId) {
    co_await TryCleanUp();
    // A preload of this id that is still under way is not waited for here; awaiting its handle
    // below does that.
    if (!loadingHandle.IsValid() || loadingHandle.GetKey() != areaId) {
        co_await Preload(areaId);
    }
    // The handle moves from pending to open, so that preloading the next area releases nothing of
    // this one.
    loadedHandle = std::exchange(loadingHandle, {});
    const Engine::SceneHandle handle = loadedHandle;
    // Has to come before the await: the load is held back until activation is allowed.
    loadedHandle.AllowActivation();
    const Engine::Ref<Engine::Scene> scene = co_await handle;
    if (!scene) {
        if (loadedHandle == handle) {
            Release(loadedHandle);
        }
        throw Engine::Error(Engine::Format("The area {0} could not be loaded: {1}", areaId, handle.GetError()));
    }
    // Only the first root itself is looked at, unlike SceneLevelParent, which searches every root
    // and its children.
    PrefabArea* area = scene->GetRootCount() > 0 ? scene->GetRoot(0).GetComponent<PrefabArea>() : nullptr;
    if (area == nullptr) {
        // Releasing the handle starts the unload. The error is thrown only once the scene has
        // gone, so that a caller does not go on beside it.
        Release(loadedHandle);
        co_await WaitUntilGone(scene);
        throw Engine::Error(Engine::Format("The first root of the area scene {0} has no PrefabArea.", areaId));
    }
    sceneInstance = scene;
    areaInstance = area;
    Engine::World::Current().SetActiveScene(*scene);
}

Engine::Task<> AddressableSceneLevelParent::TryCleanUp() {
    // The area is set only at the end of a Load that succeeded, so it tells whether there is
    // anything to unload.
    if (!areaInstance) {
        co_return;
    }
    areaInstance.Reset();
    const Engine::Ref<Engine::Scene> scene = std::exchange(sceneInstance, {});
    // The active scene is given back before the release, so that the area is no longer active
    // while it unloads.
    if (IsActiveScene(scene.Get())) {
        ReturnActiveScene(initialActiveScene);
    }
    Release(loadedHandle);
    co_await WaitUntilGone(scene);
}

// PrefabLevelParent

void PrefabLevelParent::Describe(Engine::TypeBuilder<PrefabLevelParent>& type) {
    type.Field("forceRecreateLevel", &PrefabLevelParent::forceRecreateLevel)
        .Inject(&PrefabLevelParent::levelParentContainer)
        .Inject(&PrefabLevelParent::levelStateProvider)
        .Inject(&PrefabLevelParent::prefabAreaFactory)
        .Inject(&PrefabLevelParent::levelBuilder);
}

void PrefabLevelParent::Created() {
    levelParentContainer->UpdateParentTo(*this);
}

void PrefabLevelParent::Start() {
    // From the moment a level starts, the area counts as played on, and CanKeep refuses it.
    levelStateProvider->LevelStateChanged.Add(this, [this](LevelState /*from*/, LevelState to) {
        if (to == LevelState::Started) {
            isAreaInstanceUsed = true;
        }
    });
}

Engine::Task<> PrefabLevelParent::PreloadLevel(const Level& /*level*/) {
    return Engine::CompletedTask();
}

bool PrefabLevelParent::CanKeep(const Engine::Template<PrefabArea>& prefab) const {
    // The area is tested first, since the id is read through it. Ids are compared, not templates:
    // an unused "Area_3" is kept for another level of "Area_3", but after a start the same level
    // gets a new instance.
    return area && prefab.Get().GetAreaId() == area->GetAreaId() && !forceRecreateLevel && !isAreaInstanceUsed;
}

Engine::Task<> PrefabLevelParent::SetLevel(const Level& level) {
    // The config is read only when the level has no template of its own, so a level with a
    // template needs none.
    const Engine::Template<PrefabArea> prefab =
        level.AreaPrefab ? level.AreaPrefab : levelBuilder->GetArea(AreaIdOf(level));
    if (CanKeep(prefab)) {
        return Engine::CompletedTask();
    }
    (void)TryCleanUp();
    // The clean-up above has finished by the time it returns, so there is nothing to await before
    // the new area is created.
    area = prefabAreaFactory->CreateFromTemplate(prefab, &GetObject());
    isAreaInstanceUsed = false;
    return Engine::CompletedTask();
}

Engine::Task<> PrefabLevelParent::TryCleanUp() {
    if (PrefabArea* current = area.Get()) {
        Engine::World::Current().Destroy(current->GetObject());
    }
    area.Reset();
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
