/*
 * Runs a window from showing to destruction. Show, Hide and Close start a fade and leave the rest
 * to a callback at its end, which looks the window up again because it may be gone by then. Close
 * raises Closing at the start, on which the UiBuilder drops its background and record, and Closed
 * at the end. The background turns its first click into ClickAction, and the root supplies the
 * parents and the background template.
 */
#include "framework/ui/window.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Framework {

std::string Detail::RuntimeTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // The demangled text is a malloc buffer, freed on return once the string has been built; if
    // demangling fails, the raw name is used.
    return std::string(Engine::ShortTypeName(status == 0 && readable ? readable.get() : type.name()));
}

void Window::Created() {
    // Show, Hide and Close use the fader without a test, so one must exist from here on.
    fader = GetComponent<UiFader>();
    if (!fader) {
        fader = &GetObject().AddComponent<DefaultFader>();
    }
}

void Window::Show() {
    if (!GetObject().IsActiveSelf()) {
        GetObject().SetActive(true);
    }
    Opening.Raise();
    const Engine::Ref<Window> self(this);
    fader->FadeIn([self] {
        if (Window* window = self.Get()) {
            // During a first fade-in both flags are false: the window is neither hidden nor open.
            window->hidden = false;
            window->open = true;
            window->Opened.Raise();
            window->OnWindowOpened();
        }
    });
}

void Window::Hide() {
    // Hiding raises no Closing, so the UiBuilder still counts the window as opened.
    hidden = true;
    open = false;
    const Engine::Ref<Window> self(this);
    fader->FadeOut([self] {
        if (Window* window = self.Get()) {
            window->GetObject().SetActive(false);
        }
    });
}

void Window::Close() {
    if (IsStatic() || GetObject().IsDestroyRequested()) {
        return;
    }
    open = false;
    BeforeClosing();
    Closing.Raise();
    const Engine::Ref<Window> self(this);
    fader->FadeOut([self] {
        Window* window = self.Get();
        if (window == nullptr) {
            return;
        }
        window->Closed.Raise();
        // A Closed listener may have destroyed the object already.
        if (!window->GetObject().IsDestroyRequested()) {
            Engine::Destroy(window->GetObject());
        }
    });
}

void Window::ShowWithOptions(const IWindowOptions* /*options*/) {
    Engine::Log::Error("Window {0} can not parse any options, use Window<T> instead", GetWindowName());
}

void Window::AnchorToPoint(Engine::Vector3 worldPoint) {
    const Engine::Camera* camera = Engine::Camera::FindMain();
    auto* rect = GetComponent<Engine::RectTransform>();
    const Engine::Object* parent = GetObject().GetParent();
    auto* canvas = parent != nullptr ? parent->GetComponentInParent<Engine::Canvas>(true) : nullptr;
    if (camera == nullptr || rect == nullptr || canvas == nullptr) {
        return;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // A screen canvas stands in screen pixels, so the screen point is a point of its plane.
    auto* canvasRect = canvas->GetComponent<Engine::RectTransform>();
    // When the canvas gives no local point, the window keeps its position.
    if (const std::optional<Engine::Vector2> local =
            canvasRect != nullptr ? canvasRect->WorldPointToLocal(Engine::Vector2(screen)) : std::nullopt) {
        rect->SetAnchoredPosition(*local);
    }
}

void UiBackground::Created() {
    button = GetComponent<Engine::Button>();
    image = GetComponent<Engine::Image>();
    if (button) {
        const Engine::Ref<UiBackground> self(this);
        button->onClick.AddListener([self] {
            if (UiBackground* background = self.Get()) {
                background->OnClick();
            }
        });
    }
}

void UiBackground::OnClick() {
    if (clicked) {
        return;
    }
    // Set before the action runs, and used up even when ClickAction is empty.
    clicked = true;
    if (ClickAction) {
        ClickAction();
    }
}

void UiBackground::MakeTransparent() {
    if (image) {
        image->SetColor(Engine::Color(0.0F, 0.0F, 0.0F, 0.0F));
    }
}

// Both windowsParent and popUpsParent must be set in the root's data before windows are made under
// it.
Engine::Object& UiRoot::GetWindowsParent() const {
    return *windowsParent;
}

Engine::Object& UiRoot::GetPopUpsParent() const {
    return *popUpsParent;
}

UiBackground& UiRoot::SpawnBackground(Engine::Object& parent) const {
    return back.Instantiate({.parent = &parent});
}

}  // namespace Kestrova::Vortane::Framework
