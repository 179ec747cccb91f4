/*
 * Indexes described types by each name that data may write, so one lookup settles both short and
 * qualified names. Add files a type under its short name and its longer suffixes; Find then only
 * counts the entries under a name.
 */
#include "engine/scene/type_registry.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Engine {

TypeRegistry& TypeRegistry::Add(const TypeInfo& type) {
    // A second entry for the same type would make its own names ambiguous in Find.
    if (std::ranges::find(types, &type) != types.end()) {
        return *this;
    }
    types.push_back(&type);
    const std::string_view name = type.GetName();
    // Suffixes start after each "::" outside template arguments, from the shortest to the full name.
    const std::string_view shortName = ShortTypeName(name);
    std::size_t start = name.size() - shortName.size();
    byName[std::string(name.substr(start))].push_back(&type);
    while (start >= 2) {
        // Searching from start - 3 passes over the separator just before start.
        // "A::Vortane::Coffer" goes from 12 to 3 to 0.
        start = name.rfind("::", start - 3);
        start = start == std::string_view::npos ? 0 : start + 2;
        byName[std::string(name.substr(start))].push_back(&type);
        if (start == 0) {
            break;
        }
    }
    return *this;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = byName.find(name);
    if (found == byName.end()) {
        return nullptr;
    }
    if (found->second.size() > 1) {
        std::vector<std::string> candidates;
        for (const TypeInfo* type : found->second) {
            candidates.emplace_back(type->GetName());
        }
        throw Error(Format("The type name \"{0}\" is ambiguous: write one of {1}.", name, Join(candidates, ", ")));
    }
    return found->second.front();
}

}  // namespace Engine
