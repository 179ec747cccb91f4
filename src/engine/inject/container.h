#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/inject/binder.h"
#include "engine/inject/injection_arguments.h"

namespace Engine {

class Scene;
template <class T, class... Args>
class Factory;

/// Holds the services of the application or of one scene: it binds contracts to instances, fills the injected
/// members of what it makes and of what it is given, and runs the lifecycles of its services. What a container
/// does not bind it asks its parent for; asked for `Container`, it gives itself. Main thread only.
///
/// At start: the installers have bound, then the eager bindings are made, then the queued objects are injected,
/// then the initialisables are initialised in binding order. Components start after that, when the world runs
/// its starts. At teardown the disposables are disposed in reverse binding order, after the children's.
class Container final : public InjectionSource {
public:
    /// The application's container, which has no parent.
    Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    /// Disposes it if that has not happened yet.
    ~Container() override;

    Container* GetParent() const { return parent; }
    /// A container below this one, which it owns until RemoveChild or its own end.
    Container& MakeChild();
    /// Disposes and frees a child; harmless for one that is not a child of this container.
    void RemoveChild(Container& child);

    /// Where the objects of NewObject and Template bindings go: this scene, or the scene that keeps objects across
    /// loads when none is set.
    void SetScene(Scene* scene) { home = scene; }

    /// Opens a binding statement: see Binder. The first contract is the implementation unless the statement
    /// names another.
    template <class First, class... Rest>
    Binder<First, First, Rest...> Bind();
    /// Binds a Factory<T, Args...> that makes T with injection from this container.
    template <class T, class... Args>
    Binder<Factory<T, Args...>, Factory<T, Args...>> BindFactory();
    /// Replaces this container's bindings of T (with the same id) by the instance, at any time: the other
    /// contracts of the replaced bindings stay as they were. What was injected before keeps the old instance.
    template <class T>
    void Replace(T& instance, std::string_view id = {});

    /// The one instance bound to T here or in a parent; an Error when there is none or there are several.
    template <class T>
    T& Resolve(std::string_view id = {}) {
        return *static_cast<T*>(Resolve(KeyOf<T>(), id, false, {}));
    }
    /// The same, or null when nothing binds T.
    template <class T>
    T* TryResolve(std::string_view id = {}) {
        return static_cast<T*>(Resolve(KeyOf<T>(), id, true, {}));
    }
    /// Every instance bound to T (with the same id), the parents' first, each container's in binding order.
    template <class T>
    std::vector<T*> ResolveAll(std::string_view id = {});
    void* Resolve(TypeKey key, std::string_view id, bool optional, std::string_view requester) override;

    /// Fills the described injected members of an object that exists already.
    template <class T>
    void Inject(T& object) {
        if constexpr (std::derived_from<T, Component>) {
            InjectComponent(object, *this);
        } else {
            TypeOf<T>().Inject(&object, *this);
        }
    }
    /// The same for an object of a described type that the caller knows only by its description.
    void Inject(void* object, const TypeInfo& type) { type.Inject(object, *this); }
    /// Every component of an object tree, inactive children too.
    void Inject(Object& tree);
    /// Injected when the container starts, or at once when it has started. A component that is destroyed
    /// before then is skipped.
    template <class T>
    void QueueForInject(T& object);

    /// A new T by default construction, its injected members filled from `arguments` where their types match
    /// exactly and from the container otherwise. The object keeps pointers to the arguments it takes.
    template <class T, class... Args>
    std::unique_ptr<T> Instantiate(Args&... arguments);

    void Start();
    bool IsStarted() const { return phase != Phase::Binding; }
    /// The frame callbacks of the tickables in the order in which they were made, then the children's. Errors
    /// are reported and the others still run.
    void Tick();
    void LateTick();
    /// Disposes the children, then the disposables in reverse binding order, then frees what the container
    /// owns. Nothing resolves afterwards. Repeats are harmless.
    void Dispose();

private:
    friend bool Detail::IsOpenStatement(const Container& container, const Detail::Binding& binding);
    friend void Detail::EndStatement(Container& container, Detail::Binding& binding, bool abandoned);
    template <class, class...>
    friend class Factory;

    enum class Phase : std::uint8_t { Binding, Starting, Initialising, Started, Disposed };

    struct QueuedObject {
        void* object = nullptr;
        const TypeInfo* type = nullptr;
        /// Set for a component, which may go before the container starts.
        Ref<Component> component;
    };

    /// A service that runs each frame, and the component it is when a scene owns it.
    template <class Lifecycle>
    struct Ticked {
        Lifecycle* service = nullptr;
        Ref<Referable> owner;
    };

    explicit Container(Container& parentContainer);

    Detail::Binding& OpenStatement();
    void EndStatement(bool abandoned);
    void AddBinding(std::unique_ptr<Detail::Binding> binding);
    void RemoveContract(TypeKey key, std::string_view id);

    /// This container's bindings of the key and id, in binding order.
    std::vector<Detail::Binding*> FindHere(TypeKey key, std::string_view id) const;
    void* ResolveFrom(Container& asker, TypeKey key, std::string_view id, bool optional, std::string_view requester);
    void ResolveAllInto(std::vector<void*>& found, TypeKey key, std::string_view id);
    void* InstanceAs(Detail::Binding& binding, TypeKey key);
    void* Make(Detail::Binding& binding);
    void MakeObject(Detail::Binding& binding);
    void Enlist(Detail::Binding& binding);
    void InitializeOnce(Detail::Binding& binding);
    void CheckUsable() const;

    static void InjectComponent(Component& component, InjectionSource& source);
    void InjectQueued(const QueuedObject& queued);
    Scene& GetHome() const;
    /// A new object with a T for a factory: injected from `source`, then placed in this container's scene.
    Component& NewObjectWith(const TypeInfo& type, InjectionSource& source);

    Container* parent = nullptr;
    std::vector<std::unique_ptr<Container>> children;
    Scene* home = nullptr;
    Phase phase = Phase::Binding;
    std::unique_ptr<Detail::Binding> pending;
    std::vector<std::unique_ptr<Detail::Binding>> bindings;
    std::unordered_map<const void*, std::vector<Detail::Binding*>> byContract;
    std::vector<QueuedObject> queue;
    std::vector<Ticked<ITickable>> tickables;
    std::vector<Ticked<ILateTickable>> lateTickables;
    /// An instance is initialised once, however many bindings hold it.
    std::unordered_set<const IInitializable*> initialised;
};

/// Makes T with injection from the container that bound it, with extra arguments of the types Args that fill
/// members of exactly those types. A plain class comes as a std::unique_ptr; a component comes on a new object
/// in the container's scene, which owns it.
template <class T, class... Args>
class Factory {
public:
    explicit Factory(Container& owner) : container(owner) {}

    decltype(auto) Create(Args&... arguments) const {
        if constexpr (std::derived_from<T, Component>) {
            const std::array<InjectionArgument, sizeof...(Args)> extra{InjectionArgument::Of(arguments)...};
            ArgumentSource source(container, extra);
            return static_cast<T&>(container.NewObjectWith(TypeOf<T>(), source));
        } else {
            return container.Instantiate<T>(arguments...);
        }
    }

private:
    Container& container;
};

template <class First, class... Rest>
Binder<First, First, Rest...> Container::Bind() {
    Detail::Binding& binding = OpenStatement();
    using Self = Binder<First, First, Rest...>;
    if constexpr (std::is_default_constructible_v<First> && !std::is_abstract_v<First> && !std::is_const_v<First> &&
                  !std::derived_from<First, Component>) {
        Self::template SetNew<First>(binding);
    } else {
        // Named for messages; the statement's To or From gives the rest.
        binding.type = &TypeOf<std::remove_const_t<First>>();
    }
    return Self(*this, binding);
}

template <class T, class... Args>
Binder<Factory<T, Args...>, Factory<T, Args...>> Container::BindFactory() {
    using Made = Factory<T, Args...>;
    Detail::Binding& binding = OpenStatement();
    binding.source = Detail::BindingSource::Method;
    binding.template Describe<Made, Made>();
    // The factory makes from the container that holds its binding, not from the one that asks for it.
    binding.make = [](Container& owner, Detail::Binding& self) -> void* {
        auto made = std::make_unique<Made>(owner);
        void* at = made.get();
        self.kept = std::move(made);
        return at;
    };
    return Binder<Made, Made>(*this, binding);
}

template <class T>
void Container::Replace(T& instance, std::string_view id) {
    EndStatement(false);
    RemoveContract(KeyOf<T>(), id);
    Bind<T>().FromInstance(instance).WithId(id);
}

template <class T>
std::vector<T*> Container::ResolveAll(std::string_view id) {
    std::vector<void*> found;
    ResolveAllInto(found, KeyOf<T>(), id);
    std::vector<T*> all;
    all.reserve(found.size());
    for (void* instance : found) {
        all.push_back(static_cast<T*>(instance));
    }
    return all;
}

template <class T>
void Container::QueueForInject(T& object) {
    QueuedObject queued;
    if constexpr (std::derived_from<T, Component>) {
        queued.component = Ref<Component>(static_cast<Component&>(object));
    } else {
        queued.object = &object;
        queued.type = &TypeOf<T>();
    }
    if (IsStarted()) {
        InjectQueued(queued);
    } else {
        queue.push_back(std::move(queued));
    }
}

template <class T, class... Args>
std::unique_ptr<T> Container::Instantiate(Args&... arguments) {
    static_assert(!std::derived_from<T, Component>,
                  "A component is made on an object: instantiate a template, or bind a factory of it.");
    CheckUsable();
    auto made = std::make_unique<T>();
    const std::array<InjectionArgument, sizeof...(Args)> extra{InjectionArgument::Of(arguments)...};
    ArgumentSource source(*this, extra);
    TypeOf<T>().Inject(made.get(), source);
    return made;
}

}  // namespace Engine
