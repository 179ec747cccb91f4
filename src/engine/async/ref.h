#pragma once

#include <concepts>
#include <functional>

#include "engine/async/referable.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"

namespace Engine {

namespace Detail {
[[noreturn]] void ThrowEmptyReference(std::string_view type);
[[noreturn]] void ThrowStaleReference(std::string_view type);
}  // namespace Detail

/// A reference to an object, a component or an interface of one, which knows when its target has been destroyed.
/// It is false from then on, and using it throws StaleReferenceError: never undefined behaviour.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}               // NOLINT: a null reference reads naturally as nullptr
    Ref(T& target) : pointer(&target) {  // NOLINT: any target converts to a reference to itself
        const Referable& referable = AsReferable(target);
        slot = referable.GetSlot();
        generation = referable.GetGeneration();
    }
    Ref(T* target) {  // NOLINT: as above, and null gives an empty reference
        if (target != nullptr) {
            *this = Ref(*target);
        }
    }
    template <class U>
        requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
    Ref(const Ref<U>& other) : pointer(other.pointer), slot(other.slot), generation(other.generation) {}  // NOLINT

    /// True while the target lives.
    bool IsAlive() const { return pointer != nullptr && Referable::IsAlive(slot, generation); }
    explicit operator bool() const { return IsAlive(); }
    /// True when nothing was ever set, as opposed to a target that has gone.
    bool IsEmpty() const { return pointer == nullptr; }

    /// The target, or null once it has gone.
    T* Get() const { return IsAlive() ? pointer : nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    /// The same target seen as another of its classes or interfaces; empty if it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.pointer == b.pointer && a.slot == b.slot && a.generation == b.generation;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    template <class>
    friend class Ref;
    friend struct std::hash<Ref<T>>;

    static const Referable& AsReferable(T& target) {
        if constexpr (std::derived_from<T, Referable>) {
            return target;
        } else {
            return dynamic_cast<const Referable&>(target);
        }
    }

    T* Checked() const {
        if (pointer == nullptr) {
            Detail::ThrowEmptyReference(TypeName<T>());
        }
        if (!Referable::IsAlive(slot, generation)) {
            Detail::ThrowStaleReference(TypeName<T>());
        }
        return pointer;
    }

    T* pointer = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return (static_cast<std::size_t>(ref.slot) << 32U) ^ ref.generation;
    }
};
