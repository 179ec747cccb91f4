/*
 * Turns a window class name into a window on screen. Create finds the root, gets the template
 * through the cache, instantiates it under the parent its prototype asks for, links it to a
 * background when one is wanted, shows it and records it in currentWindows. A window leaves that
 * record through its Closing event, or through Prune when it was destroyed without closing. The
 * self-closing popup and the button helper behind WindowOpener are here as well.
 */
#include "framework/ui/ui_builder.h"

#include "engine/assets/resources.h"
#include "engine/async/waits.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Kestrova::Vortane::Framework {
namespace {

UiRoot& FindRoot(UiRootType type) {
    for (UiRoot* root : Engine::World::Current().FindComponents<UiRoot>()) {
        if (root->GetType() == type) {
            return *root;
        }
    }
    throw Engine::Error(Engine::Format("Can not find UiRoot of type {0}", type));
}

bool IsGone(const Engine::Ref<Window>& window) {
    return !window || window->GetObject().IsDestroyRequested();
}

}  // namespace

Window& UiBuilder::Create(std::string_view className, Finder find, UiRootType rootType, const IWindowOptions* options,
                          bool withBackground) {
    UiRoot& root = FindRoot(rootType);
    const Engine::Template<>& loaded = LoadTemplate(className);
    if (!loaded) {
        throw WindowNotFoundException(std::string("Can't find window prefab for: ").append(className));
    }
    // The component on the template itself answers IsPopup and ShowBack, since the parent and the
    // background must be settled before the window exists. Nothing has been made yet, so a failure
    // up to here leaves the scenes unchanged.
    const Window* prototype = find(loaded.GetRoot());
    if (prototype == nullptr) {
        throw Engine::Error(
            Engine::Format("The window template \"{0}\" has no {1} on its root.", loaded.GetPath(), className));
    }
    Engine::Object& parent = prototype->IsPopup() ? root.GetPopUpsParent() : root.GetWindowsParent();
    // The background comes first, just below where the window goes, so that a root that cannot make one leaves no
    // window behind either.
    UiBackground* back = withBackground || prototype->ShowBack() ? &root.SpawnBackground(parent) : nullptr;
    Window* made = nullptr;
    try {
        made = find(loaded.Instantiate({.parent = &parent}));
    } catch (...) {
        // Without this a failed instantiation would leave a background with no window whose
        // closing could remove it.
        if (back != nullptr) {
            Engine::World::Current().DestroyImmediate(back->GetObject());
        }
        throw;
    }
    Window& window = *made;

    if (back != nullptr) {
        UiBackground& background = *back;
        if (window.CloseOnBackgroundClick()) {
            background.ClickAction = [target = Engine::Ref<Window>(window)] {
                if (Window* closing = target.Get()) {
                    closing->Close();
                }
            };
        }
        if (window.TransparentBack()) {
            background.MakeTransparent();
        }
        window.Closing.Add(&background, [&background] { Engine::Destroy(background.GetObject()); });
    }

    if (options != nullptr) {
        window.ShowWithOptions(options);
    } else {
        window.Show();
    }

    window.Closing.Add(&window, [this, closing = Engine::Ref<Window>(window)] { std::erase(currentWindows, closing); });
    // A duplicate InfoPopUp has by now asked for its own destruction in Prepare; it is still added
    // and returned, and the next Prune drops it.
    Prune();
    currentWindows.emplace_back(window);
    return window;
}

const Engine::Template<>& UiBuilder::LoadTemplate(std::string_view className) {
    // An entry with an empty template is no hit: the class is looked up again and its entry
    // overwritten. Map references survive later insertions, so Create can hold on to the result.
    if (const auto found = cache.find(className); found != cache.end() && found->second) {
        return found->second;
    }
    const std::string path = std::string("UI/").append(className);
    Engine::Template<> loaded = Engine::Resources::LoadTemplate(path);
    Engine::Log::Info("loading {0}", path);
    return cache.insert_or_assign(std::string(className), std::move(loaded)).first->second;
}

Window& UiBuilder::ShowInfoPopUp(std::string text) {
    InfoPopUpOptions options;
    options.text = std::move(text);
    return CreateWindowWithOptions<InfoPopUp>(options);
}

bool UiBuilder::IsAnyWindowsOpened() const {
    Prune();
    return !currentWindows.empty();
}

std::vector<Engine::Ref<Window>> UiBuilder::GetCurrentWindows() const {
    Prune();
    return currentWindows;
}

void UiBuilder::Prune() const {
    std::erase_if(currentWindows, IsGone);
}

void InfoPopUp::Prepare() {
    for (const InfoPopUp* other : Engine::World::Current().FindComponents<InfoPopUp>()) {
        // The duplicate leaves before its timer starts; the popup already open keeps its remaining
        // time.
        if (other != this && other->text && text && other->text->GetText() == GetOptions().text) {
            Engine::Destroy(GetObject());
            return;
        }
    }
    text->SetText(GetOptions().text);
    CloseLater();
}

Engine::FireAndForget InfoPopUp::CloseLater() {
    // The wait begins while the fade-in runs, so with a lifetime of 3 the fade-out starts about 3
    // seconds after the popup first appears.
    co_await Engine::Seconds(lifetime);
    Close();
}

void ListenToButton(Engine::Component& component, std::function<void()> click) {
    auto* button = component.GetComponent<Engine::Button>();
    if (button == nullptr) {
        throw Engine::Error(Engine::Format("{0} needs a Button on its object.", component.GetObject().GetPath()));
    }
    // The button may outlive the component, and the callback of WindowOpener holds a bare this, so
    // the owner is tested before click runs.
    button->onClick.AddListener([owner = Engine::Ref<Engine::Component>(component), click = std::move(click)] {
        if (owner) {
            click();
        }
    });
}

}  // namespace Kestrova::Vortane::Framework
