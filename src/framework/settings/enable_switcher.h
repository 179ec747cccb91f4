#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "framework/settings/stored_value.h"

namespace Engine {
class Object;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// A button that shows or hides a list of objects and remembers the choice across runs, as "Switcher" and its id.
/// A debug-only switcher hides its objects and itself outside debug builds and stores nothing there.
class EnableSwitcher final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnableSwitcher>& type);

    /// Part of the stored name.
    std::string id;
    bool onlyInDebug = false;
    std::vector<Engine::Ref<Engine::Object>> listToSwitch;

private:
    void Start() override;
    /// The opposite of the first listed object's own active flag, whatever was stored.
    void OnClick();
    void SwitchTo(bool state);

    std::unique_ptr<PlayerPrefsStoredValue<bool>> isEnabled;
};

/// Adds the described types of the stored settings values, for data to name.
void AddSettingsTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
