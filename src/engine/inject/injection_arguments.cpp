/*
 * Answers each request from the creation's extra arguments first: the earliest one whose key
 * equals the requested key wins, whatever the id, and otherwise the fallback decides.
 */
#include "engine/inject/injection_arguments.h"

namespace Engine {

void* ArgumentSource::Resolve(TypeKey key, std::string_view id, bool optional, std::string_view requester) {
    if (void* argument = FindArgument(key)) {
        return argument;
    }
    return container.Resolve(key, id, optional, requester);
}

void* ArgumentSource::FindArgument(TypeKey key) const {
    for (const InjectionArgument& argument : arguments) {
        if (argument.key == key) {
            return argument.value;
        }
    }
    return nullptr;
}

}  // namespace Engine
