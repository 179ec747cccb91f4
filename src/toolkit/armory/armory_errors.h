#pragma once

#include <exception>
#include <string>

#include "engine/async/ref.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Toolkit {

/// An operation that exists by name and does nothing yet: whoever wires it in gets this at the call.
class NotImplementedError : public Engine::Error {
public:
    NotImplementedError() : Error("The method or operation is not implemented.") {}
};

/// A component asked for as a type that it is not.
class InvalidCastError : public Engine::Error {
public:
    using Error::Error;
};

/// A unit of the armory (a projectile, a launcher) that was used when it could not serve, named by its place in the
/// scene and its type.
template <class T>
class NotAvailableUnitException : public Engine::Error {
public:
    explicit NotAvailableUnitException(T& unit) : Error(Describe(unit)), faultUnit(unit) {}
    NotAvailableUnitException(T& unit, const std::string& message)
        : Error(Describe(unit) + " Details: " + message), faultUnit(unit) {}
    /// The inner error stays reachable through std::rethrow_if_nested.
    NotAvailableUnitException(T& unit, const std::string& message, std::exception_ptr inner)
        : NotAvailableUnitException(unit, message) {
        innerError = std::move(inner);
    }

    const Engine::Ref<T>& GetFaultUnit() const { return faultUnit; }
    const std::exception_ptr& GetInnerError() const { return innerError; }

private:
    static std::string Describe(const T& unit) {
        return Engine::Format("Exception at game object '{0}' for unit of type '{1}'.", GetScenePath(unit.GetObject()),
                              Engine::TypeName<T>());
    }

    Engine::Ref<T> faultUnit;
    std::exception_ptr innerError;
};

}  // namespace Kestrova::Vortane::Toolkit
