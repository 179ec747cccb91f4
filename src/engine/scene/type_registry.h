#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/type_builder.h"

namespace Engine {

/// The described types that data may name. Each folder adds its types in one function that the application calls;
/// data names a type by its shortest unambiguous name ("Coffer", or "Vortane::Coffer" where two share a name).
class TypeRegistry {
public:
    template <class T>
    TypeRegistry& Add() {
        return Add(TypeOf<T>());
    }
    TypeRegistry& Add(const TypeInfo& type);

    /// The type with this name, or null; an ambiguous name throws Error, listing the full names to use instead.
    const TypeInfo* Find(std::string_view name) const;
    /// Every registered type, in the order of adding.
    const std::vector<const TypeInfo*>& GetTypes() const { return types; }

private:
    std::vector<const TypeInfo*> types;
    /// Every name a type can be called by: its short name and each longer qualified suffix.
    std::map<std::string, std::vector<const TypeInfo*>, std::less<>> byName;
};

}  // namespace Engine
