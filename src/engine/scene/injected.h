#pragma once

#include <string>

#include "engine/core/errors.h"
#include "engine/scene/type_info.h"

namespace Engine {

namespace Detail {
[[noreturn]] void ThrowNotInjected(std::string_view type);
}  // namespace Detail

/// A service that the container fills in, named in the owner's description with `.Inject(&Owner::member)`.
/// Without a binding, injection fails and names the type and the owner; the optional form stays null instead.
template <class T, bool isOptional = false>
class Injected {
public:
    Injected() = default;

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T* Get() const { return target; }
    explicit operator bool() const { return target != nullptr; }

    /// For tests and for code that builds an object by hand.
    void Set(T* value) { target = value; }

    void InjectFrom(InjectionSource& source, std::string_view id, std::string_view requester) {
        target = static_cast<T*>(source.Resolve(KeyOf<T>(), id, isOptional, requester));
    }

private:
    T& Checked() const {
        if (target == nullptr) {
            Detail::ThrowNotInjected(TypeName<T>());
        }
        return *target;
    }

    T* target = nullptr;
};

template <class T>
using OptionalInjected = Injected<T, true>;

}  // namespace Engine
