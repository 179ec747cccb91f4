/*
 * Hands out VORTANE_VERSION as a new string on each call.
 */
#include "engine/platform/identity.h"

namespace Engine {

std::string GetVersion() {
    return VORTANE_VERSION;
}

}  // namespace Engine
