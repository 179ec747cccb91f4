/*
 * Cuts the bare enumerator name out of a signature. The result is a view into that text, which
 * must outlive it.
 */
#include "engine/core/enum_names.h"

namespace Engine::Detail {

std::string_view NameInSignature(std::string_view signature) {
    const std::size_t start = signature.rfind("V = ");
    if (start == std::string_view::npos) {
        return {};
    }
    std::string_view value = signature.substr(start + 4);
    value = value.substr(0, value.find_first_of("];"));
    // A cast such as "(Space::Kind)5" or a plain number means that the value has no name.
    if (value.empty() || value.front() == '(' || value.front() == '-' ||
        (value.front() >= '0' && value.front() <= '9')) {
        return {};
    }
    const std::size_t scope = value.rfind("::");
    return scope == std::string_view::npos ? value : value.substr(scope + 2);
}

}  // namespace Engine::Detail
