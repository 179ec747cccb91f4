#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/inject/contracts.h"
#include "engine/scene/object.h"

namespace Engine {

class Asset;
class Container;

namespace Detail {

/// Where a binding's instance comes from.
enum class BindingSource : std::uint8_t {
    /// Made by default construction, then its described members are injected.
    New,
    /// Given by whoever bound it; not injected.
    Instance,
    /// Made by a function of the binder's; not injected.
    Method,
    /// A settings asset loaded from content.
    Resource,
    /// A component on a new object in the container's scene, injected with its object.
    NewObject,
    /// A component of a new instance of a template, injected with its object.
    Template,
};

/// From an implementation's address to one of its lifecycle interfaces.
template <class Lifecycle>
using LifecycleCast = Lifecycle* (*)(void* instance);

/// One binding statement: the contracts it answers, how its instance is made, and the instance once it is.
struct Binding {
    struct Contract {
        TypeKey key;
        /// From the implementation's address to the contract's, which differ under multiple inheritance.
        void* (*cast)(void* instance);
    };

    enum class State : std::uint8_t { Unmade, Making, Made };

    std::vector<Contract> contracts;
    std::string id;
    BindingSource source = BindingSource::New;
    /// The implementation, for messages, member injection and new components.
    const TypeInfo* type = nullptr;
    /// New and Method: makes the instance and keeps it in `kept`.
    std::function<void*(Container& container, Binding& self)> make;
    /// Resource and Template: the content path. NewObject: the object's name.
    std::string path;
    /// Resource: the asset as the implementation, or null when it is of another type.
    const void* (*fromAsset)(const Asset& asset) = nullptr;
    /// Template: the component as the implementation, or null when it is of another type.
    void* (*fromComponent)(Component& component) = nullptr;
    LifecycleCast<IInitializable> asInitializable = nullptr;
    LifecycleCast<ITickable> asTickable = nullptr;
    LifecycleCast<ILateTickable> asLateTickable = nullptr;
    LifecycleCast<IDisposable> asDisposable = nullptr;
    bool eager = false;
    bool onlyIfUnbound = false;

    State state = State::Unmade;
    void* instance = nullptr;
    /// What the container owns of the instance, or the loaded asset it shares.
    std::shared_ptr<const void> kept;
    /// For an instance that a scene owns: using it after it is destroyed is an error, not a dangling pointer.
    Ref<Referable> owner;
    /// NewObject and Template: the object made, destroyed with the container.
    Ref<Object> object;
    /// Between making a new object and placing it in its scene, once its members are injected.
    std::unique_ptr<Object> detached;

    /// The implementation, its contracts and the lifecycles it takes part in.
    template <class U, class... Contracts>
    void Describe() {
        using Plain = std::remove_const_t<U>;
        static_assert((std::is_convertible_v<U*, Contracts*> && ...),
                      "The implementation of a binding must derive from every contract it is bound to, and a "
                      "read-only instance binds read-only contracts only.");
        type = &TypeOf<Plain>();
        contracts = {Contract{KeyOf<Contracts>(), [](void* at) -> void* {
                                  return const_cast<std::remove_const_t<Contracts>*>(
                                      static_cast<Contracts*>(static_cast<U*>(at)));
                              }}...};
        asInitializable = Cast<Plain, IInitializable>();
        asTickable = Cast<Plain, ITickable>();
        asLateTickable = Cast<Plain, ILateTickable>();
        asDisposable = Cast<Plain, IDisposable>();
    }

private:
    template <class U, class Lifecycle>
    static LifecycleCast<Lifecycle> Cast() {
        if constexpr (std::derived_from<U, Lifecycle> && !std::is_const_v<U>) {
            return [](void* at) -> Lifecycle* { return static_cast<U*>(at); };
        } else {
            return nullptr;
        }
    }
};

/// Whether `binding` is the open statement of `container`; a binder lasts for its statement.
bool IsOpenStatement(const Container& container, const Binding& binding);
[[noreturn]] void ThrowClosedStatement(std::string_view type);
/// Ends the statement: it joins the container's bindings, unless it was left by an error.
void EndStatement(Container& container, Binding& binding, bool abandoned);

}  // namespace Detail
}  // namespace Engine
