#pragma once

#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace Kestrova::Vortane::Services {

/// The BSON form of a JSON object: members in their order, UTF-8 texts, whole numbers as 32-bit integers where
/// they fit and 64-bit ones where not, dates as UTC date-times in milliseconds. Throws Engine::Error for a value that
/// is not an object or a member name that holds a NUL.
std::string ToBson(const Engine::Json& object);

/// The JSON object of a BSON document whose root is a document. Throws Engine::Error for bytes that are not one
/// whole, well-formed document, for kinds of value that saves do not hold, and for nesting deeper than JSON text
/// allows.
Engine::Json FromBson(std::string_view bytes);

}  // namespace Kestrova::Vortane::Services
