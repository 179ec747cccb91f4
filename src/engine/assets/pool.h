#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/assets/template.h"

namespace Engine {

/// A component that the pool replays: it hears when its object is handed out and when it is taken back, so that it
/// can start afresh each time, as a particle system plays again from its first particle.
class IPooled {
public:
    virtual ~IPooled() = default;

    /// At every spawn, the first included, once the object is placed and active.
    virtual void OnSpawned() = 0;
    /// At the despawn, while the object is still active and in place.
    virtual void OnDespawned() = 0;
};

/// Where a spawn goes. Without a parent it joins the active scene. Position and rotation are in world space; without
/// them the template's own placement applies.
struct SpawnOptions {
    Object* parent = nullptr;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
};

template <class T>
class Spawned;

/// Hands out instances of templates and takes them back, so that effects that play many times a level are made
/// once. Every spawn resets the instance's scale to the template's, activates it and replays it; a despawn returns
/// it inactive to the pool, whose idle instances live in the persistent scene. Instances destroyed while out, second
/// despawns, objects that no pool made and clearing while effects run are all harmless. One per application; main
/// thread only.
class Pool {
public:
    Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool();

    /// The pool of the running application; throws Error when there is none.
    static Pool& Current();
    static Pool* TryCurrent();

    /// An idle instance of the template, or a new one. Throws Error for an empty template.
    template <class T>
    Spawned<T> Spawn(const Template<T>& from, const SpawnOptions& options = {});

    /// Returns this spawn's instance, inactive, to its pool; false, doing nothing, for an empty or stale handle and
    /// for an instance that was destroyed while out.
    template <class T>
    bool Despawn(const Spawned<T>& spawned) {
        return Despawn(spawned.slot, spawned.number);
    }
    /// Returns an object that the pool handed out, whichever spawn it serves, as an effect does that ends itself.
    /// An idle one is left alone. An object that no pool made has nowhere to go and is destroyed; both give false.
    bool Despawn(Object& object);

    /// Destroys every idle instance. Those out go on with their effects and are destroyed, not kept, when they are
    /// despawned; the next spawn makes new ones.
    void Clear();
    /// The same for the instances of one template.
    template <class T>
    void Clear(const Template<T>& from) {
        Clear(from.GetAsset().get());
    }

    /// Idle instances of a template, for statistics and checks.
    template <class T>
    std::size_t CountIdle(const Template<T>& from) const {
        return CountIdle(from.GetAsset().get());
    }

    /// Whether the spawn with this number is still out.
    bool IsOut(std::uint32_t slot, std::uint64_t number) const;

private:
    /// An instance that the pool made, out or idle.
    struct Instance {
        Ref<Object> object;
        /// Its address, which indexes `slotsByObject` even after it has gone.
        const Object* address = nullptr;
        /// Null once its template's pool has been cleared.
        const TemplateAsset* from = nullptr;
        /// The number of its latest spawn; 0 for a free slot.
        std::uint64_t number = 0;
        bool out = false;
    };
    /// The instances of one template.
    struct Shelf {
        std::shared_ptr<const TemplateAsset> from;
        /// Slots of idle instances, the latest put back last.
        std::vector<std::uint32_t> idle;
    };
    struct Handed {
        Ref<Object> object;
        std::uint32_t slot;
        std::uint64_t number;
    };

    Handed SpawnObject(const std::shared_ptr<const TemplateAsset>& from, const SpawnOptions& options);
    /// An idle instance of the shelf that still exists, taken off it.
    std::optional<std::uint32_t> TakeIdle(Shelf& shelf);
    /// Places a reused instance as a new one of its template would be.
    void Place(Object& object, const Object& prototype, const SpawnOptions& options);
    bool Despawn(std::uint32_t slot, std::uint64_t number);
    bool PutBack(std::uint32_t slot);
    void Clear(const TemplateAsset* from);
    void ClearShelf(Shelf& shelf);
    std::size_t CountIdle(const TemplateAsset* from) const;
    std::uint32_t Allocate();
    void Free(std::uint32_t slot);
    /// The hidden root in the persistent scene under which idle instances wait.
    Object& GetStore();

    std::vector<Instance> instances;
    std::vector<std::uint32_t> freeSlots;
    std::map<const TemplateAsset*, Shelf> shelves;
    std::unordered_map<const Object*, std::uint32_t> slotsByObject;
    Ref<Object> store;
    std::uint64_t spawns = 0;
    Pool* previous = nullptr;
};

/// One spawn of the pool, a small value: the instance and the spawn's own number. Once that spawn is despawned the
/// handle is stale, and gives and despawns nothing, even while its instance is out again for someone else.
template <class T = Object>
class Spawned {
public:
    /// Empty: never out.
    Spawned() = default;

    /// The instance (its root's T) while this spawn is out; null once it has been despawned or destroyed.
    T* Get() const {
        const Pool* pool = Pool::TryCurrent();
        return pool != nullptr && pool->IsOut(slot, number) ? instance.Get() : nullptr;
    }
    bool IsOut() const { return Get() != nullptr; }
    explicit operator bool() const { return IsOut(); }
    /// Throws StaleReferenceError once the spawn is over.
    T* operator->() const {
        T* out = Get();
        if (out == nullptr) {
            Detail::ThrowStaleReference(TypeName<T>());
        }
        return out;
    }
    /// Counts up across the application's spawns, from 1.
    std::uint64_t GetNumber() const { return number; }

    friend bool operator==(const Spawned& a, const Spawned& b) { return a.slot == b.slot && a.number == b.number; }

private:
    friend class Pool;

    Ref<T> instance;
    std::uint32_t slot = 0;
    std::uint64_t number = 0;
};

template <class T>
Spawned<T> Pool::Spawn(const Template<T>& from, const SpawnOptions& options) {
    const Handed handed = SpawnObject(from.GetAsset(), options);
    Spawned<T> spawned;
    if constexpr (std::is_same_v<T, Object>) {
        spawned.instance = handed.object;
    } else if (const Object* object = handed.object.Get()) {
        spawned.instance = Ref<T>(object->GetComponent<T>());
    }
    spawned.slot = handed.slot;
    spawned.number = handed.number;
    return spawned;
}

}  // namespace Engine
