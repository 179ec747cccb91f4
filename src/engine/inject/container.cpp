/*
 * Turns binding statements into instances and runs their lifecycles. A statement is built in
 * `pending` and, when it ends, joins `bindings`, which owns it, and the index `byContract`.
 * Resolve looks a key up in that index and then in the parent, and Make creates the instance the
 * first time it is needed. Start moves the container through its phases once: eager services,
 * queued injections, lifecycle services. Tick and LateTick then serve the container before its
 * children, while Dispose takes children first and bindings last to first, and leaves a container
 * that refuses further use.
 */
#include "engine/inject/container.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/inject/content_loader.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

std::string_view ShortName(TypeKey key) {
    return ShortTypeName(key.name);
}

// Gives `ISounds` for an empty id, and `ISounds with id "menu"` for the id `menu`.
std::string DescribeKey(TypeKey key, std::string_view id) {
    return id.empty() ? std::string(ShortName(key)) : Format("{0} with id \"{1}\"", ShortName(key), id);
}

// Needs `binding.type`, which Describe sets.
std::string_view ImplementationName(const Detail::Binding& binding) {
    return binding.type->GetShortName();
}

// IDisposable is left out on purpose: a service that is only disposable need not be made just to
// be disposed of, and Dispose passes over a binding that was never made.
bool HasLifecycle(const Detail::Binding& binding) {
    return binding.asInitializable != nullptr || binding.asTickable != nullptr || binding.asLateTickable != nullptr;
}

// Compares addresses of the same lifecycle interface, so one instance reached through two bindings
// counts as one.
template <class Lifecycle>
bool Holds(const std::vector<Lifecycle>& list, const void* service) {
    return std::ranges::any_of(list, [service](const auto& ticked) { return ticked.service == service; });
}

}  // namespace

namespace Detail {

// Compares addresses only and never reads `binding`, which may already have been destroyed with
// its statement.
bool IsOpenStatement(const Container& container, const Binding& binding) {
    return container.pending.get() == &binding;
}

void ThrowClosedStatement(std::string_view type) {
    throw Error(Format("A binder of {0} was used after its statement had ended: make each binding in one statement.",
                       ShortTypeName(type)));
}

// `To` gives a second binder for the same binding, so two destructors may come here for one
// statement. The first ends it; the other finds it no longer open and does nothing.
void EndStatement(Container& container, Binding& binding, bool abandoned) {
    if (IsOpenStatement(container, binding)) {
        container.EndStatement(abandoned);
    }
}

}  // namespace Detail

Container::Container() = default;

// Takes a Container& but copies nothing: the new container starts without bindings and keeps only
// the address of its parent, which must outlive it.
Container::Container(Container& parentContainer) : parent(&parentContainer) {}

Container::~Container() {
    // What fails while the container goes is logged: a destructor must not throw.
    Log::Guard([this] { Dispose(); });
}

Container& Container::MakeChild() {
    CheckUsable();
    // The list holds pointers, so the reference returned stays valid when more children are added.
    children.push_back(std::unique_ptr<Container>(new Container(*this)));
    return *children.back();
}

void Container::RemoveChild(Container& child) {
    const auto found = std::ranges::find_if(children, [&child](const auto& owned) { return owned.get() == &child; });
    if (found != children.end()) {
        // Taken out of the list before it is disposed of, so that code run by its services no
        // longer finds it among the children. It is destroyed at the end of this block, where its
        // destructor finds it already disposed.
        const std::unique_ptr<Container> removed = std::move(*found);
        children.erase(found);
        removed->Dispose();
    }
}

Detail::Binding& Container::OpenStatement() {
    CheckUsable();
    // A binder that is still alive, say in a named variable, has its statement ended here and
    // can't be used afterwards.
    EndStatement(false);
    pending = std::make_unique<Detail::Binding>();
    return *pending;
}

void Container::EndStatement(bool abandoned) {
    // Moved out first, so that no statement is left open, whichever way this method ends.
    std::unique_ptr<Detail::Binding> binding = std::move(pending);
    if (!binding || abandoned) {
        return;
    }
    // New is the default source, so a statement that never chose one arrives here as New without a
    // `make`.
    if (binding->source == Detail::BindingSource::New && !binding->make) {
        throw Error(
            Format("The binding of {0} names nothing that could answer for it: add To<T>(), or bind it "
                   "from an instance, a method or content.",
                   ImplementationName(*binding)));
    }
    if (binding->onlyIfUnbound) {
        // Only this container is searched, not its parents. With A already bound here, a statement
        // for A and B goes on with B alone.
        std::erase_if(binding->contracts, [this, &binding](const Detail::Binding::Contract& contract) {
            return !FindHere(contract.key, binding->id).empty();
        });
        if (binding->contracts.empty()) {
            return;
        }
    }
    AddBinding(std::move(binding));
}

void Container::AddBinding(std::unique_ptr<Detail::Binding> binding) {
    // The reference outlives the move because the binding stays at its own heap address;
    // `byContract` relies on the same when `bindings` grows.
    Detail::Binding& added = *binding;
    bindings.push_back(std::move(binding));
    for (const Detail::Binding::Contract& contract : added.contracts) {
        byContract[contract.key.tag].push_back(&added);
    }
    if (phase == Phase::Started && (added.eager || HasLifecycle(added))) {
        Make(added);
        // Make returns early for an instance given ready-made, so the two calls after it are what
        // enlist and initialise that one. For a binding made just now they find the work done and
        // change nothing.
        Enlist(added);
        InitializeOnce(added);
    }
}

// Only the contract goes. The binding stays in `bindings`, so an instance already made keeps
// ticking and is disposed of with the container.
void Container::RemoveContract(TypeKey key, std::string_view id) {
    const auto found = byContract.find(key.tag);
    if (found == byContract.end()) {
        return;
    }
    std::erase_if(found->second, [key, id](Detail::Binding* binding) {
        if (binding->id != id) {
            return false;
        }
        std::erase_if(binding->contracts, [key](const auto& contract) { return contract.key == key; });
        return true;
    });
}

// Returns a copy, so callers can make instances while they go through it, even if that binds more.
// Ids must match exactly: an empty id finds only bindings without one.
std::vector<Detail::Binding*> Container::FindHere(TypeKey key, std::string_view id) const {
    std::vector<Detail::Binding*> found;
    if (const auto bound = byContract.find(key.tag); bound != byContract.end()) {
        for (Detail::Binding* binding : bound->second) {
            if (binding->id == id) {
                found.push_back(binding);
            }
        }
    }
    return found;
}

// The nearest container with a match answers, so a child's binding hides its parent's. `optional`
// covers only a missing binding: two matches in one container throw all the same.
void* Container::Resolve(TypeKey key, std::string_view id, bool optional, std::string_view requester) {
    CheckUsable();
    const std::vector<Detail::Binding*> here = FindHere(key, id);
    if (here.size() == 1) {
        return InstanceAs(*here.front(), key);
    }
    if (here.size() > 1) {
        throw Error(
            Format("{0} is bound {1} times{2}: give the bindings ids, or ask for all of them with "
                   "ResolveAll.",
                   DescribeKey(key, id), here.size(),
                   requester.empty() ? std::string() : Format(", and {0} needs one", requester)));
    }
    // Asked for after the bindings and before the parent, so whoever needs a Container gets the
    // one that is resolving, not the outermost.
    if (key == KeyOf<Container>() && id.empty()) {
        return this;
    }
    if (parent != nullptr) {
        return parent->Resolve(key, id, optional, requester);
    }
    if (optional) {
        return nullptr;
    }
    throw Error(Format("Nothing is bound to {0}{1}: bind it in an installer.", DescribeKey(key, id),
                       requester.empty() ? std::string() : Format(", which {0} needs", requester)));
}

void Container::ResolveAllInto(std::vector<void*>& found, TypeKey key, std::string_view id) {
    CheckUsable();
    // Outermost first: with two bindings in the parent and one here, the parent's two come before
    // this one. Nothing is hidden, unlike in Resolve.
    if (parent != nullptr) {
        parent->ResolveAllInto(found, key, id);
    }
    for (Detail::Binding* binding : FindHere(key, id)) {
        found.push_back(InstanceAs(*binding, key));
    }
}

void* Container::InstanceAs(Detail::Binding& binding, TypeKey key) {
    void* instance = Make(binding);
    // An empty owner means that the lifetime isn't tracked; only an owner that was set and has
    // since died is an error.
    if (!binding.owner.IsEmpty() && !binding.owner.IsAlive()) {
        throw StaleReferenceError(
            Format("{0} is bound to a component that has been destroyed: bind the one that "
                   "replaces it, or unbind it when it goes.",
                   ShortName(key)));
    }
    // The contract's address may differ from the implementation's, so the instance must go through
    // the cast stored for this key. The search can fail if RemoveContract ran while the instance
    // was being made.
    for (const Detail::Binding::Contract& contract : binding.contracts) {
        if (contract.key == key) {
            return contract.cast(instance);
        }
    }
    throw Error(Format("{0} has lost its binding while being resolved.", ShortName(key)));
}

// Makes the instance once and returns the implementation's address, not a contract's. Bindings
// from an instance enter as Made and leave at the first check.
void* Container::Make(Detail::Binding& binding) {
    using State = Detail::Binding::State;
    if (binding.state == State::Made) {
        return binding.instance;
    }
    // Reached when a constructor, a bound method or a content load asks, directly or through
    // others, for the very binding it is making.
    if (binding.state == State::Making) {
        throw Error(
            Format("{0} needs itself while it is being made: let one of the services in the cycle reach "
                   "the other through an injected member, or through LazyInjected.",
                   ImplementationName(binding)));
    }
    binding.state = State::Making;
    try {
        switch (binding.source) {
            case Detail::BindingSource::New:
            case Detail::BindingSource::Method:
                // `make` also puts the ownership into `binding.kept`; the pointer returned only
                // refers to it.
                binding.instance = binding.make(*this, binding);
                if (binding.instance == nullptr) {
                    throw Error(Format("The method bound for {0} made nothing.", ImplementationName(binding)));
                }
                break;
            case Detail::BindingSource::Resource: {
                // The loader is itself resolved, here or in a parent, so it must be bound before a
                // binding from content is made.
                auto& loader = *static_cast<ContentLoader*>(
                    Resolve(KeyOf<ContentLoader>(), {}, false, ImplementationName(binding)));
                std::shared_ptr<const Asset> asset = loader.LoadAsset(binding.path);
                if (!asset) {
                    throw Error(
                        Format("There is no settings asset at \"{0}\" for {1}: check the path in the "
                               "installer.",
                               binding.path, ImplementationName(binding)));
                }
                const void* typed = binding.fromAsset(*asset);
                if (typed == nullptr) {
                    throw Error(Format("The settings asset at \"{0}\" is not a {1}.", binding.path,
                                       ImplementationName(binding)));
                }
                // The const is dropped only for storage: FromResource demands a const
                // implementation, and Describe then accepts const contracts only.
                binding.instance = const_cast<void*>(typed);
                binding.kept = std::move(asset);
                break;
            }
            case Detail::BindingSource::NewObject:
            case Detail::BindingSource::Template:
                MakeObject(binding);
                break;
            case Detail::BindingSource::Instance:
                break;
        }
        // The instance is reachable from here on, so that members that form a cycle find each other.
        binding.state = State::Made;
        if (binding.source == Detail::BindingSource::New) {
            // If A and B have each other as members, making A injects B, and B's injection gets A
            // back from the Made check, with A's own members perhaps not all filled yet.
            binding.type->Inject(binding.instance, *this);
        } else if (binding.detached) {
            // The whole tree is injected while still detached, so its components have their
            // members before the object enters a scene.
            Inject(*binding.detached);
            binding.object = Ref<Object>(World::Current().Adopt(std::move(binding.detached), GetHome(), nullptr));
        }
    } catch (...) {
        // Back to Unmade with everything released, so the next request tries again from the start
        // instead of reporting a cycle.
        binding.state = State::Unmade;
        binding.instance = nullptr;
        binding.kept.reset();
        binding.owner.Reset();
        binding.detached.reset();
        throw;
    }
    // Before this phase Start enlists and initialises in passes of its own; a service first made
    // later has to catch up here.
    if (phase == Phase::Started) {
        Enlist(binding);
        InitializeOnce(binding);
    }
    return binding.instance;
}

// Fills in `detached`, `instance` and `owner`, and leaves injecting and placing the object to
// Make.
void Container::MakeObject(Detail::Binding& binding) {
    World& world = World::Current();
    if (binding.source == Detail::BindingSource::NewObject) {
        binding.detached = world.CreateTemplateObject(binding.path);
        Component& component = binding.detached->AddComponent(*binding.type);
        // The Component part may lie at another address than the implementation, which is what
        // `instance` must hold.
        binding.instance = binding.type->FromComponent(component);
        binding.owner = Ref<Referable>(static_cast<Referable&>(component));
        return;
    }
    auto& loader =
        *static_cast<ContentLoader*>(Resolve(KeyOf<ContentLoader>(), {}, false, ImplementationName(binding)));
    const std::shared_ptr<const Object> original = loader.LoadTemplate(binding.path);
    if (!original) {
        throw Error(Format("There is no template at \"{0}\" for {1}: check the path in the installer.", binding.path,
                           ImplementationName(binding)));
    }
    binding.detached = world.CloneDetached(*original);
    binding.detached->VisitTree(true, [&binding](const Object& object) {
        for (const auto& component : object.GetComponents()) {
            if (void* found = binding.fromComponent(*component)) {
                binding.instance = found;
                binding.owner = Ref<Referable>(static_cast<Referable&>(*component));
                return false;
            }
        }
        return true;
    });
    // Relies on `instance` being null on entry, which holds for a new binding and is restored by
    // Make after a failure.
    if (binding.instance == nullptr) {
        throw Error(Format("The template at \"{0}\" has no {1}.", binding.path, ImplementationName(binding)));
    }
}

void Container::Enlist(Detail::Binding& binding) {
    if (binding.state != Detail::Binding::State::Made) {
        return;
    }
    if (binding.asTickable != nullptr) {
        ITickable* service = binding.asTickable(binding.instance);
        if (!Holds(tickables, service)) {
            // The owner goes along with the service, so that Tick can pass over a component that
            // has been destroyed.
            tickables.push_back({service, binding.owner});
        }
    }
    if (binding.asLateTickable != nullptr) {
        ILateTickable* service = binding.asLateTickable(binding.instance);
        if (!Holds(lateTickables, service)) {
            lateTickables.push_back({service, binding.owner});
        }
    }
}

void Container::InitializeOnce(Detail::Binding& binding) {
    if (binding.asInitializable == nullptr || binding.state != Detail::Binding::State::Made) {
        return;
    }
    IInitializable* service = binding.asInitializable(binding.instance);
    // Recorded before the call, so a service that is reached again during its own Initialize, or
    // through a second binding, isn't initialised twice.
    if (initialised.insert(service).second) {
        service->Initialize();
    }
}

void Container::CheckUsable() const {
    if (phase == Phase::Disposed) {
        throw Error(
            "This container has been disposed, with its scene or with the application: nothing binds or "
            "resolves in it any more.");
    }
}

void Container::Start() {
    CheckUsable();
    // Ends a statement that is still open, so that its binding takes part in the start.
    EndStatement(false);
    // A second call, or one made by a service during the start, goes no further.
    if (phase != Phase::Binding) {
        return;
    }
    phase = Phase::Starting;
    // Indices, since a service that is made may bind more.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i]->eager) {
            Make(*bindings[i]);
        }
    }
    // Queued objects get their members after the eager services are made, and before Start
    // initialises any service.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        InjectQueued(queue[i]);
    }
    queue.clear();
    // Every initialisable exists before the first is initialised, so that each may use the others.
    phase = Phase::Initialising;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (HasLifecycle(*bindings[i])) {
            Make(*bindings[i]);
            Enlist(*bindings[i]);
        }
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        InitializeOnce(*bindings[i]);
    }
    phase = Phase::Started;
}

void Container::Tick() {
    for (std::size_t i = 0; i < tickables.size(); ++i) {
        // A copy, reached by index: a Tick may make a service that joins the list, and growing it
        // would leave a reference or an iterator dangling.
        const Ticked<ITickable> ticked = tickables[i];
        if (ticked.owner.IsEmpty() || ticked.owner.IsAlive()) {
            // Guarded one by one, so an error in one service doesn't keep the others from their
            // tick.
            Log::Guard([&ticked] { ticked.service->Tick(); });
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->Tick();
    }
}

void Container::LateTick() {
    for (std::size_t i = 0; i < lateTickables.size(); ++i) {
        const Ticked<ILateTickable> ticked = lateTickables[i];
        if (ticked.owner.IsEmpty() || ticked.owner.IsAlive()) {
            Log::Guard([&ticked] { ticked.service->LateTick(); });
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->LateTick();
    }
}

void Container::Dispose() {
    if (phase == Phase::Disposed) {
        return;
    }
    // An unfinished statement is dropped, not bound.
    EndStatement(true);
    // Children go first, since their services may still use those of this container.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->Dispose();
    }
    std::unordered_set<IDisposable*> disposed;
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding) {
        Detail::Binding& held = **binding;
        const bool alive = held.owner.IsEmpty() || held.owner.IsAlive();
        if (held.asDisposable != nullptr && held.state == Detail::Binding::State::Made && alive) {
            IDisposable* service = held.asDisposable(held.instance);
            // One service under two bindings is disposed of once.
            if (disposed.insert(service).second) {
                Log::Guard([service] { service->Dispose(); });
            }
        }
    }
    // Set only after the services were disposed of, so their Dispose could still resolve here. The
    // destructors that run below can't.
    phase = Phase::Disposed;
    tickables.clear();
    lateTickables.clear();
    queue.clear();
    World* world = World::TryCurrent();
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding) {
        // The object may be gone already with its scene, and the world itself may no longer exist.
        if (Object* object = (*binding)->object.Get(); object != nullptr && world != nullptr) {
            world->Destroy(*object);
        }
        (*binding)->kept.reset();
    }
    byContract.clear();
    bindings.clear();
}

void Container::InjectComponent(Component& component, InjectionSource& source) {
    const TypeInfo& type = component.GetType();
    if (type.HasInjections()) {
        // Inject expects the address of the component's own type, hence the conversion from
        // Component. The source need not be a container.
        type.Inject(type.FromComponent(component), source);
    }
}

void Container::Inject(Object& tree) {
    CheckUsable();
    tree.VisitTree(true, [this](const Object& object) {
        for (const auto& component : object.GetComponents()) {
            InjectComponent(*component, *this);
        }
        return true;
    });
}

void Container::InjectQueued(const QueuedObject& queued) {
    // With a type, the entry is a bare address and the object must live until Start. Otherwise it
    // is a reference to a component, which is passed over if destroyed in the meantime.
    if (queued.type != nullptr) {
        queued.type->Inject(queued.object, *this);
    } else if (Component* component = queued.component.Get()) {
        InjectComponent(*component, *this);
    }
}

// Without a scene of its own, the container places its objects in the persistent scene.
Scene& Container::GetHome() const {
    return home != nullptr ? *home : World::Current().GetPersistentScene();
}

Component& Container::NewObjectWith(const TypeInfo& type, InjectionSource& source) {
    CheckUsable();
    World& world = World::Current();
    std::unique_ptr<Object> object = world.CreateTemplateObject(std::string(type.GetShortName()));
    Component& component = object->AddComponent(type);
    // Injected before the object is placed: if this throws, the object is destroyed here and no
    // scene has seen it. No binding records the object, so Dispose doesn't destroy it.
    InjectComponent(component, source);
    world.Adopt(std::move(object), GetHome(), nullptr);
    return component;
}

}  // namespace Engine
