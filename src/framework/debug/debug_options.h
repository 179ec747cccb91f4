#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Engine {
class Container;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// A developer's setting that a module offers on the debug panel. Its name is also the key of its stored value.
class IDebugOption {
public:
    virtual ~IDebugOption() = default;
    /// Takes the stored value, or the default, and applies it.
    virtual void Init() = 0;
    virtual const std::string& GetName() const = 0;
    virtual void SetName(std::string name) = 0;
};

/// A number on a slider, kept within [Min, Max] and stored as a float.
class RuntimeOption final : public IDebugOption {
public:
    void Init() override;
    /// Clamps, keeps, reports and stores the value.
    void UpdateWith(float value);
    const std::string& GetName() const override { return Name; }
    void SetName(std::string name) override { Name = std::move(name); }

    std::string Name;
    std::function<void(float)> OnValueChanged;
    float Min = 0.0F;
    float Max = 1.0F;
    float Default = 0.0F;
    float Value = 0.0F;
};

/// A switch, stored as 1 or 0; any other stored integer reads as off.
class ToggleOption final : public IDebugOption {
public:
    void Init() override;
    void UpdateWith(bool value);
    const std::string& GetName() const override { return Name; }
    void SetName(std::string name) override { Name = std::move(name); }

    std::string Name;
    bool Default = false;
    bool Value = false;
    std::function<void(bool)> OnValueChanged;
};

struct NamedInvocation {
    std::string Name;
    std::function<void()> OnInvoked;
};

/// A group of buttons, one per invocation; it stores nothing.
class InvokableOption final : public IDebugOption {
public:
    void Init() override {}
    const std::string& GetName() const override { return Name; }
    void SetName(std::string name) override { Name = std::move(name); }

    std::string Name;
    std::vector<NamedInvocation> InvocationsList;
};

/// The options of one kind. Only the developer's build keeps them, initialising each as it comes; the player's
/// build drops every one, so that no option runs a callback or touches its stored value.
template <class TOption>
class DebugOptions {
public:
    virtual ~DebugOptions() = default;

    void AddOption(std::shared_ptr<TOption> option) {
        if (!KeepsOptions()) {
            return;
        }
        option->Init();
        Options.push_back(std::move(option));
    }

    std::vector<std::shared_ptr<TOption>> Options;

private:
    static bool KeepsOptions();
};

class RuntimeOptions final : public DebugOptions<RuntimeOption> {};
class ToggleOptions final : public DebugOptions<ToggleOption> {};
class InvokableOptions final : public DebugOptions<InvokableOption> {};

/// Where modules register their options, each kind to its registry.
class DebugOptionsRouter final {
public:
    static void Describe(Engine::TypeBuilder<DebugOptionsRouter>& type) {
        type.Inject(&DebugOptionsRouter::runtimeOptions)
            .Inject(&DebugOptionsRouter::toggleOptions)
            .Inject(&DebugOptionsRouter::invokableOptions);
    }

    void AddOption(std::shared_ptr<RuntimeOption> option) { runtimeOptions->AddOption(std::move(option)); }
    void AddOption(std::shared_ptr<ToggleOption> option) { toggleOptions->AddOption(std::move(option)); }
    void AddOption(std::shared_ptr<InvokableOption> option) { invokableOptions->AddOption(std::move(option)); }

private:
    Engine::Injected<RuntimeOptions> runtimeOptions;
    Engine::Injected<ToggleOptions> toggleOptions;
    Engine::Injected<InvokableOptions> invokableOptions;
};

/// The row of one option in a list of the panel: its name, and controls that edit it.
template <class TOption>
class DebugOptionView : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugOptionView>& type) {
        type.Field("optionNameText", &DebugOptionView::optionNameText);
    }

    virtual void ResetToDefault() = 0;
    virtual void Init(std::shared_ptr<TOption> shown) {
        Option = std::move(shown);
        if (optionNameText) {
            optionNameText->SetText(Option->Name);
        }
    }

    Engine::Ref<Engine::Text> optionNameText;
    std::shared_ptr<TOption> Option;
};

/// A slider between the option's bounds, with the bounds and the value as labels.
class RuntimeOptionView final : public DebugOptionView<RuntimeOption> {
public:
    static void Describe(Engine::TypeBuilder<RuntimeOptionView>& type) {
        type.Base<DebugOptionView<RuntimeOption>>()
            .Field("slider", &RuntimeOptionView::slider)
            .Field("optionValue", &RuntimeOptionView::optionValue)
            .Field("min", &RuntimeOptionView::min)
            .Field("max", &RuntimeOptionView::max);
    }

    void Init(std::shared_ptr<RuntimeOption> shown) override;
    /// The slider goes to the default, and its change applies it.
    void ResetToDefault() override;

    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> optionValue;
    Engine::Ref<Engine::Text> min;
    Engine::Ref<Engine::Text> max;

private:
    void OnValueChanged(float value);
};

/// A switch, with an animator that shows its state ("On", "Off") and hears "Toggle" at each change.
class ToggleOptionView final : public DebugOptionView<ToggleOption> {
public:
    static void Describe(Engine::TypeBuilder<ToggleOptionView>& type) {
        type.Base<DebugOptionView<ToggleOption>>()
            .Field("toggle", &ToggleOptionView::toggle)
            .Field("animator", &ToggleOptionView::animator);
    }

    void Init(std::shared_ptr<ToggleOption> shown) override;
    void ResetToDefault() override;

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Animator> animator;

private:
    void OnValueChanged(bool value);
};

/// A button that shows a name and calls back on each click.
class NamedButton final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<NamedButton>& type) {
        type.Field("namePlaceholder", &NamedButton::namePlaceholder).Field("button", &NamedButton::button);
    }

    void InitWith(const std::string& buttonName, std::function<void()> callback);

    Engine::Ref<Engine::Text> namePlaceholder;
    Engine::Ref<Engine::Button> button;

private:
    std::function<void()> clickCallback;
};

/// A row of buttons, one per named invocation of the option.
class InvokableOptionView final : public DebugOptionView<InvokableOption> {
public:
    static void Describe(Engine::TypeBuilder<InvokableOptionView>& type) {
        type.Base<DebugOptionView<InvokableOption>>()
            .Field("invokableButtonPrefab", &InvokableOptionView::invokableButtonPrefab)
            .Field("buttonsParent", &InvokableOptionView::buttonsParent);
    }

    void Init(std::shared_ptr<InvokableOption> shown) override;
    void ResetToDefault() override {}

    Engine::Template<NamedButton> invokableButtonPrefab;
    Engine::Ref<Engine::RectTransform> buttonsParent;
};

/// A list of the panel with a row for every option of its registry; with an empty registry it removes itself.
template <class TOption>
class DebugOptionsPanel : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugOptionsPanel>& type) {
        type.Field("footer", &DebugOptionsPanel::footer)
            .Field("panelRect", &DebugOptionsPanel::panelRect)
            .Method("Reset", &DebugOptionsPanel::Reset);
    }

    /// Every row goes back to its option's default.
    void Reset() {
        for (const Engine::Ref<DebugOptionView<TOption>>& view : currentOptions) {
            if (view) {
                view->ResetToDefault();
            }
        }
    }
    const std::vector<Engine::Ref<DebugOptionView<TOption>>>& GetViews() const { return currentOptions; }

    Engine::Ref<Engine::Transform> footer;
    Engine::Ref<Engine::RectTransform> panelRect;

protected:
    virtual DebugOptions<TOption>& GetDebugOptions() = 0;
    virtual Engine::Template<DebugOptionView<TOption>> GetDebugOptionView() const = 0;

    void Start() override;

private:
    std::vector<Engine::Ref<DebugOptionView<TOption>>> currentOptions;
};

class RuntimeOptionsPanel final : public DebugOptionsPanel<RuntimeOption> {
public:
    static void Describe(Engine::TypeBuilder<RuntimeOptionsPanel>& type) {
        type.Base<DebugOptionsPanel<RuntimeOption>>()
            .Field("optionView", &RuntimeOptionsPanel::optionView)
            .Inject(&RuntimeOptionsPanel::options);
    }

    Engine::Template<RuntimeOptionView> optionView;

protected:
    DebugOptions<RuntimeOption>& GetDebugOptions() override { return *options; }
    Engine::Template<DebugOptionView<RuntimeOption>> GetDebugOptionView() const override {
        return optionView.As<DebugOptionView<RuntimeOption>>();
    }

private:
    Engine::Injected<RuntimeOptions> options;
};

class ToggleOptionsPanel final : public DebugOptionsPanel<ToggleOption> {
public:
    static void Describe(Engine::TypeBuilder<ToggleOptionsPanel>& type) {
        type.Base<DebugOptionsPanel<ToggleOption>>()
            .Field("optionView", &ToggleOptionsPanel::optionView)
            .Inject(&ToggleOptionsPanel::options);
    }

    Engine::Template<ToggleOptionView> optionView;

protected:
    DebugOptions<ToggleOption>& GetDebugOptions() override { return *options; }
    Engine::Template<DebugOptionView<ToggleOption>> GetDebugOptionView() const override {
        return optionView.As<DebugOptionView<ToggleOption>>();
    }

private:
    Engine::Injected<ToggleOptions> options;
};

class InvokableOptionsPanel final : public DebugOptionsPanel<InvokableOption> {
public:
    static void Describe(Engine::TypeBuilder<InvokableOptionsPanel>& type) {
        type.Base<DebugOptionsPanel<InvokableOption>>()
            .Field("optionView", &InvokableOptionsPanel::optionView)
            .Inject(&InvokableOptionsPanel::options);
    }

    Engine::Template<InvokableOptionView> optionView;

protected:
    DebugOptions<InvokableOption>& GetDebugOptions() override { return *options; }
    Engine::Template<DebugOptionView<InvokableOption>> GetDebugOptionView() const override {
        return optionView.As<DebugOptionView<InvokableOption>>();
    }

private:
    Engine::Injected<InvokableOptions> options;
};

/// Adds the described types of the option rows and lists, for data to name.
void AddDebugOptionTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
