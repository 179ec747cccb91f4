/*
 * Composes the error messages, leaving out the field part when the field is empty.
 */
#include "engine/core/errors.h"

namespace Engine {
namespace {

std::string Describe(const std::string& file, const std::string& field, const std::string& reason) {
    return field.empty() ? file + ": " + reason : file + ": " + field + ": " + reason;
}

}  // namespace

// The base is initialised before the members, so Describe reads the three strings before they are
// moved from.
DataError::DataError(std::string file, std::string field, std::string reason)
    : Error(Describe(file, field, reason)), file(std::move(file)), field(std::move(field)), reason(std::move(reason)) {}

CancelledError::CancelledError()
    : Error("The operation was cancelled before it finished; let the waiting code end without a result.") {}

}  // namespace Engine
