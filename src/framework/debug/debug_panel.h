#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {
class Container;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// A view that takes one value from its controller, such as an opacity.
template <class TValue>
class DebugViewParameter : public Engine::Component {
public:
    virtual void ApplyValue(TValue value) = 0;
};

/// Keeps a value for a view that may come and go, and hands it to the view whenever either changes.
template <class TInstance, class TValue>
class DebugViewParameterController {
public:
    virtual ~DebugViewParameterController() = default;

    void SetInstance(TInstance& shown) {
        instance = Engine::Ref<TInstance>(shown);
        Synchronize();
    }
    void SetNewAlpha(TValue changed) {
        value = changed;
        Synchronize();
    }
    TValue GetValue() const { return value; }

private:
    void Synchronize() {
        if (TInstance* shown = instance.Get()) {
            shown->ApplyValue(value);
        }
    }

    Engine::Ref<TInstance> instance;
    TValue value{};
};

class DebugPanel;
class DebugButton;

/// The opacity of the open debug panel.
class DebugPanelAlphaController final : public DebugViewParameterController<DebugPanel, float> {};
/// Whether the debug button shows.
class DebugButtonVisibilityController final : public DebugViewParameterController<DebugButton, bool> {};

/// The ids of the panel's tabs, in tab order.
class DebugTabSettings final : public Engine::Asset {
public:
    static constexpr std::size_t MaxSize = 4;

    static void Describe(Engine::TypeBuilder<DebugTabSettings>& type) { type.Field("ids", &DebugTabSettings::ids); }

    std::vector<std::string> ids;
};

/// The tab that the panel opens on, kept across runs.
class LastTabIndexProvider final {
public:
    static constexpr std::string_view Key = "DebugLastTabIndex";

    /// 0 when none is stored.
    int GetLastIndex() const;
    void SetLastIndex(int value);
};

/// The base of a page component of the panel: the tab it belongs on, its place there (lower first) and whether it
/// shows at all.
class DebugComponent : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugComponent>& type) {
        type.Field("tabId", &DebugComponent::tabId)
            .Field("priority", &DebugComponent::priority)
            .Field("needToShow", &DebugComponent::needToShow);
    }

    std::string tabId;
    int priority = 0;
    bool needToShow = true;
};

/// The title line above a component on a page.
class DebugComponentHeader final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugComponentHeader>& type) {
        type.Field("header", &DebugComponentHeader::header);
    }

    void SetName(const std::string& name);

    Engine::Ref<Engine::Text> header;
};

/// One tab of the panel: its button and label, and the component templates of its page.
class DebugTab final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugTab>& type) {
        type.Field("TabButton", &DebugTab::TabButton)
            .Field("TabLabel", &DebugTab::TabLabel)
            .Field("background", &DebugTab::background)
            .Field("activeColor", &DebugTab::activeColor)
            .Field("disabledColor", &DebugTab::disabledColor);
    }

    /// Active: the background in the active colour and the label in the other; inactive the other way round.
    void ShowActive(bool active);

    Engine::Ref<Engine::Button> TabButton;
    Engine::Ref<Engine::Text> TabLabel;
    Engine::Ref<Engine::Image> background;
    Engine::Color activeColor = Engine::Color::White();
    Engine::Color disabledColor{0.5F, 0.5F, 0.5F};
    std::vector<Engine::Template<DebugComponent>> components;
};

/// The page that shows the components of the current tab, each under a header and over a separation line.
class DebugPage final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugPage>& type) {
        type.Field("headerPrefab", &DebugPage::headerPrefab)
            .Field("separationLine", &DebugPage::separationLine)
            .Field("content", &DebugPage::content);
    }

    /// Replaces the page's content with the given templates.
    void AddPanelComponents(const std::vector<Engine::Template<DebugComponent>>& components);

    /// A template's header: its name without "DebugComponent".
    static std::string HeaderOf(std::string_view templateName);

    Engine::Template<DebugComponentHeader> headerPrefab;
    Engine::Template<> separationLine;
    Engine::Ref<Engine::Transform> content;
};

/// The developer's window: up to four tabs of debug components, loaded from the folder "DebugPanel".
class DebugPanel final : public DebugViewParameter<float> {
public:
    static void Describe(Engine::TypeBuilder<DebugPanel>& type) {
        type.Field("tabs", &DebugPanel::tabs)
            .Field("debugPage", &DebugPanel::debugPage)
            .Field("canvasGroup", &DebugPanel::canvasGroup)
            .Inject(&DebugPanel::alphaController)
            .Inject(&DebugPanel::tabSettings)
            .Inject(&DebugPanel::lastTabIndexProvider)
            .Method("Close", &DebugPanel::Close);
    }

    static constexpr std::string_view ComponentsFolder = "DebugPanel";

    /// The panel's opacity.
    void ApplyValue(float alpha) override;
    void Close();
    void ActivateTab(std::size_t index);
    Engine::Ref<DebugTab> GetCurrentTab() const { return currentTab; }

    std::vector<Engine::Ref<DebugTab>> tabs;
    Engine::Ref<DebugPage> debugPage;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

protected:
    void Start() override;

private:
    Engine::Injected<DebugPanelAlphaController> alphaController;
    Engine::Injected<const DebugTabSettings> tabSettings;
    Engine::Injected<LastTabIndexProvider> lastTabIndexProvider;
    Engine::Ref<DebugTab> currentTab;
};

/// Makes the debug panel.
class IDebugPanelFactory {
public:
    virtual ~IDebugPanelFactory() = default;
    virtual DebugPanel& Create() = 0;
};

/// Marks the object that the panel opens under.
class DebugPanelRoot final : public Engine::Component {};

/// Opens the panel from its template under the root, drawn over everything else there.
class DebugPanelFactoryNormal final : public IDebugPanelFactory {
public:
    DebugPanelFactoryNormal(Engine::Template<DebugPanel> panelTemplate, Engine::Ref<DebugPanelRoot> root)
        : panelTemplate(std::move(panelTemplate)), root(root) {}

    DebugPanel& Create() override;

private:
    Engine::Template<DebugPanel> panelTemplate;
    Engine::Ref<DebugPanelRoot> root;
};

/// The factory as the container binds it: it loads the template "Debug Panel" and finds the root once it is made.
class DebugPanelFactoryProxy final : public IDebugPanelFactory {
public:
    static constexpr std::string_view PanelPath = "Debug Panel";

    DebugPanelFactoryProxy();
    DebugPanel& Create() override;

private:
    std::unique_ptr<DebugPanelFactoryNormal> factory;
};

/// The small button that opens the panel; only the developer's build keeps it.
class DebugButton final : public DebugViewParameter<bool> {
public:
    static void Describe(Engine::TypeBuilder<DebugButton>& type) {
        type.Field("canvasGroup", &DebugButton::canvasGroup)
            .Inject(&DebugButton::factory)
            .Inject(&DebugButton::visibilityController)
            .Method("ShowDebugPanel", &DebugButton::ShowDebugPanel);
    }

    /// Opens a panel unless one is open.
    void ShowDebugPanel();
    void ApplyValue(bool visible) override;
    Engine::Ref<DebugPanel> GetPanel() const { return panel; }

    Engine::Ref<Engine::CanvasGroup> canvasGroup;

protected:
    void Created() override;
    void Start() override;

private:
    Engine::Injected<IDebugPanelFactory> factory;
    Engine::Injected<DebugButtonVisibilityController> visibilityController;
    Engine::Ref<DebugPanel> panel;
};

/// Shows the application's version on a page of the panel.
class BuildVersionDebug final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BuildVersionDebug>& type) {
        type.Field("versionPlaceholder", &BuildVersionDebug::versionPlaceholder);
    }

    Engine::Ref<Engine::Text> versionPlaceholder;

protected:
    void Start() override;
};

/// Adds the described types of the panel, for data to name.
void AddDebugPanelTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
