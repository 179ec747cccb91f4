/*
 * Builds the two errors that Ref's checked access throws, one for a reference never set and one
 * for a target since destroyed.
 */
#include "engine/async/ref.h"

#include "engine/core/text.h"

namespace Engine::Detail {

void ThrowEmptyReference(std::string_view type) {
    throw Error(
        Format("A reference to {0} was used before anything was assigned to it. Set it in the data or "
               "check it with IsEmpty() first.",
               ShortTypeName(type)));
}

// Checked() tests for null first, so an empty Ref never gets here.
void ThrowStaleReference(std::string_view type) {
    throw StaleReferenceError(
        Format("A reference to a {0} that has been destroyed was used. Test the reference "
               "before using it after a wait.",
               ShortTypeName(type)));
}

}  // namespace Engine::Detail
