#pragma once

#include <cstdint>

#include "engine/async/frame.h"
#include "engine/async/ref.h"
#include "engine/scene/component_storage.h"
#include "engine/scene/type_builder.h"

namespace Engine {

class Object;
class Transform;
class World;

/// A piece of behaviour or data on an object. Its callbacks run in this order: created (once, at the first
/// activation or inside the instantiating call), enabled (at every activation), start (once, before its first
/// update), then each frame physics step, update and late update, then disabled and destroyed. A component that
/// does not override a per-frame callback costs nothing per frame for it.
class Component : public Referable, public CoroutineOwner {
public:
    static void Describe(TypeBuilder<Component>& type);

    Component() = default;
    ~Component() override;

    /// Components of one size live side by side, so that a frame's walk over them reads memory in order.
    static void* operator new(std::size_t size) { return ComponentStorage::Allocate(size); }
    static void operator delete(void* place, std::size_t size) noexcept { ComponentStorage::Free(place, size); }

    Object& GetObject() const { return *object; }
    Transform& GetTransform() const;
    /// The description of the most derived type.
    const TypeInfo& GetType() const { return *type; }

    bool IsEnabled() const { return enabled; }
    /// Enabling runs `Enabled` when the object is active; disabling runs `Disabled` and ends the routines.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    /// From its creation on, while enabled and on an active object: a routine may start in `Created`.
    bool CanRunRoutines() const override;
    std::string DescribeOwner() const override;

    /// The first component of type T on this object: a class, a base class or an interface.
    template <class T>
    T* GetComponent() const;

protected:
    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Start() {}
    virtual void PhysicsStep();
    virtual void Update();
    virtual void LateUpdate();
    virtual void Disabled() {}
    virtual void Destroyed() {}

private:
    friend class Object;
    friend class World;

    enum class Phase : std::uint8_t { PhysicsStep, Update, LateUpdate, Count };

    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    /// Whether `Enabled` ran last rather than `Disabled`.
    bool live = false;
    bool destroyed = false;
    /// Positions in the world's per-frame lists, or -1.
    std::int32_t phaseSlots[static_cast<int>(Phase::Count)] = {-1, -1, -1};
    std::int32_t startSlot = -1;
};

}  // namespace Engine
