#pragma once

#include "engine/inject/injection_arguments.h"
#include "engine/scene/injected.h"

namespace Engine {

/// A service that is resolved on first use rather than at injection, named in the owner's description with
/// `.Inject(&Owner::member)` like an Injected. It reaches what is bound later than the owner was injected (a
/// view that publishes itself when its scene opens), and breaks cycles of services that use each other at once.
/// It resolves through the container that injected it, which outlives what it injects.
template <class T, bool isOptional = false>
class LazyInjected {
public:
    LazyInjected() = default;

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    /// Resolves on the first call; null for an optional one without a binding.
    T* Get() const {
        if (target == nullptr && source != nullptr) {
            target = static_cast<T*>(source->Resolve(KeyOf<T>(), id, isOptional, requester));
        }
        return target;
    }
    explicit operator bool() const { return Get() != nullptr; }

    void InjectFrom(InjectionSource& from, std::string_view bindingId, std::string_view owner) {
        target = nullptr;
        source = &from;
        id = bindingId;
        requester = owner;
        // An extra argument lives for one creation only: take it now, and keep the container behind it.
        if (const auto* arguments = dynamic_cast<const ArgumentSource*>(&from)) {
            target = static_cast<T*>(arguments->FindArgument(KeyOf<T>()));
            source = &arguments->GetFallback();
        }
    }

private:
    T& Checked() const {
        T* resolved = Get();
        if (resolved == nullptr) {
            Detail::ThrowNotInjected(TypeName<T>());
        }
        return *resolved;
    }

    InjectionSource* source = nullptr;
    /// Both name text that the owner's description keeps for the whole process.
    std::string_view id;
    std::string_view requester;
    mutable T* target = nullptr;
};

template <class T>
using OptionalLazyInjected = LazyInjected<T, true>;

}  // namespace Engine
