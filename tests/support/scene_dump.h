#pragma once

#include <string_view>

#include "engine/core/json.h"

namespace Engine::Testing {

/// The object of that name among `objects` of a scene dump or below them, searched depth first; null when there is
/// none.
inline const Json* FindDumpedObject(const Json& objects, std::string_view name) {
    for (const Json& object : objects.GetItems()) {
        if (object["name"].GetString() == name) {
            return &object;
        }
        if (const Json* found = FindDumpedObject(object["children"], name)) {
            return found;
        }
    }
    return nullptr;
}

/// The object of that name in a dump of the open scenes, searched scene by scene; null when there is none.
inline const Json* FindInDumpedScenes(const Json& dump, std::string_view name) {
    for (const Json& scene : dump["scenes"].GetItems()) {
        if (const Json* found = FindDumpedObject(scene["roots"], name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Engine::Testing
