/*
 * Implements adding a switch as a no-op that ignores its argument.
 */
#include "framework/options/toggle_options.h"

namespace Kestrova::Vortane::Framework {

void ToggleOptions::AddOption(const ToggleOption& /*option*/) {}

}  // namespace Kestrova::Vortane::Framework
