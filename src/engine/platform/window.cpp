/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events into calls of a
 * WindowListener. The constructor brings up video, window and context in that order, and Native
 * owns all three, so a failure at any step takes down what exists so far. Afterwards PumpEvents
 * takes events from SDL's queue and passes them to Native::Handle, which sorts them into closing,
 * pausing, focus and input. The listener runs inside PumpEvents, on the caller's thread.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/input/system_events.h"

namespace Engine {
namespace {

/// Without a display to name, trying one only makes the system's libraries print their own complaints.
bool MayHaveDisplay() {
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        // A variable that is set but empty names no display.
        return value != nullptr && *value != '\0';
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

/// SDL falls back to drivers that show nothing when no display answers; those count only when asked for by name.
bool IsDisplay(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // A requested "dummy" passes, while the same driver chosen by SDL as a fallback does not.
    return !name.empty() &&
           ((name != "offscreen" && name != "dummy") || (requested != nullptr && EqualsIgnoreCase(requested, name)));
}

}  // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowListener listener;
    bool minimised = false;

    Native() = default;
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    // The reverse of the order of creation: the context needs its window, and the window needs the
    // video subsystem. The null checks let a half-built Native be destroyed when the constructor
    // fails.
    ~Native() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                // SDL can post a quit as well when the last window closes, so one closing may call
                // `closed` twice; the listener must bear that.
                Call(listener.closed);
                break;
            // These two go straight to the listener and leave `minimised` alone, which follows the
            // window's own events.
            case SDL_APP_WILLENTERBACKGROUND:
                Call(listener.paused, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Call(listener.paused, false);
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(event.window);
                break;
            default:
                Translate(event);
                break;
        }
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_CLOSE:
                Call(listener.closed);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetMinimised(true);
                break;
            // Any of these shows that the window is visible again. SetMinimised drops repeats, so
            // maximising a window that was not minimised does not report a resume.
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                SetMinimised(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Call(listener.focused, true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Call(listener.focused, false);
                break;
            default:
                break;
        }
    }

    void Translate(const SDL_Event& event) const {
        if (!listener.input) {
            return;
        }
        int width = 0;
        int height = 0;
        // Both sizes are asked for with each event, so a resize or a move to a denser display
        // counts at once. They differ on a dense display: a window 540 wide may have a surface
        // 1080 wide.
        SDL_GetWindowSize(window, &width, &height);
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        const std::optional<InputEvent> translated =
            TranslateSystemEvent(event, Vector2(static_cast<float>(width), static_cast<float>(height)),
                                 Vector2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)));
        // An event without a translation is dropped here.
        if (translated) {
            listener.input(*translated);
        }
    }

    void SetMinimised(bool value) {
        if (minimised != value) {
            minimised = value;
            Call(listener.paused, value);
        }
    }

    template <class Callback, class... Args>
    static void Call(const Callback& callback, Args... args) {
        // Calling an empty std::function throws, so a listener may leave out the callbacks it has
        // no use for.
        if (callback) {
            callback(args...);
        }
    }
};

Window::Window(const std::string& title, ScreenSize size, WindowListener listener)
    : native(std::make_unique<Native>()) {
    native->listener = std::move(listener);
    // The mouse is the pointer as a finger is: it raises no touch events, and touches raise no mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // The order matters: the environment is checked before SDL starts any driver, and the driver
    // has a name only once the subsystem is up.
    if (!MayHaveDisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !IsDisplay(SDL_GetCurrentVideoDriver())) {
        native.reset();
        throw Error("No display was found: start the game on a desktop, or set DISPLAY.");
    }
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    native->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                      size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (native->window == nullptr) {
        // The text is copied before the teardown, which may change SDL's error message.
        const std::string reason = SDL_GetError();
        native.reset();
        throw Error(Format("The window cannot be opened ({0}): check that the display offers OpenGL ES 3.0.", reason));
    }
    native->context = SDL_GL_CreateContext(native->window);
    if (native->context == nullptr) {
        const std::string reason = SDL_GetError();
        native.reset();
        throw Error(
            Format("No OpenGL ES 3.0 context can be made ({0}): install a driver that offers it, such as "
                   "Mesa's.",
                   reason));
    }
    // Asks that Present wait for the display's refresh; the result is not checked, so a driver
    // that refuses still gives a usable window.
    SDL_GL_SetSwapInterval(1);
}

// Defined here because unique_ptr needs the complete Native to delete it, and the header only
// declares it.
Window::~Window() = default;

void Window::SetTextInput(bool active) {
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Window::PumpEvents(double waitSeconds) {
    SDL_Event event;
    // The wait ends with the first event, and the loop below takes the rest without waiting.
    // Seconds become whole milliseconds, cut off: 0.25 waits up to 250, while 0.0005 becomes 0 and
    // does not wait.
    if (waitSeconds > 0.0 && SDL_WaitEventTimeout(&event, static_cast<int>(waitSeconds * 1000.0)) == 1) {
        native->Handle(event);
    }
    while (SDL_PollEvent(&event) == 1) {
        native->Handle(event);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(native->window);
}

float Window::GetDpi() const {
    const int display = SDL_GetWindowDisplayIndex(native->window);
    float horizontal = 0.0F;
    float vertical = 0.0F;
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontal, &vertical) != 0) {
        return 0.0F;
    }
    return (horizontal + vertical) / 2.0F;
}

ScreenSize Window::GetDrawableSize() const {
    ScreenSize size;
    SDL_GL_GetDrawableSize(native->window, &size.width, &size.height);
    return size;
}

}  // namespace Engine
