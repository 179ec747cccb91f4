#pragma once

#include <exception>

#include "engine/inject/binding.h"
#include "engine/scene/asset.h"

namespace Engine {

/// One binding statement of an installer, read left to right:
///
///     container.Bind<ISounds, IHaptics>().To<VortaneSounds>().Eager();
///     container.Bind<const SoundSettings>().FromResource("Settings/SoundSettings");
///     container.Bind<Joystick>().FromNewObject();
///
/// The first contract is the implementation until `To` or a `From` names another; a concrete first contract
/// binds to itself, and interfaces after it bind the same instance. Every binding is one instance, made on first
/// use unless it is eager. The statement takes effect when it ends, at the semicolon.
template <class Impl, class... Contracts>
class Binder {
public:
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;
    ~Binder() noexcept(false) { Detail::EndStatement(container, binding, std::uncaught_exceptions() > unwinding); }

    /// The class that answers for the contracts: made by default construction, then its members are injected.
    template <class U>
    Binder<U, Contracts...> To() {
        Open();
        SetNew<U>(binding);
        return Binder<U, Contracts...>(container, binding);
    }

    /// Made when the container starts, or at once when it has started.
    Binder& Eager() {
        Open().eager = true;
        return *this;
    }
    /// One of several bindings of the same contracts, which an injected member asks for by this id.
    Binder& WithId(std::string_view id) {
        Open().id = id;
        return *this;
    }
    /// Only the contracts that this container does not bind yet (with the same id); nothing if it binds them all.
    Binder& IfNotBound() {
        Open().onlyIfUnbound = true;
        return *this;
    }

    /// An instance that someone else owns; it is not injected.
    template <class U>
    Binder& FromInstance(U& instance) {
        Detail::Binding& open = Open();
        open.source = Detail::BindingSource::Instance;
        open.template Describe<U, Contracts...>();
        open.make = nullptr;
        open.instance = const_cast<void*>(static_cast<const void*>(&instance));
        open.state = Detail::Binding::State::Made;
        if constexpr (std::derived_from<U, Referable>) {
            open.owner = Ref<Referable>(const_cast<Referable&>(static_cast<const Referable&>(instance)));
        } else if constexpr (std::is_polymorphic_v<U>) {
            open.owner = Ref<Referable>(const_cast<Referable*>(dynamic_cast<const Referable*>(&instance)));
        }
        return *this;
    }
    /// An instance that the container takes over; it is not injected.
    template <class U>
    Binder& FromInstance(std::unique_ptr<U> instance) {
        static_assert(!std::derived_from<U, Component>, "Components belong to their objects, not to a container.");
        FromInstance(*instance);
        binding.kept = std::move(instance);
        return *this;
    }
    /// Made by `make(Container&)`, which returns a std::unique_ptr to the implementation: for constructor
    /// arguments. What it makes is not injected.
    template <class F>
    Binder& FromMethod(F make) {
        using Made = typename std::invoke_result_t<F&, Container&>::element_type;
        Detail::Binding& open = Open();
        open.source = Detail::BindingSource::Method;
        open.template Describe<Made, Contracts...>();
        open.make = [make = std::move(make)](Container& owner, Detail::Binding& self) mutable -> void* {
            std::unique_ptr<Made> made = make(owner);
            void* at = made.get();
            self.kept = std::move(made);
            return at;
        };
        return *this;
    }
    /// The settings asset at a content path, through the container's ContentLoader. Assets are shared, so the
    /// contracts are read-only: `Bind<const SoundSettings>()`.
    Binder& FromResource(std::string_view path) {
        static_assert(std::is_const_v<Impl> && std::derived_from<std::remove_const_t<Impl>, Asset>,
                      "A resource binding binds a settings asset, read-only: Bind<const T>() with T an Asset.");
        Detail::Binding& open = Open();
        open.source = Detail::BindingSource::Resource;
        open.template Describe<Impl, Contracts...>();
        open.path = path;
        open.fromAsset = [](const Asset& asset) -> const void* { return dynamic_cast<Impl*>(&asset); };
        return *this;
    }
    /// The component on a new object in the container's scene, named after the type unless a name is given.
    Binder& FromNewObject(std::string_view name = {}) {
        static_assert(std::derived_from<Impl, Component> && !std::is_abstract_v<Impl>,
                      "A new object's binding names a component class that can be made: To<T>() first.");
        Detail::Binding& open = Open();
        open.source = Detail::BindingSource::NewObject;
        open.template Describe<Impl, Contracts...>();
        open.path = name.empty() ? std::string(ShortTypeName(TypeName<Impl>())) : std::string(name);
        return *this;
    }
    /// The first component of the implementation's type in a new instance of the template at a content path,
    /// in the container's scene.
    Binder& FromTemplate(std::string_view path) {
        static_assert(std::is_polymorphic_v<Impl> && !std::is_const_v<Impl>,
                      "A template's binding names a component class or an interface of one.");
        Detail::Binding& open = Open();
        open.source = Detail::BindingSource::Template;
        open.template Describe<Impl, Contracts...>();
        open.path = path;
        open.fromComponent = [](Component& component) -> void* { return dynamic_cast<Impl*>(&component); };
        return *this;
    }

private:
    friend class Container;
    template <class, class...>
    friend class Binder;

    Binder(Container& owner, Detail::Binding& statement)
        : container(owner), binding(statement), unwinding(std::uncaught_exceptions()) {}

    Detail::Binding& Open() {
        if (!Detail::IsOpenStatement(container, binding)) {
            Detail::ThrowClosedStatement(TypeName<Impl>());
        }
        return binding;
    }

    template <class U>
    static void SetNew(Detail::Binding& open) {
        static_assert(!std::derived_from<U, Component>,
                      "A component lives on an object: bind it with FromNewObject, FromTemplate or FromInstance.");
        static_assert(std::is_default_constructible_v<U> && !std::is_abstract_v<U>,
                      "The container makes an implementation by default construction; use FromMethod to pass "
                      "constructor arguments.");
        open.source = Detail::BindingSource::New;
        open.template Describe<U, Contracts...>();
        open.make = [](Container& /*owner*/, Detail::Binding& self) -> void* {
            auto made = std::make_unique<U>();
            void* at = made.get();
            self.kept = std::move(made);
            return at;
        };
    }

    Container& container;
    Detail::Binding& binding;
    int unwinding;
};

}  // namespace Engine
