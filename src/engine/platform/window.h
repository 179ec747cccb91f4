#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/platform/screen_size.h"

namespace Engine {

/// What the window tells the application.
struct WindowListener {
    /// The player closed the window.
    std::function<void()> closed;
    /// True when the window is minimised or the system sends the game to the background, false when it is back.
    std::function<void(bool)> paused;
    std::function<void(bool)> focused;
    /// The mouse, the fingers and the keys, in pixels of the drawing surface from the bottom left.
    std::function<void(const InputEvent&)> input;
};

/// The game's window with its OpenGL ES context: resizable, portrait, with the mouse standing in for a finger.
/// Only this class touches the system's video, so that a program without a window never does.
class Window {
public:
    /// Throws Error, in one sentence, when there is no display or no OpenGL ES 3.0.
    Window(const std::string& title, ScreenSize size, WindowListener listener);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Handles every waiting event of the system; with a wait, first waits up to that many seconds for one.
    void PumpEvents(double waitSeconds = 0.0);

    /// Shows what was drawn.
    void Present();

    /// In pixels of the drawing surface, which a dense display makes larger than the window's size.
    ScreenSize GetDrawableSize() const;
    /// The density of the display that holds the window, in dots per inch: the mean of its horizontal and vertical
    /// densities, or 0 when the system does not know it.
    float GetDpi() const;

    /// Starts or stops the system's text input, with its on-screen keyboard where there is one.
    void SetTextInput(bool active);

private:
    struct Native;
    std::unique_ptr<Native> native;
};

}  // namespace Engine
