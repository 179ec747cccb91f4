#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace Engine {

enum class PointerDevice : std::uint8_t { Mouse, Touchscreen };

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

/// A mouse or a finger that went down, moved or came up. The system's events and scripted ones alike arrive as
/// these, so that both take one path to the actions.
struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };

    Kind kind = Kind::Move;
    PointerDevice device = PointerDevice::Mouse;
    /// Pixels of the drawing surface from the bottom left.
    Vector2 position{0.0F};
    /// The mouse's button, for a press or a release.
    MouseButton button = MouseButton::Left;
    /// Tells fingers apart; the first finger down while none is down is the primary touch.
    std::int64_t finger = 0;
};

/// A key that went down or came up; the system's repeats while a key is held are not events.
struct KeyEvent {
    Key key = Key::Space;
    bool down = true;
};

/// Characters that the keyboard typed, in UTF-8, as the system composes them from the keys and the layout.
struct TextEvent {
    std::string text;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent>;

}  // namespace Engine
