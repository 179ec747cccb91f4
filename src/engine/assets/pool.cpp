/*
 * Reuses objects cloned from template prototypes instead of making a new one for each spawn. An
 * instance keeps its slot in `instances` while it is out or idle, and shelves keyed by template
 * list the idle slots. Spawning takes an idle slot or allocates one, stamps it with a fresh
 * number, then activates and notifies the object; putting back notifies and deactivates it, then
 * shelves it under a hidden store. Callers hold slot and number rather than ownership, so a
 * changed number makes their handle stale.
 */
#include "engine/assets/pool.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

// The pool made last. Pools nest through `previous`, so they must end in the reverse order of
// their making.
Pool* current = nullptr;

/// Tells the instance's pooled components, in hierarchy order. An error in one is reported and the rest still hear.
template <class Call>
void Replay(Object& object, Call&& call) {
    for (IPooled* pooled : object.GetComponentsInChildren<IPooled>(true)) {
        try {
            call(*pooled);
        } catch (...) {
            Log::ReportUnhandled(std::current_exception());
        }
    }
}

}  // namespace

Pool::Pool() : previous(current) {
    current = this;
}

Pool::~Pool() {
    // The world may have gone already, so the instances are left to it.
    if (current == this) {
        current = previous;
    }
}

Pool& Pool::Current() {
    if (current == nullptr) {
        throw Error("There is no pool: make the application's Pool before spawning.");
    }
    return *current;
}

Pool* Pool::TryCurrent() {
    return current;
}

Pool::Handed Pool::SpawnObject(const std::shared_ptr<const TemplateAsset>& from, const SpawnOptions& options) {
    if (!from) {
        throw Error("An empty template cannot be spawned: load one, or test IsValid() first.");
    }
    const Object& prototype = from->GetRoot();
    Shelf& shelf = shelves[from.get()];
    // Owning the asset here keeps the prototype alive and its address valid as the key of
    // `shelves` for as long as the shelf exists.
    shelf.from = from;
    Object* object = nullptr;
    std::uint32_t slot = 0;
    if (const std::optional<std::uint32_t> idle = TakeIdle(shelf)) {
        slot = *idle;
        object = instances[slot].object.Get();
        Place(*object, prototype, options);
    } else {
        object = &Engine::Instantiate(
            prototype, {.parent = options.parent, .position = options.position, .rotation = options.rotation});
        slot = Allocate();
        instances[slot].object = Ref<Object>(*object);
        instances[slot].address = object;
        slotsByObject[object] = slot;
    }
    // Taken only after Allocate, which may grow `instances` and move its elements.
    Instance& instance = instances[slot];
    instance.from = from.get();
    instance.number = ++spawns;
    instance.out = true;
    // Copied out before activation and the callbacks: a spawn made from a callback may grow the
    // table and invalidate `instance`.
    const Handed handed{Ref<Object>(*object), slot, instance.number};
    object->SetActive(true);
    Replay(*object, [](IPooled& pooled) { pooled.OnSpawned(); });
    return handed;
}

// Takes the latest shelved slot first. Slots whose object was destroyed while idle are freed on
// the way, having already left the shelf, so a slot is never both idle and free.
std::optional<std::uint32_t> Pool::TakeIdle(Shelf& shelf) {
    while (!shelf.idle.empty()) {
        const std::uint32_t slot = shelf.idle.back();
        shelf.idle.pop_back();
        const Object* object = instances[slot].object.Get();
        if (object != nullptr && !object->IsDestroyRequested()) {
            return slot;
        }
        Free(slot);
    }
    return std::nullopt;
}

// The parent comes first, as world placement depends on it, and the template's local values
// precede the overrides. Under an unrotated, unscaled parent at x = 10, a template at local x = 2
// lands at world x = 12, or at 5 when the options give 5.
void Pool::Place(Object& object, const Object& prototype, const SpawnOptions& options) {
    if (options.parent != nullptr) {
        object.SetParent(options.parent, false);
    } else {
        World::Current().MoveToScene(object, World::Current().GetActiveScene());
    }
    Transform& transform = object.GetTransform();
    const Transform& original = prototype.GetTransform();
    transform.SetLocalPosition(original.GetLocalPosition());
    transform.SetLocalRotation(original.GetLocalRotation());
    transform.SetLocalScale(original.GetLocalScale());
    if (options.position) {
        transform.SetPosition(*options.position);
    }
    if (options.rotation) {
        transform.SetRotation(*options.rotation);
    }
}

// If slot 3 served spawn 7 and now serves spawn 12, the handle (3, 7) fails on the number although
// the slot is out again.
bool Pool::IsOut(std::uint32_t slot, std::uint64_t number) const {
    return number != 0 && slot < instances.size() && instances[slot].number == number && instances[slot].out &&
           instances[slot].object.IsAlive();
}

bool Pool::Despawn(std::uint32_t slot, std::uint64_t number) {
    if (number == 0 || slot >= instances.size() || instances[slot].number != number || !instances[slot].out) {
        return false;
    }
    return PutBack(slot);
}

bool Pool::Despawn(Object& object) {
    if (object.IsTemplate()) {
        return false;
    }
    const auto found = slotsByObject.find(&object);
    // An address can be reused after its object has gone, so the map's entry counts only if the
    // slot's live reference is this very object.
    if (found != slotsByObject.end() && instances[found->second].object.Get() == &object) {
        return instances[found->second].out && PutBack(found->second);
    }
    World::Current().Destroy(object);
    return false;
}

bool Pool::PutBack(std::uint32_t slot) {
    Object* object = instances[slot].object.Get();
    if (object == nullptr || object->IsDestroyRequested()) {
        Free(slot);
        return false;
    }
    // Over before the callbacks run, so that a despawn from inside them is a second one.
    instances[slot].out = false;
    // A spawn inside these callbacks cannot take this slot: it is on no shelf and not free, and
    // Allocate's sweep passes over slots no longer marked out.
    Replay(*object, [](IPooled& pooled) { pooled.OnDespawned(); });
    // The callbacks may destroy it, spawn more or clear its pool.
    if (Object* stillThere = instances[slot].object.Get()) {
        stillThere->SetActive(false);
    }
    // Fetched again, like the shelf below, because the earlier pointer may no longer be valid
    // after the callbacks.
    object = instances[slot].object.Get();
    const auto shelf = shelves.find(instances[slot].from);
    if (object == nullptr || object->IsDestroyRequested()) {
        Free(slot);
    } else if (shelf == shelves.end()) {
        World::Current().Destroy(*object);
        Free(slot);
    } else {
        object->SetParent(&GetStore(), false);
        shelf->second.idle.push_back(slot);
    }
    return true;
}

void Pool::Clear() {
    for (auto& [from, shelf] : shelves) {
        ClearShelf(shelf);
    }
    shelves.clear();
}

void Pool::Clear(const TemplateAsset* from) {
    if (const auto shelf = shelves.find(from); shelf != shelves.end()) {
        ClearShelf(shelf->second);
        shelves.erase(shelf);
    }
}

void Pool::ClearShelf(Shelf& shelf) {
    for (const std::uint32_t slot : shelf.idle) {
        if (Object* object = instances[slot].object.Get()) {
            World::Current().Destroy(*object);
        }
        Free(slot);
    }
    shelf.idle.clear();
    // Instances still out lose their template too. Otherwise one of them would join the new shelf
    // if the same template were spawned again before its return, instead of being destroyed.
    for (Instance& instance : instances) {
        if (instance.from == shelf.from.get()) {
            instance.from = nullptr;
        }
    }
}

std::size_t Pool::CountIdle(const TemplateAsset* from) const {
    const auto shelf = shelves.find(from);
    return shelf != shelves.end() ? shelf->second.idle.size() : 0;
}

// With four slots all out and the object of slot 2 destroyed, the sweep frees and returns 2; with
// all four alive, the table grows and returns 4.
std::uint32_t Pool::Allocate() {
    if (freeSlots.empty()) {
        // Instances destroyed while out are found here, before the table grows; idle ones are found as they are taken.
        for (std::uint32_t slot = 0; slot < instances.size(); ++slot) {
            if (instances[slot].out && !instances[slot].object.IsAlive()) {
                Free(slot);
            }
        }
    }
    if (!freeSlots.empty()) {
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    instances.emplace_back();
    return static_cast<std::uint32_t>(instances.size() - 1);
}

void Pool::Free(std::uint32_t slot) {
    Instance& instance = instances[slot];
    // Erased only if the entry still names this slot, since a newer object at the same address may
    // have registered another one.
    if (const auto found = slotsByObject.find(instance.address);
        found != slotsByObject.end() && found->second == slot) {
        slotsByObject.erase(found);
    }
    // Resetting the number to 0 ends every handle to this slot.
    instance = Instance();
    freeSlots.push_back(slot);
}

// Made on first need, and made again if the previous store has been destroyed.
Object& Pool::GetStore() {
    if (Object* alive = store.Get()) {
        return *alive;
    }
    World& world = World::Current();
    Object& made = world.CreateObject("Pool");
    made.SetHidden(true);
    world.KeepAcrossLoads(made);
    store = Ref<Object>(made);
    return made;
}

}  // namespace Engine
