#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/assets/template.h"
#include "engine/async/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/interface_input.h"
#include "framework/ui/faders.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// A clickable piece of the interface, which hears the clicks that land on it and on what it holds.
class UiElement : public Engine::Component, public Engine::PressHandler {
public:
    static void Describe(Engine::TypeBuilder<UiElement>& /*type*/) {}

    /// From the start of a hiding until a later showing has completed.
    bool IsHidden() const { return hidden; }

    void OnPointerDown(const Engine::PointerEventData& /*pointer*/) override {}
    void OnPointerUp(const Engine::PointerEventData& /*pointer*/) override {}
    void OnPointerClick(const Engine::PointerEventData& /*pointer*/) override {}
    /// Whether a drag that begins over it is kept from the game.
    virtual bool IsBlockingDrag() const { return true; }

protected:
    bool hidden = false;
};

/// Names a window class for the tools that list windows: `type.Base<Window>().MarkType(WindowMetaAttribute("Shop"))`.
/// It has no effect at run time.
struct WindowMetaAttribute {
    explicit WindowMetaAttribute(std::string id) : Id(std::move(id)) {}

    std::string Id;
};

/// The marker of a record of the options that a window opens with.
class IWindowOptions {
public:
    virtual ~IWindowOptions() = default;
};

/// A screen that opens and closes: made from its template by the UiBuilder, shown through its fader and destroyed
/// when it has closed. Its events come in the order Opening, Opened (once the fade-in has ended), Closing, Closed
/// (once the fade-out has ended).
class Window : public UiElement {
public:
    static void Describe(Engine::TypeBuilder<Window>& type) {
        type.Base<UiElement>()
            .Field("showBackground", &Window::showBackground)
            .Method("Show", &Window::Show)
            .Method("Hide", &Window::Hide)
            .Method("Close", &Window::Close);
    }

    bool ShowBack() const { return showBackground; }
    /// From the end of a fade-in until a hiding or closing begins.
    bool IsOpen() const { return open; }
    /// The fader on the window's object, or a default one that it adds when there is none.
    UiFader& GetFader() const { return *fader; }

    /// Whether a click on the background behind it closes it.
    virtual bool CloseOnBackgroundClick() const { return false; }
    /// Whether the background behind it is see-through.
    virtual bool TransparentBack() const { return false; }
    /// A static window never closes.
    virtual bool IsStatic() const { return false; }
    /// Popups go under the root's popup parent, over the ordinary windows.
    virtual bool IsPopup() const { return false; }

    /// Activates the window, raises Opening and fades in; at the end of the fade it is no longer hidden, raises
    /// Opened and calls OnWindowOpened.
    void Show();
    /// Fades out and then deactivates the window; Show brings it back.
    virtual void Hide();
    /// Raises Closing and fades out; at the end of the fade it raises Closed and destroys itself. Nothing happens to a
    /// static window or one that is being destroyed; a second call before it has gone raises the events again.
    void Close();
    /// Shows the window with a record of options; a plain window takes none and logs an error instead of showing.
    virtual void ShowWithOptions(const IWindowOptions* options);
    /// Places the window over a point of the world, as the rendering camera sees it.
    void AnchorToPoint(Engine::Vector3 worldPoint);

    Engine::Event<> Opening;
    Engine::Event<> Opened;
    Engine::Event<> Closing;
    Engine::Event<> Closed;

    bool showBackground = false;

protected:
    void Created() override;

    virtual void OnWindowOpened() {}
    virtual void BeforeClosing() {}

    /// The window's name for messages: its object's.
    const std::string& GetWindowName() const { return GetObject().GetName(); }

private:
    Engine::Ref<UiFader> fader;
    bool open = false;
};

namespace Detail {
/// The short name of a class known at run time, for messages.
std::string RuntimeTypeName(const std::type_info& type);
}  // namespace Detail

/// A window that opens with a record of options of type T, which fill it in Prepare. (Named apart from Window, as a
/// class and a template cannot share a name.)
template <class T>
    requires std::derived_from<T, IWindowOptions> && std::default_initializable<T> && std::copyable<T>
class WindowOf : public Window {
public:
    static void Describe(Engine::TypeBuilder<WindowOf>& type) { type.template Base<Window>(); }

    const T& GetOptions() const { return options; }

    /// Keeps the typed options, shows the window, then fills it while the fade-in runs. Options of another type are
    /// logged as an error and leave the window unshown; none take the defaults.
    void ShowWithOptions(const IWindowOptions* given) override {
        const T* typed = TryGetTypedOptions(given);
        if (typed == nullptr) {
            return;
        }
        options = *typed;
        Show();
        Prepare();
    }

    /// The options as a T (the defaults when none are given), or null after logging the error when they are not one.
    const T* TryGetTypedOptions(const IWindowOptions* given) {
        if (given == nullptr) {
            defaults = DefaultOptions();
            return &defaults;
        }
        const auto* typed = dynamic_cast<const T*>(given);
        if (typed == nullptr) {
            Engine::Log::Error("Error while opening window {0}: options must have type {1} but have {2}",
                               GetWindowName(), Engine::ShortTypeName(Engine::TypeName<T>()),
                               Detail::RuntimeTypeName(typeid(*given)));
        }
        return typed;
    }

    /// Whether the window wants a view model; nothing asks.
    virtual bool ViewModelRequired() const { return true; }

protected:
    virtual T DefaultOptions() const { return T{}; }
    /// Fills the window from GetOptions().
    virtual void Prepare() = 0;

private:
    T options;
    T defaults;
};

/// Sits behind a window and catches the clicks around it: the first click calls ClickAction, if there is one, and
/// later clicks do nothing. Its template also holds a Button and an Image.
class UiBackground final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<UiBackground>& /*type*/) {}

    bool WasClicked() const { return clicked; }
    /// Fully transparent black, so that it still catches clicks.
    void MakeTransparent();

    std::function<void()> ClickAction;

protected:
    void Created() override;

private:
    void OnClick();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    bool clicked = false;
};

enum class UiRootType : std::int32_t { Global = 0, Local = 1 };

/// Where windows open in a scene: a canvas with a parent for ordinary windows and one for popups above them, and the
/// background that goes behind a window.
class UiRoot final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<UiRoot>& type) {
        type.Field("windowsParent", &UiRoot::windowsParent)
            .Field("popUpsParent", &UiRoot::popUpsParent)
            .Field("rootType", &UiRoot::type)
            .Field("back", &UiRoot::back);
    }

    UiRootType GetType() const { return type; }
    Engine::Object& GetWindowsParent() const;
    Engine::Object& GetPopUpsParent() const;
    /// A copy of the background under `parent`, placed in the parent's space.
    UiBackground& SpawnBackground(Engine::Object& parent) const;

    Engine::Ref<Engine::Object> windowsParent;
    Engine::Ref<Engine::Object> popUpsParent;
    UiRootType type = UiRootType::Global;
    Engine::Template<UiBackground> back;
};

}  // namespace Kestrova::Vortane::Framework
