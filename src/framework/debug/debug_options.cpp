/*
 * Carries a developer's setting between the stored settings, its option object and the row that
 * edits it. An option with a value reads the store in Init and passes the result to UpdateWith,
 * which keeps it, reports it and writes it back. Registration runs that Init, so values are in
 * place before a panel's Start makes the rows. Each row binds its controls to the shared option,
 * and later changes return through UpdateWith.
 */
#include "framework/debug/debug_options.h"

#include <algorithm>

#include "engine/animation/animator_graph.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Framework {
namespace {

Engine::StoredSettings& Settings() {
    return Engine::Application::Current().GetSettings();
}

}  // namespace

template <class TOption>
bool DebugOptions<TOption>::KeepsOptions() {
    return Engine::Application::Current().GetIdentity().IsDebug();
}

// KeepsOptions is defined only in this file, so each option type needs its instantiation here; a
// new kind without one would not link.
template class DebugOptions<RuntimeOption>;
template class DebugOptions<ToggleOption>;
template class DebugOptions<InvokableOption>;

void RuntimeOption::Init() {
    // A stored value meets the current bounds again: with Max at 1, a stored 5 becomes 1 and is
    // saved as 1. A default is saved too, so from then on the stored value wins over a changed
    // Default.
    UpdateWith(Settings().HasKey(Name) ? Settings().GetFloat(Name) : Default);
}

void RuntimeOption::UpdateWith(float value) {
    // Min must not exceed Max, as std::clamp is undefined otherwise. The callback and the store
    // both get the clamped value.
    Value = std::clamp(value, Min, Max);
    if (OnValueChanged) {
        OnValueChanged(Value);
    }
    Settings().SetFloat(Name, Value);
}

void ToggleOption::Init() {
    UpdateWith(Settings().HasKey(Name) ? Settings().GetInt(Name) == 1 : Default);
}

void ToggleOption::UpdateWith(bool value) {
    Value = value;
    if (OnValueChanged) {
        OnValueChanged(Value);
    }
    Settings().SetInt(Name, Value ? 1 : 0);
}

void RuntimeOptionView::Init(std::shared_ptr<RuntimeOption> shown) {
    // The base sets Option, which everything below reads.
    DebugOptionView::Init(std::move(shown));
    if (min) {
        min->SetText(Engine::Format("{0:.2f}", Option->Min));
    }
    if (max) {
        max->SetText(Engine::Format("{0:.2f}", Option->Max));
    }
    if (slider) {
        slider->SetMinValue(Option->Min);
        slider->SetMaxValue(Option->Max);
        // The listener holds a Ref instead of the bare pointer, so a change that comes after the
        // row is gone does nothing.
        slider->onValueChanged.AddListener([self = Engine::Ref<RuntimeOptionView>(*this)](const float& value) {
            if (RuntimeOptionView* view = self.Get()) {
                view->OnValueChanged(value);
            }
        });
        slider->SetValueWithoutNotify(Option->Value);
    }
    // Fills the value label. It also goes through UpdateWith, so making the row runs the option's
    // callback and stores the value once more.
    OnValueChanged(Option->Value);
}

void RuntimeOptionView::OnValueChanged(float value) {
    Option->UpdateWith(value);
    if (optionValue) {
        optionValue->SetText(Engine::Format("{0:.2f}", value));
    }
}

void RuntimeOptionView::ResetToDefault() {
    if (slider) {
        // The option changes only through the slider's listener, so a row without a slider ignores
        // the reset.
        slider->SetValue(Option->Default);
    }
}

void ToggleOptionView::Init(std::shared_ptr<ToggleOption> shown) {
    DebugOptionView::Init(std::move(shown));
    if (toggle) {
        // Set silently: unlike the slider's row, making this one neither runs the option's
        // callback nor stores anything.
        toggle->SetIsOnWithoutNotify(Option->Value);
        toggle->onValueChanged.AddListener([self = Engine::Ref<ToggleOptionView>(*this)](const bool& value) {
            if (ToggleOptionView* view = self.Get()) {
                view->OnValueChanged(value);
            }
        });
    }
    if (animator) {
        // The state is chosen by name here because the later "Toggle" trigger carries no
        // direction; a wrong first state would leave the animation opposite to the switch.
        animator->Play(Option->Value ? "On" : "Off", 0, 1.0F);
    }
}

void ToggleOptionView::OnValueChanged(bool value) {
    static const std::int32_t toggleHash = Engine::AnimatorHash("Toggle");
    Option->UpdateWith(value);
    if (animator) {
        animator->SetTrigger(toggleHash);
    }
}

void ToggleOptionView::ResetToDefault() {
    if (toggle) {
        toggle->SetIsOn(Option->Default);
    }
}

void NamedButton::InitWith(const std::string& buttonName, std::function<void()> callback) {
    if (namePlaceholder) {
        namePlaceholder->SetText(buttonName);
    }
    // Call InitWith once per button: every call adds a listener, so after a second one a click
    // would run the newer callback twice.
    clickCallback = std::move(callback);
    if (button) {
        button->onClick.AddListener([self = Engine::Ref<NamedButton>(*this)] {
            if (NamedButton* named = self.Get(); named != nullptr && named->clickCallback) {
                named->clickCallback();
            }
        });
    }
}

void InvokableOptionView::Init(std::shared_ptr<InvokableOption> shown) {
    DebugOptionView::Init(std::move(shown));
    Engine::Object* parent = buttonsParent ? &buttonsParent->GetObject() : &GetObject();
    for (const NamedInvocation& invocation : Option->InvocationsList) {
        NamedButton& button = invokableButtonPrefab.Instantiate({.parent = parent, .inject = false});
        button.InitWith(invocation.Name, invocation.OnInvoked);
    }
}

template <class TOption>
void DebugOptionsPanel<TOption>::Start() {
    const std::vector<std::shared_ptr<TOption>>& options = GetDebugOptions().Options;
    if (options.empty()) {
        Engine::Destroy(GetObject());
        return;
    }
    currentOptions.clear();
    // The template is typed as the base row; the virtual Init below reaches the row class of the
    // option's kind.
    const Engine::Template<DebugOptionView<TOption>> view = GetDebugOptionView();
    for (const std::shared_ptr<TOption>& option : options) {
        DebugOptionView<TOption>& made = view.Instantiate({.parent = &GetObject()});
        made.Init(option);
        currentOptions.emplace_back(made);
    }
    // Grows the panel by one template row height per option: 3 options of height 40 take a size
    // delta of 100 to 220. Spacing between rows is not counted.
    if (panelRect) {
        const auto* rowRect = view.GetRoot().template GetComponent<Engine::RectTransform>();
        const float rowHeight = rowRect != nullptr ? rowRect->GetSize().y : 0.0F;
        const Engine::Vector2 size = panelRect->GetSizeDelta();
        panelRect->SetSizeDelta({size.x, size.y + (rowHeight * static_cast<float>(options.size()))});
    }
    // The rows were added after the footer, so it is moved behind them.
    if (footer) {
        footer->GetObject().SetAsLastSibling();
    }
}

template class DebugOptionsPanel<RuntimeOption>;
template class DebugOptionsPanel<ToggleOption>;
template class DebugOptionsPanel<InvokableOption>;

void AddDebugOptionTypes(Engine::TypeRegistry& registry) {
    registry.Add<RuntimeOptionView>()
        .Add<ToggleOptionView>()
        .Add<InvokableOptionView>()
        .Add<NamedButton>()
        .Add<RuntimeOptionsPanel>()
        .Add<ToggleOptionsPanel>()
        .Add<InvokableOptionsPanel>();
}

}  // namespace Kestrova::Vortane::Framework
