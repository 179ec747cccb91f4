/*
 * Converts between keys and control names by switching the case of an enumerator name's first
 * letter.
 */
#include "engine/input/key.h"

#include "engine/core/enum_names.h"

namespace Engine {

std::string KeyControlName(Key key) {
    std::string name(EnumName(key));
    if (!name.empty()) {
        name.front() = static_cast<char>(name.front() - 'A' + 'a');
    }
    return name;
}

std::optional<Key> KeyFromControlName(std::string_view name) {
    if (name.empty() || name.front() < 'a' || name.front() > 'z') {
        return std::nullopt;
    }
    std::string capital(name);
    capital.front() = static_cast<char>(capital.front() - 'a' + 'A');
    const std::optional<Key> key = EnumFromName<Key>(capital);
    // The name "count" would otherwise yield Key::Count, which ends the list and is no key.
    return key == Key::Count ? std::nullopt : key;
}

}  // namespace Engine
