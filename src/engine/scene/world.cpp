/*
 * Takes objects and components from creation to destruction. Once an object is in a live scene,
 * RefreshActivity and SetActivity run Created and Enabled; Go queues a component that has not
 * started for RunStarts, which moves it into the phase lists that the Run methods walk. Destroy
 * only queues, and FlushDestroyed later does the work through DestroyNow. Callbacks can re-enter
 * this code, so state flags are set before the callback they belong to, loops over objects go by
 * index, and the phase lists and the start queue get null entries rather than erasures.
 */
#include "engine/scene/world.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

// The innermost living World. Each World remembers the one before it and puts it back when it
// goes, so nested worlds must end in reverse order of creation.
World* current = nullptr;

// Finds the owner by address and hands ownership to the caller, or returns null when the list does
// not hold the item. The rest keep their order but shift down by one, so a loop over the same list
// must allow for that.
template <class List, class Item>
std::unique_ptr<Item> TakeOut(List& list, const Item& item) {
    const auto found = std::ranges::find_if(list, [&item](const auto& owned) { return owned.get() == &item; });
    if (found == list.end()) {
        return nullptr;
    }
    std::unique_ptr<Item> taken = std::move(*found);
    list.erase(found);
    return taken;
}

}  // namespace

// The list keeps the address of the component's slot, because closing up holes writes the new
// index through it. A component must therefore be removed before it is freed.
void World::PhaseList::Add(Component& component, std::int32_t& slot) {
    slot = static_cast<std::int32_t>(items.size());
    items.push_back(&component);
    slots.push_back(&slot);
}

// A negative slot means "not in this list", so removing twice does nothing. The entry is nulled
// rather than erased: the other slots stay right, and a Run in progress simply skips it.
void World::PhaseList::Remove(std::int32_t& slot) {
    if (slot < 0) {
        return;
    }
    items[static_cast<std::size_t>(slot)] = nullptr;
    slots[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes;
}

template <class Call>
void World::PhaseList::Run(Call&& call) {
    // Components that join during the run wait for the next frame.
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh on each turn: an earlier call may have removed this component, or grown the
        // vector and moved its storage.
        if (Component* component = items[i]) {
            call(*component);
        }
    }
    // Closing up costs a pass over the list, so a long list waits until over a quarter is holes:
    // with 100 entries, 25 holes stay and 26 are closed up. Below 64 entries a single hole is
    // enough. Survivors keep their order, and their slots are rewritten to match.
    if (holes * 4 > items.size() || (holes > 0 && items.size() < 64)) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] != nullptr) {
                items[kept] = items[i];
                slots[kept] = slots[i];
                *slots[kept] = static_cast<std::int32_t>(kept);
                ++kept;
            }
        }
        items.resize(kept);
        slots.resize(kept);
        holes = 0;
    }
}

World::World() : persistent(new Scene("DontDestroyOnLoad")), previous(current) {
    persistent->persistent = true;
    persistent->live = true;
    current = this;
}

World::~World() {
    // What fails while the world goes is logged: a destructor must not throw.
    Log::Guard([this] { DestroyAll(); });
    scenes.clear();
    pendingScenes.clear();
    // Restored last, so that callbacks run by DestroyAll still find this world through Current.
    current = previous;
}

void World::DestroyAll() {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // The count is read again each time, so roots that callbacks add to this scene are
        // destroyed as well.
        while (scenes[i]->GetRootCount() > 0) {
            DestroyNow(scenes[i]->GetRoot(0));
        }
    }
    while (persistent->GetRootCount() > 0) {
        DestroyNow(persistent->GetRoot(0));
    }
    // The trees are gone by now, so requests queued by their callbacks have nothing left to do.
    doomedObjects.clear();
    doomedComponents.clear();
}

World& World::Current() {
    if (current == nullptr) {
        throw Error("No application is running: create one before making objects.");
    }
    return *current;
}

World* World::TryCurrent() {
    return current;
}

std::vector<Scene*> World::GetScenes() const {
    std::vector<Scene*> open;
    open.reserve(scenes.size());
    for (const auto& scene : scenes) {
        open.push_back(scene.get());
    }
    return open;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (scene->GetName() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

// ActivateScene makes the new scene active when there is none, so the reference returned is valid
// even in a world that has opened nothing. That path also raises the scene events.
Scene& World::GetActiveScene() {
    if (active == nullptr) {
        Scene& untitled = BeginScene("Untitled");
        ActivateScene(untitled);
    }
    return *active;
}

void World::SetActiveScene(Scene& scene) {
    if (!scene.live || scene.persistent) {
        throw Error(Format("Scene \"{0}\" cannot become the active scene: it is not open.", scene.GetName()));
    }
    // Choosing the scene that is already active raises no event.
    if (active != &scene) {
        active = &scene;
        ActiveSceneChanged.Raise(scene);
    }
}

Scene& World::BeginScene(std::string name) {
    pendingScenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    return *pendingScenes.back();
}

void World::ActivateScene(Scene& scene) {
    std::unique_ptr<Scene> opened = TakeOut(pendingScenes, scene);
    // Only a scene from BeginScene that has not been activated is in the pending list, so a second
    // activation ends here.
    if (!opened) {
        throw Error(Format("Scene \"{0}\" is open already.", scene.GetName()));
    }
    scenes.push_back(std::move(opened));
    SceneActivating.Raise(scene);
    for (std::size_t i = 0; i < scene.roots.size(); ++i) {
        Inject(*scene.roots[i], scene);
    }
    // Set only after injection: RefreshActivity treats roots of a scene that is not live as
    // inactive, so no Created runs before the injected members are filled.
    scene.live = true;
    // Done before the roots are created, so that objects their callbacks make without a parent
    // have a scene to join.
    if (active == nullptr) {
        SetActiveScene(scene);
    }
    // Roots that their neighbours' callbacks add are refreshed as they arrive, and are skipped here.
    for (std::size_t i = 0; i < scene.roots.size(); ++i) {
        RefreshActivity(*scene.roots[i]);
    }
    SceneLoaded.Raise(scene);
}

// Also closes a scene that was begun but never activated. Its objects were not active there, so
// components that were never created go without a Destroyed callback.
void World::UnloadScene(Scene& scene) {
    if (scene.persistent) {
        throw Error("The scene that keeps objects across loads cannot be unloaded.");
    }
    while (!scene.roots.empty()) {
        DestroyNow(*scene.roots.front());
    }
    // Taken out before a new active scene is chosen, so the closing scene cannot be picked again.
    // The local pointer keeps it alive for the SceneUnloaded handlers; it is freed on return, and
    // they must not keep the reference.
    std::unique_ptr<Scene> closed = TakeOut(scenes, scene);
    if (!closed) {
        closed = TakeOut(pendingScenes, scene);
    }
    closed->live = false;
    if (active == &scene) {
        active = nullptr;
        // With no other scene open, active stays null until GetActiveScene makes one.
        if (!scenes.empty()) {
            SetActiveScene(*scenes.front());
        }
    }
    SceneUnloaded.Raise(scene);
}

void World::KeepAcrossLoads(Object& object) {
    if (object.parent != nullptr) {
        throw Error(Format("\"{0}\" is not a root object; only roots can be kept across scene loads.", object.name));
    }
    MoveToScene(object, *persistent);
}

void World::MoveToScene(Object& object, Scene& scene) {
    if (object.isTemplate) {
        throw Error(Format("\"{0}\" belongs to a template; instantiate it into a scene instead.", object.name));
    }
    if (!scene.live) {
        throw Error(Format("\"{0}\" cannot move to scene \"{1}\", which is not open.", object.name, scene.GetName()));
    }
    // Leaving the parent comes first, since the code below looks for the object among its scene's
    // roots. If it already was in the target scene, becoming a root is the whole move.
    if (object.parent != nullptr) {
        object.SetParent(nullptr, true);
    }
    if (object.scene == &scene) {
        return;
    }
    std::unique_ptr<Object> moved = TakeOut(object.scene->roots, object);
    object.VisitTree(true, [&scene](const Object& inner) {
        const_cast<Object&>(inner).scene = &scene;
        return true;
    });
    scene.roots.push_back(std::move(moved));
    // Between two live scenes the activity stays the same and no callback runs. An object from a
    // scene that is not yet open is created and enabled here if its own flag is on.
    RefreshActivity(object);
}

Object& World::CreateObject(std::string name, Object* parent) {
    std::unique_ptr<Object> object(new Object(std::move(name)));
    // Adopt would clear the template mark and refresh activity, so a template's child is linked by
    // hand and stays inert.
    if (parent != nullptr && parent->isTemplate) {
        object->isTemplate = true;
        object->parent = parent;
        Object& added = *object;
        parent->children.push_back(std::move(object));
        return added;
    }
    return Adopt(std::move(object), parent != nullptr ? *parent->scene : GetActiveScene(), parent);
}

std::unique_ptr<Object> World::CreateTemplateObject(std::string name) {
    std::unique_ptr<Object> object(new Object(std::move(name)));
    object->isTemplate = true;
    return object;
}

// Parent, scene and ownership are all in place before RefreshActivity, which reads them to decide
// activity and may run Created and Enabled before this returns. Clearing isTemplate is what lets a
// clone run at all.
Object& World::Adopt(std::unique_ptr<Object> object, Scene& scene, Object* parent) {
    Object& adopted = *object;
    adopted.parent = parent;
    adopted.VisitTree(true, [&scene](const Object& inner) {
        auto& changed = const_cast<Object&>(inner);
        changed.scene = &scene;
        changed.isTemplate = false;
        return true;
    });
    (parent != nullptr ? parent->children : scene.roots).push_back(std::move(object));
    adopted.transform->Invalidate();
    RefreshActivity(adopted);
    return adopted;
}

// Builds only the structure, and records in the context which copy stands for which original.
// Fields wait for CopyFields, because a reference may point to an object later in the tree that
// has no copy yet. The copy is marked as a template, so nothing in it runs before Adopt.
std::unique_ptr<Object> World::CloneObjects(const Object& original, CloneContext& context, Object* parent) {
    std::unique_ptr<Object> copy(new Object(original.name));
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->hidden = original.hidden;
    copy->parent = parent;
    copy->isTemplate = true;
    context.Map(original, *copy);
    context.Map(*original.transform, *copy->transform);
    // Component 0 is the transform, which the new Object already has, so it is mapped above and
    // not made again.
    for (std::size_t i = 1; i < original.components.size(); ++i) {
        const Component& source = *original.components[i];
        std::unique_ptr<Component> component = source.type->NewComponent();
        if (!component) {
            throw Error(Format("{0} on \"{1}\" cannot be cloned: it is abstract or needs constructor arguments.",
                               source.type->GetShortName(), original.GetPath()));
        }
        component->object = copy.get();
        component->type = source.type;
        context.Map(source, *component);
        copy->components.push_back(std::move(component));
    }
    copy->children.reserve(original.children.size());
    for (const auto& child : original.children) {
        copy->children.push_back(CloneObjects(*child, context, copy.get()));
    }
    return copy;
}

// Walks both trees in step and pairs components and children by index, so the copy must have
// exactly the shape CloneObjects gave it. Starting at 0 includes the transform.
void World::CopyFields(const Object& original, Object& copy, CloneContext& context) {
    for (std::size_t i = 0; i < original.components.size(); ++i) {
        Component& source = *original.components[i];
        Component& target = *copy.components[i];
        source.type->CopyFields(source.type->FromComponent(target), source.type->FromComponent(source), context);
    }
    for (std::size_t i = 0; i < original.children.size(); ++i) {
        CopyFields(*original.children[i], *copy.children[i], context);
    }
}

std::unique_ptr<Object> World::CloneDetached(const Object& original) {
    CloneContext context;
    return CloneDetached(original, context);
}

std::unique_ptr<Object> World::CloneDetached(const Object& original, CloneContext& context) {
    std::unique_ptr<Object> copy = CloneObjects(original, context, nullptr);
    CopyFields(original, *copy, context);
    return copy;
}

Object& World::AdoptIntoTemplate(std::unique_ptr<Object> object, Object& parent) {
    // CloneDetached yields just such an object: marked as a template, with no parent and no scene.
    // Activity needs no refresh, since RefreshActivity ignores templates.
    if (!parent.isTemplate || !object->isTemplate || object->parent != nullptr || object->scene != nullptr) {
        throw Error(Format("\"{0}\" cannot go under \"{1}\": only a detached clone goes under a template's object.",
                           object->name, parent.name));
    }
    Object& adopted = *object;
    adopted.parent = &parent;
    parent.children.push_back(std::move(object));
    adopted.transform->Invalidate();
    return adopted;
}

// The order matters: clone, place, inject, then adopt. Adopt may run Created at once, and by then
// the placement and the injected members must be final.
Object& World::Instantiate(const Object& original, const InstantiateOptions& options) {
    Object* parent = options.parent;
    if (parent != nullptr && parent->isTemplate) {
        throw Error(Format("Nothing can be instantiated under \"{0}\", which belongs to a template.", parent->name));
    }
    std::unique_ptr<Object> copy = CloneDetached(original);
    Transform& transform = *copy->transform;
    const Transform* parentTransform = parent != nullptr ? parent->transform : nullptr;
    std::optional<Vector3> position = options.position;
    std::optional<Quaternion> rotation = options.rotation;
    // Explicit options win over the original's world placement. A template's placement is not
    // carried over this way; its copied local values stand unless a position or rotation is given.
    if (parentTransform != nullptr && options.keepWorldPlacement && !original.isTemplate) {
        position = position.value_or(original.transform->GetPosition());
        rotation = rotation.value_or(original.transform->GetRotation());
    }
    // Options are in world space and the fields are local. Under an unrotated, unscaled parent at
    // (10, 0, 0), a position of (12, 0, 0) is stored as (2, 0, 0). The fields are written directly
    // because Adopt invalidates the transform afterwards.
    if (position) {
        transform.localPosition =
            parentTransform != nullptr ? parentTransform->InverseTransformPoint(*position) : *position;
        transform.placedByCreator = true;
    }
    // The parent's rotation is taken off on the left: a parent turned 90 degrees and a requested
    // 120 about the same axis leave 30 as the local rotation.
    if (rotation) {
        transform.localRotation =
            parentTransform != nullptr ? glm::inverse(parentTransform->GetRotation()) * *rotation : *rotation;
    }
    Scene& scene = parent != nullptr ? *parent->scene : GetActiveScene();
    if (options.inject) {
        Inject(*copy, scene);
    }
    return Adopt(std::move(copy), scene, parent);
}

void World::Inject(Object& root, Scene& scene) {
    // A scene's own injector replaces the default rather than adding to it. With neither, nothing
    // is injected.
    const auto& injector = scene.injector ? scene.injector : defaultInjector;
    if (injector) {
        injector(root);
    }
}

void World::Destroy(Object& object) {
    if (object.isTemplate) {
        throw Error(Format("\"{0}\" belongs to a template, which cannot change.", object.name));
    }
    // The flag keeps repeats out of the queue, and also makes RunStarts pass over the object's
    // components that have not started yet.
    if (!object.destroyRequested) {
        object.destroyRequested = true;
        doomedObjects.emplace_back(object);
    }
}

void World::Destroy(Component& component) {
    // Clones and placement count on each object having its transform, so it goes only with the
    // object.
    if (&component == component.object->transform) {
        throw Error(Format("The transform of \"{0}\" cannot be destroyed; destroy the object instead.",
                           component.object->name));
    }
    if (component.object->isTemplate) {
        throw Error(Format("\"{0}\" belongs to a template, which cannot change.", component.object->name));
    }
    if (!component.destroyed) {
        doomedComponents.emplace_back(component);
    }
}

void World::DestroyImmediate(Object& object) {
    DestroyNow(object);
}

void World::FlushDestroyed() {
    // Destroyed callbacks may destroy more, which goes in the same flush.
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        // The exchange empties the member before the loop, so callbacks can queue more without
        // disturbing the list being walked; the outer loop picks those up. References are tested
        // because an earlier destruction may have taken the target, as when a parent and its child
        // are both queued.
        for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
            if (component) {
                DestroyNow(*component);
            }
        }
        for (const Ref<Object>& object : std::exchange(doomedObjects, {})) {
            if (object) {
                DestroyNow(*object);
            }
        }
    }
}

// Runs in three steps: the active tree is disabled, then each component hears Destroyed while the
// tree is still whole, and only then is the object taken from its owner. It is freed with its
// children when the local pointer goes out of scope, so the reference is dead on return.
void World::DestroyNow(Object& object) {
    object.destroyRequested = true;
    if (object.activeInHierarchy) {
        SetActivity(object, false);
    }
    RunDestroyedCallbacks(object);
    std::unique_ptr<Object> doomed;
    if (object.parent != nullptr) {
        doomed = TakeOut(object.parent->children, object);
    } else if (object.scene != nullptr) {
        doomed = TakeOut(object.scene->roots, object);
    }
    // A detached clone has neither parent nor scene, so its holder must free it instead.
    if (!doomed) {
        throw Error(Format("\"{0}\" belongs to nothing that could destroy it.", object.name));
    }
}

void World::RunDestroyedCallbacks(Object& object) {
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        RunDestroyedCallback(*object.components[i]);
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        RunDestroyedCallbacks(*object.children[i]);
    }
}

void World::RunDestroyedCallback(Component& component) {
    if (component.destroyed) {
        return;
    }
    // Marked before the callback, so a nested call returns at the check above and Destroyed runs
    // at most once.
    component.destroyed = true;
    // The start queue holds plain pointers, so the entry must be nulled before the component is
    // freed.
    if (component.startSlot >= 0) {
        pendingStarts[static_cast<std::size_t>(component.startSlot)] = nullptr;
        component.startSlot = -1;
    }
    if (component.created) {
        Log::Guard([&component] { component.Destroyed(); });
    }
    component.CancelCoroutines();
}

void World::DestroyNow(Component& component) {
    if (component.live) {
        Stop(component);
    }
    if (component.destroyed) {
        return;
    }
    RunDestroyedCallback(component);
    // The returned owner is dropped at once, which frees the component; nothing may use the
    // reference after this.
    TakeOut(component.object->components, component);
}

void World::RefreshActivity(Object& object) {
    if (object.isTemplate) {
        return;
    }
    // A root takes its scene's live state in place of a parent's activity. An object whose own
    // flag is on stays inactive under an inactive parent.
    const bool parentActive =
        object.parent != nullptr ? object.parent->activeInHierarchy : object.scene != nullptr && object.scene->live;
    SetActivity(object, parentActive && object.activeSelf);
}

void World::SetActivity(Object& object, bool isActive) {
    if (object.activeInHierarchy == isActive) {
        return;
    }
    // Set before any callback, so a nested call for the same state returns at once, and a callback
    // that hides the object is noticed by the loop conditions below.
    object.activeInHierarchy = isActive;
    if (isActive) {
        // Every component is created, even when one of them hides the object; enabling waits for it to show.
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            Component& component = *object.components[i];
            if (!component.created && !component.destroyed) {
                component.created = true;
                Log::Guard([&component] { component.Created(); });
            }
        }
        // A separate pass, so that components present on the object have had Created before the
        // first Enabled runs. Children follow only after the object's own components.
        for (std::size_t i = 0; i < object.components.size() && object.activeInHierarchy; ++i) {
            Component& component = *object.components[i];
            if (component.enabled && !component.live && !component.destroyed) {
                Go(component);
            }
        }
        for (std::size_t i = 0; i < object.children.size() && object.activeInHierarchy; ++i) {
            Object& child = *object.children[i];
            SetActivity(child, child.activeSelf);
        }
    } else {
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            Component& component = *object.components[i];
            if (component.live) {
                Stop(component);
            } else {
                // Routines started in the creation of an object that hides itself before it is enabled.
                component.CancelRoutines();
            }
        }
        for (std::size_t i = 0; i < object.children.size(); ++i) {
            // The child's own flag is left alone, so showing the parent again brings back just the
            // children that were on.
            SetActivity(*object.children[i], false);
        }
    }
}

// Created runs here even on an inactive object; only enabling waits for activity. The conditions
// are read after Created, which may have hidden the object or disabled the component.
void World::Join(Component& component) {
    if (!component.created) {
        component.created = true;
        Log::Guard([&component] { component.Created(); });
    }
    if (component.object->activeInHierarchy && component.enabled && !component.live && !component.destroyed) {
        Go(component);
    }
}

void World::Go(Component& component) {
    component.live = true;
    Log::Guard([&component] { component.Enabled(); });
    // Enabled may have switched the component off again; Stop has then done its work and nothing
    // must be queued.
    if (!component.live) {
        return;
    }
    // A component that has started returns straight to its phases, so Start runs once in its life.
    // The slot check covers one that Enabled switched off and on: the nested Go has queued it
    // already.
    if (component.started) {
        AddToPhases(component);
    } else if (component.startSlot < 0) {
        component.startSlot = static_cast<std::int32_t>(pendingStarts.size());
        pendingStarts.push_back(&component);
    }
}

// The component leaves the phases and the start queue before Disabled runs, so a phase in progress
// will not call it again. One stopped before its Start keeps started false and is queued anew when
// next enabled.
void World::Stop(Component& component) {
    component.live = false;
    RemoveFromPhases(component);
    if (component.startSlot >= 0) {
        pendingStarts[static_cast<std::size_t>(component.startSlot)] = nullptr;
        component.startSlot = -1;
    }
    Log::Guard([&component] { component.Disabled(); });
    component.CancelRoutines();
}

// The slot check makes a second call harmless. Phases index the array directly, so Phase::Count
// must not exceed its three entries.
void World::AddToPhases(Component& component) {
    for (int phase = 0; phase < static_cast<int>(Component::Phase::Count); ++phase) {
        if (!component.type->SkipsPhase(phase) && component.phaseSlots[phase] < 0) {
            phases[phase].Add(component, component.phaseSlots[phase]);
        }
    }
}

void World::RemoveFromPhases(Component& component) {
    for (int phase = 0; phase < static_cast<int>(Component::Phase::Count); ++phase) {
        phases[phase].Remove(component.phaseSlots[phase]);
    }
}

// The mark is on the type, so components of that type that join later skip the phase too. Those
// already listed stay until they are removed themselves. Calling this during the phase is fine, as
// removal only leaves a hole.
void World::SkipPhase(Component& component, int phase) {
    component.type->MarkPhaseSkipped(phase);
    phases[phase].Remove(component.phaseSlots[phase]);
}

void World::RunStarts() {
    // Starts may enable more components; they start in this same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* component = pendingStarts[i];
        if (component == nullptr) {
            continue;
        }
        // The slot is released before Start, so a Stop inside it does not touch the queue.
        component->startSlot = -1;
        pendingStarts[i] = nullptr;
        // An object destroyed in its creation goes at the end of this frame without starting.
        if (!component->live || component->started || component->object->destroyRequested) {
            continue;
        }
        // Set before Start, so a component that switches itself off and on inside it goes directly
        // to its phases and is not queued again. AddToPhases below then finds its slots taken.
        component->started = true;
        Log::Guard([component] { component->Start(); });
        if (component->live) {
            AddToPhases(*component);
        }
    }
    // Each entry has been visited and is null by now, so no component still holds a slot into the
    // queue.
    pendingStarts.clear();
}

// As in the other phases, each call has its own guard, so a component that throws is logged and
// the rest still run.
void World::RunPhysicsStep() {
    phases[static_cast<int>(Component::Phase::PhysicsStep)].Run(
        [](Component& component) { Log::Guard([&component] { component.PhysicsStep(); }); });
}

void World::RunUpdate() {
    phases[static_cast<int>(Component::Phase::Update)].Run(
        [](Component& component) { Log::Guard([&component] { component.Update(); }); });
}

void World::RunLateUpdate() {
    phases[static_cast<int>(Component::Phase::LateUpdate)].Run(
        [](Component& component) { Log::Guard([&component] { component.LateUpdate(); }); });
}

// Open scenes come first and the persistent scene last; scenes still being built are left out.
// Returning false ends the walk. The visitor must not open or close scenes, which would invalidate
// the loop over them.
void World::ForEachOpenRoot(const std::function<bool(Object&)>& visit) const {
    for (const auto& scene : scenes) {
        for (std::size_t i = 0; i < scene->roots.size(); ++i) {
            if (!visit(*scene->roots[i])) {
                return;
            }
        }
    }
    for (std::size_t i = 0; i < persistent->roots.size(); ++i) {
        if (!visit(*persistent->roots[i])) {
            return;
        }
    }
}

// Like the functions below, this throws Error when no World exists; code that may run without one
// can ask TryCurrent first.
Object& CreateObject(std::string name, Object* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

Object& Instantiate(const Object& original, const InstantiateOptions& options) {
    return World::Current().Instantiate(original, options);
}

void Destroy(Object& object) {
    World::Current().Destroy(object);
}

void Destroy(Component& component) {
    World::Current().Destroy(component);
}

}  // namespace Engine
