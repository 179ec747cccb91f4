#pragma once

#include <string_view>

namespace Engine {

/// The qualified name of a type as the compiler spells it, such as "Kestrova::Vortane::Coffer". It is known at
/// compile time, so no class repeats its own name in a string.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = function.find(marker) + marker.size();
    return function.substr(start, function.rfind(']') - start);
}

/// The name without its namespaces: "Coffer" for "Kestrova::Vortane::Coffer", "List<Game::Point>" for a template.
constexpr std::string_view ShortTypeName(std::string_view qualified) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == '<') {
            ++depth;
        } else if (qualified[i] == '>') {
            --depth;
        } else if (depth == 0 && qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            start = i + 2;
        }
    }
    return qualified.substr(start);
}

}  // namespace Engine
