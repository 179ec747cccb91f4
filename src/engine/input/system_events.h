#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

union SDL_Event;

namespace Engine {

/// The input event that one of the system's events makes, if any. `windowSize` is the window's size in the
/// system's points, `drawableSize` its drawing surface in pixels, which a dense display makes larger. The mouse
/// stands for itself; touches that the system makes up from the mouse are left out, since the mouse reports them.
std::optional<InputEvent> TranslateSystemEvent(const SDL_Event& event, Vector2 windowSize, Vector2 drawableSize);

}  // namespace Engine
