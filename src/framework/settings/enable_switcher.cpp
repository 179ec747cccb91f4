/*
 * Applies a remembered on or off state to a list of objects and flips it at each click. Start
 * either hides everything, does nothing for an empty list, or restores the stored state and hooks
 * the button. Both the restore and the clicks go through SwitchTo, which keeps the objects and the
 * stored value in step.
 */
#include "framework/settings/enable_switcher.h"

#include "engine/core/errors.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"

namespace Kestrova::Vortane::Framework {

void EnableSwitcher::Describe(Engine::TypeBuilder<EnableSwitcher>& type) {
    type.Field("id", &EnableSwitcher::id)
        .Field("onlyInDebug", &EnableSwitcher::onlyInDebug)
        .Field("listToSwitch", &EnableSwitcher::listToSwitch);
}

void EnableSwitcher::Start() {
    Engine::Application& application = Engine::Application::Current();
    if (onlyInDebug && !application.GetIdentity().IsDebug()) {
        for (const Engine::Ref<Engine::Object>& listed : listToSwitch) {
            listed->SetActive(false);
        }
        GetObject().SetActive(false);
        return;
    }
    // Returning before the listener is added also matters to OnClick, which reads the first entry
    // without a check.
    if (listToSwitch.empty()) {
        return;
    }
    Engine::Button* button = GetObject().GetComponent<Engine::Button>();
    if (button == nullptr) {
        throw Engine::Error(Engine::Format("The switcher \"{0}\" on {1} needs a Button on its object to be clicked.",
                                           id, GetObject().GetName()));
    }
    // An id of "Hud" is stored as "local:SwitcherHud"; with nothing stored yet, true is written at
    // once.
    isEnabled = std::make_unique<PlayerPrefsStoredValue<bool>>(application.GetSettings(), "Switcher" + id, true);
    Engine::Ref<EnableSwitcher> self(*this);
    button->onClick.AddListener([self] {
        if (self) {
            self->OnClick();
        }
    });
    SwitchTo(isEnabled->GetValue());
}

void EnableSwitcher::OnClick() {
    // The first object decides for all: if it is on and the second off, a click turns both off.
    SwitchTo(!listToSwitch.front()->IsActiveSelf());
}

void EnableSwitcher::SwitchTo(bool state) {
    for (const Engine::Ref<Engine::Object>& listed : listToSwitch) {
        listed->SetActive(state);
    }
    isEnabled->SetValue(state);
}

void AddSettingsTypes(Engine::TypeRegistry& registry) {
    registry.Add<EnableSwitcher>();
}

}  // namespace Kestrova::Vortane::Framework
