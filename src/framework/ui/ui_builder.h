#pragma once

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/errors.h"
#include "engine/scene/injected.h"
#include "engine/ui/text.h"
#include "framework/ui/window.h"

namespace Kestrova::Vortane::Framework {

/// Whether any window that the builder made is open.
class IWindowsChecker {
public:
    virtual ~IWindowsChecker() = default;
    virtual bool IsAnyWindowsOpened() const = 0;
};

/// No template "UI/" + the window's class name in the content.
class WindowNotFoundException final : public Engine::Error {
public:
    using Error::Error;
};

/// Makes the windows: each from the template "UI/" + its class name, under a UI root of the open scenes, injected,
/// behind a background when it asks for one, and shown. It keeps the windows it made until they begin to close or
/// are destroyed.
class UiBuilder final : public IWindowsChecker {
public:
    /// Makes, shows and gives window T on the first active root of the type. Throws Error when the scenes have no
    /// such root, WindowNotFoundException when the content has no template; nothing is made then.
    template <std::derived_from<Window> T>
    T& CreateWindow(UiRootType rootType = UiRootType::Local, const IWindowOptions* options = nullptr,
                    bool withBackground = false) {
        return static_cast<T&>(
            Create(Engine::ShortTypeName(Engine::TypeName<T>()), &FindOn<T>, rootType, options, withBackground));
    }
    template <std::derived_from<Window> T>
    T& CreateWindowWithOptions(const IWindowOptions& options, UiRootType rootType = UiRootType::Local,
                               bool withBackground = false) {
        return CreateWindow<T>(rootType, &options, withBackground);
    }
    /// An InfoPopUp with the text on the Local root.
    Window& ShowInfoPopUp(std::string text);

    /// Windows that a scene holds from the start do not count; hidden ones do.
    bool IsAnyWindowsOpened() const override;
    /// The windows made and not yet closing nor destroyed, in the order they were made.
    std::vector<Engine::Ref<Window>> GetCurrentWindows() const;

private:
    using Finder = Window* (*)(const Engine::Object&);

    template <class T>
    static Window* FindOn(const Engine::Object& object) {
        return object.GetComponent<T>();
    }

    Window& Create(std::string_view className, Finder find, UiRootType rootType, const IWindowOptions* options,
                   bool withBackground);
    /// The template of a class, loaded on its first use; an absent one is remembered too.
    const Engine::Template<>& LoadTemplate(std::string_view className);
    /// Drops the windows that have gone.
    void Prune() const;

    /// By class name, for the whole run.
    std::map<std::string, Engine::Template<>, std::less<>> cache;
    mutable std::vector<Engine::Ref<Window>> currentWindows;
};

struct InfoPopUpOptions final : IWindowOptions {
    std::string text;
};

/// A popup with a line of text that closes itself after `lifetime` seconds of real time. A popup that would show the
/// same text as one already open removes itself at once.
class InfoPopUp final : public WindowOf<InfoPopUpOptions> {
public:
    static void Describe(Engine::TypeBuilder<InfoPopUp>& type) {
        type.Base<WindowOf<InfoPopUpOptions>>().Field("text", &InfoPopUp::text).Field("lifetime", &InfoPopUp::lifetime);
    }

    bool IsPopup() const override { return true; }

    Engine::Ref<Engine::Text> text;
    /// Seconds of real time.
    float lifetime = 3.0F;

protected:
    void Prepare() override;

private:
    Engine::FireAndForget CloseLater();
};

/// Adds `click` to the clicks of the button on the component's object, for as long as the component lives; throws
/// Error when there is no button.
void ListenToButton(Engine::Component& component, std::function<void()> click);

/// Opens window T when the button on its object is clicked, with the options that a derived opener supplies.
template <std::derived_from<Window> T>
class WindowOpener : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WindowOpener>& type) { type.Inject(&WindowOpener::uiBuilder); }

protected:
    /// None, unless a derived opener has some.
    virtual const IWindowOptions* GetOptions() const { return nullptr; }

    void Start() override {
        ListenToButton(*this, [this] { uiBuilder->CreateWindow<T>(UiRootType::Local, GetOptions()); });
    }

    Engine::Injected<UiBuilder> uiBuilder;
};

}  // namespace Kestrova::Vortane::Framework
