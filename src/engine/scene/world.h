#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace Engine {

/// Where and how an instance is placed.
struct InstantiateOptions {
    /// Without a parent the instance joins the active scene.
    Object* parent = nullptr;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    /// Under a parent: keep the original's world placement rather than its local one.
    bool keepWorldPlacement = false;
    /// Fill injected members from the scene's container before the instance is created.
    bool inject = true;
};

/// The open scenes with their objects, and the order in which components hear of their lives. The application
/// owns one and runs its phases each frame; code reaches it through the free functions below.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    /// Destroys every scene, with the components' disabled and destroyed callbacks.
    ~World();
    /// Destroys the objects of every scene, open or persistent, with their callbacks; the scenes stay open.
    void DestroyAll();

    static World& Current();
    static World* TryCurrent();

    /// Open scenes in the order in which they were activated; the persistent scene is not among them.
    std::vector<Scene*> GetScenes() const;
    Scene* FindScene(std::string_view name) const;
    /// The scene that new objects without a parent join. One is made when there is none.
    Scene& GetActiveScene();
    void SetActiveScene(Scene& scene);
    Scene& GetPersistentScene() { return *persistent; }

    /// A scene that is not yet open: its roots can be built, and nothing in it runs before ActivateScene.
    Scene& BeginScene(std::string name);
    /// Opens the scene: its objects are injected (through SceneActivating), created and enabled, in root order.
    void ActivateScene(Scene& scene);
    /// Destroys the scene's objects and closes it. The scene is gone when this returns.
    void UnloadScene(Scene& scene);
    /// Moves a root object to the persistent scene.
    void KeepAcrossLoads(Object& object);
    /// Makes an object a root of another open scene, with its children; an object under a parent leaves it first,
    /// keeping its world placement.
    void MoveToScene(Object& object, Scene& scene);

    /// Fills injected members of objects in scenes that have no injector of their own: the application's container.
    void SetDefaultInjector(std::function<void(Object&)> inject) { defaultInjector = std::move(inject); }

    /// A scene's objects exist but have not been created yet: containers inject them here.
    Event<Scene&> SceneActivating;
    Event<Scene&> SceneLoaded;
    Event<Scene&> SceneUnloaded;
    Event<Scene&> ActiveSceneChanged;

    Object& CreateObject(std::string name, Object* parent = nullptr);
    /// An object of a template: it belongs to no scene and never runs.
    std::unique_ptr<Object> CreateTemplateObject(std::string name);
    /// Adds an object built outside any scene (a template's clone) as a root of `scene` or under `parent`.
    Object& Adopt(std::unique_ptr<Object> object, Scene& scene, Object* parent);

    /// A copy of `original` and its children: described fields copied, references inside the tree remapped to the
    /// copy, run-time state fresh. Created inside this call when it lands active.
    Object& Instantiate(const Object& original, const InstantiateOptions& options = {});
    /// The same copy, outside any scene, for building templates.
    std::unique_ptr<Object> CloneDetached(const Object& original);
    /// The same, leaving in `context` which copy belongs to which original.
    std::unique_ptr<Object> CloneDetached(const Object& original, CloneContext& context);
    /// Puts an object of no scene (a detached clone) under a parent that belongs to a template.
    Object& AdoptIntoTemplate(std::unique_ptr<Object> object, Object& parent);

    /// Deferred to the end of the frame; takes the children; repeats are harmless.
    void Destroy(Object& object);
    void Destroy(Component& component);
    /// At once. Not for an object whose own code is on the stack.
    void DestroyImmediate(Object& object);

    /// The first component of type T on an active object across the open scenes, in root order, depth first.
    template <class T>
    T* FindComponent() const {
        T* found = nullptr;
        ForEachOpenRoot([&found](Object& root) {
            found = root.GetComponentInChildren<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachOpenRoot([&](Object& root) {
            for (T* match : root.GetComponentsInChildren<T>(includeInactive)) {
                found.push_back(match);
            }
            return true;
        });
        return found;
    }

    /// The frame's phases, in the order in which the application runs them.
    void RunPhysicsStep();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    /// Ends the frame: destroys what was asked to be destroyed.
    void FlushDestroyed();

private:
    friend class Object;
    friend class Component;

    /// Components in the order in which they joined; removal leaves a hole that the next run closes up.
    class PhaseList {
    public:
        void Add(Component& component, std::int32_t& slot);
        void Remove(std::int32_t& slot);
        template <class Call>
        void Run(Call&& call);
        std::size_t Count() const { return items.size() - holes; }

    private:
        std::vector<Component*> items;
        std::vector<std::int32_t*> slots;
        std::size_t holes = 0;
    };

    void ForEachOpenRoot(const std::function<bool(Object&)>& visit) const;
    /// Brings `object`'s hierarchy activity in line with its flags and its parent, running the callbacks.
    void RefreshActivity(Object& object);
    void SetActivity(Object& object, bool active);
    void Go(Component& component);
    void Stop(Component& component);
    void Join(Component& component);
    void AddToPhases(Component& component);
    void RemoveFromPhases(Component& component);
    std::unique_ptr<Object> CloneObjects(const Object& original, CloneContext& context, Object* parent);
    void CopyFields(const Object& original, Object& copy, CloneContext& context);
    void SkipPhase(Component& component, int phase);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void RunDestroyedCallbacks(Object& object);
    /// Marks a component destroyed, with its callback once created, and ends its coroutines.
    void RunDestroyedCallback(Component& component);
    void Inject(Object& root, Scene& scene);

    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::unique_ptr<Scene>> pendingScenes;
    Scene* active = nullptr;
    std::function<void(Object&)> defaultInjector;
    PhaseList phases[3];
    std::vector<Component*> pendingStarts;
    std::vector<Ref<Object>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    World* previous = nullptr;
};

/// The same operations on the current world, for game code.
Object& CreateObject(std::string name, Object* parent = nullptr);
Object& Instantiate(const Object& original, const InstantiateOptions& options = {});
void Destroy(Object& object);
void Destroy(Component& component);

}  // namespace Engine
