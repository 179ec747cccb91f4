/*
 * Opens the developer's window, fills its tabs from component templates and remembers which tab
 * was shown. The button asks the factory for a panel, which is made under the root; the panel's
 * Start then sorts the loaded templates into tabs. Every switch of tab goes through ActivateTab,
 * which recolours the tabs, refills the one shared page and stores the index. Opacity and
 * visibility live in controllers outside the views, and each view receives its value when its
 * Start registers it.
 */
#include "framework/debug/debug_panel.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/platform/identity.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Framework {

int LastTabIndexProvider::GetLastIndex() const {
    // The index is returned as stored; DebugPanel::Start checks it against the tabs.
    return Engine::Application::Current().GetSettings().GetInt(Key, 0);
}

void LastTabIndexProvider::SetLastIndex(int value) {
    Engine::Application::Current().GetSettings().SetInt(Key, value);
}

void DebugComponentHeader::SetName(const std::string& name) {
    if (header) {
        header->SetText(name);
    }
}

void DebugTab::ShowActive(bool active) {
    if (background) {
        background->color = active ? activeColor : disabledColor;
    }
    if (TabLabel) {
        TabLabel->color = active ? disabledColor : activeColor;
    }
}

std::string DebugPage::HeaderOf(std::string_view templateName) {
    constexpr std::string_view marker = "DebugComponent";
    std::string name(templateName);
    // Searching again from the place of the cut removes every occurrence:
    // "DebugComponentSoundDebugComponent" becomes "Sound". A name that is only the marker gives an
    // empty header.
    for (std::size_t at = name.find(marker); at != std::string::npos; at = name.find(marker, at)) {
        name.erase(at, marker.size());
    }
    return name;
}

void DebugPage::AddPanelComponents(const std::vector<Engine::Template<DebugComponent>>& components) {
    Engine::Object& parent = content ? content->GetObject() : GetObject();
    // Going from the last child down keeps the remaining indices valid even if a destroyed child
    // leaves its parent at once.
    for (std::size_t i = parent.GetChildCount(); i > 0; --i) {
        Engine::Destroy(parent.GetChild(i - 1));
    }
    for (const Engine::Template<DebugComponent>& component : components) {
        if (headerPrefab) {
            headerPrefab.Instantiate({.parent = &parent, .inject = false})
                .SetName(HeaderOf(component.GetRoot().GetName()));
        }
        // Injected, unlike the header and the line, because a component may have dependencies of
        // its own.
        component.Instantiate({.parent = &parent});
        if (separationLine) {
            separationLine.Instantiate({.parent = &parent, .inject = false});
        }
    }
}

void DebugPanel::Start() {
    const std::vector<Engine::Template<DebugComponent>> loaded =
        Engine::Resources::LoadAllTemplates<DebugComponent>(ComponentsFolder);
    // By priority, keeping the loaded order among equals.
    const auto ordered = [&loaded](const std::function<bool(const DebugComponent&)>& wanted) {
        // Indices are collected instead of templates, since the loaded position breaks ties in the
        // sort.
        std::vector<std::size_t> picked;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            if (wanted(loaded[i].Get())) {
                picked.push_back(i);
            }
        }
        std::ranges::sort(picked, [&loaded](std::size_t a, std::size_t b) {
            // Priorities 5, 1, 5 at positions 0, 1, 2 give the order 1, 0, 2.
            return std::pair(loaded[a]->priority, a) < std::pair(loaded[b]->priority, b);
        });
        std::vector<Engine::Template<DebugComponent>> components;
        components.reserve(picked.size());
        for (const std::size_t i : picked) {
            components.push_back(loaded[i]);
        }
        return components;
    };
    const std::vector<std::string>& ids = tabSettings->ids;
    // The shorter list sets the limit, so a tab beyond the ids gets no label, components or
    // listener here.
    for (std::size_t i = 0; i < ids.size() && i < tabs.size(); ++i) {
        DebugTab& tab = *tabs[i];
        if (tab.TabLabel) {
            tab.TabLabel->SetText(ids[i]);
        }
        tab.components = ordered([&](const DebugComponent& each) { return each.tabId == ids[i] && each.needToShow; });
        if (tab.TabButton) {
            tab.TabButton->onClick.AddListener([self = Engine::Ref<DebugPanel>(*this), i] {
                if (DebugPanel* panel = self.Get()) {
                    panel->ActivateTab(i);
                }
            });
        }
        tab.ShowActive(false);
    }
    // Components whose tabId is not among the ids go to the last tab. They follow its own
    // components whatever their priority, so an own 9 still precedes a stray 0. This must come
    // after the loop, whose assignment would overwrite them.
    if (!tabs.empty()) {
        DebugTab& last = *tabs.back();
        const std::vector<Engine::Template<DebugComponent>> others =
            ordered([&](const DebugComponent& each) { return std::ranges::find(ids, each.tabId) == ids.end(); });
        last.components.insert(last.components.end(), others.begin(), others.end());
    }
    const int stored = lastTabIndexProvider->GetLastIndex();
    // With 3 tabs a stored 3 is already out of range, and with no tabs even the default 0 throws.
    if (stored < 0 || static_cast<std::size_t>(stored) >= tabs.size()) {
        throw Engine::Error(
            Engine::Format("The debug panel has no tab {0} to open on; it has {1}.", stored, tabs.size()));
    }
    ActivateTab(static_cast<std::size_t>(stored));
    // Applies the controller's opacity at once. A controller that was never given a value holds 0,
    // which leaves the panel transparent.
    alphaController->SetInstance(*this);
}

void DebugPanel::ActivateTab(std::size_t index) {
    // Empty on the first call. The old tab is switched off before the new one is switched on, so
    // choosing the current tab again leaves it active.
    if (DebugTab* current = currentTab.Get()) {
        current->ShowActive(false);
    }
    // Throws std::out_of_range for an index without a tab.
    DebugTab& tab = *tabs.at(index);
    tab.ShowActive(true);
    currentTab = Engine::Ref<DebugTab>(tab);
    // The page is rebuilt even for the same tab, so its components are made anew and lose any
    // state they held themselves.
    if (debugPage) {
        debugPage->AddPanelComponents(tab.components);
    }
    lastTabIndexProvider->SetLastIndex(static_cast<int>(index));
}

void DebugPanel::ApplyValue(float alpha) {
    if (canvasGroup) {
        canvasGroup->alpha = alpha;
    }
}

void DebugPanel::Close() {
    // Once the panel is gone, the button's Ref to it is empty and ShowDebugPanel can open another.
    Engine::Destroy(GetObject());
}

namespace {

Engine::Ref<DebugPanelRoot> FindPanelRoot() {
    DebugPanelRoot* root = Engine::World::Current().FindComponent<DebugPanelRoot>();
    return root != nullptr ? Engine::Ref<DebugPanelRoot>(*root) : Engine::Ref<DebugPanelRoot>();
}

}  // namespace

DebugPanel& DebugPanelFactoryNormal::Create() {
    // Looks again when the root was missing at construction or has since been destroyed, for
    // instance with its scene; a root that is still there is reused.
    if (!root) {
        root = FindPanelRoot();
    }
    if (!root) {
        throw Engine::Error("There is no DebugPanelRoot in the open scenes to open the debug panel under.");
    }
    DebugPanel& panel = panelTemplate.Instantiate({.parent = &root->GetObject()});
    panel.GetObject().SetAsLastSibling();
    return panel;
}

// The root may be absent at this point, since Create searches for it again.
DebugPanelFactoryProxy::DebugPanelFactoryProxy()
    : factory(std::make_unique<DebugPanelFactoryNormal>(Engine::Resources::LoadTemplate<DebugPanel>(PanelPath),
                                                        FindPanelRoot())) {}

DebugPanel& DebugPanelFactoryProxy::Create() {
    return factory->Create();
}

void DebugButton::Created() {
    if (!Engine::Application::Current().GetIdentity().IsDebug()) {
        Engine::Destroy(GetObject());
    }
}

void DebugButton::Start() {
    // Applies the kept visibility at once; it starts as false, so the button stays transparent
    // until the controller is given true.
    visibilityController->SetInstance(*this);
}

void DebugButton::ShowDebugPanel() {
    if (panel) {
        return;
    }
    panel = Engine::Ref<DebugPanel>(factory->Create());
}

void DebugButton::ApplyValue(bool visible) {
    if (canvasGroup) {
        // Only the opacity changes; the object itself stays, so the controller can show it again.
        canvasGroup->alpha = visible ? 1.0F : 0.0F;
    }
}

void BuildVersionDebug::Start() {
    if (versionPlaceholder) {
        versionPlaceholder->SetText(Engine::GetVersion());
    }
}

// Only assets and components are added; the controllers, the index provider and the factories are
// plain classes that data does not name.
void AddDebugPanelTypes(Engine::TypeRegistry& registry) {
    registry.Add<DebugTabSettings>()
        .Add<DebugComponent>()
        .Add<DebugComponentHeader>()
        .Add<DebugTab>()
        .Add<DebugPage>()
        .Add<DebugPanel>()
        .Add<DebugPanelRoot>()
        .Add<DebugButton>()
        .Add<BuildVersionDebug>();
}

}  // namespace Kestrova::Vortane::Framework
