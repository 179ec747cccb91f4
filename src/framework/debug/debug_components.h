#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/ui/dropdown.h"
#include "framework/sound/game_sounds.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// A dropdown of the content's quality levels ("Settings/Quality") that switches the graphics to the chosen one.
class QualitySettingsDropdownSelector final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<QualitySettingsDropdownSelector>& type) {
        type.Field("dropdownList", &QualitySettingsDropdownSelector::dropdownList);
    }

    /// The name of the level at that index; empty when there is none.
    static std::string GetQualityNameByIndex(int index);
    int GetCurrentQualityIndex() const { return currentQualityIndex; }

    Engine::Ref<Engine::Dropdown> dropdownList;

protected:
    void Created() override;
    void Destroyed() override;

private:
    void OnChanged(int index);

    int currentQualityIndex = 0;
};

/// A dropdown of the haptic presets, and a call for a button that plays the chosen one.
class VibrationsTesterComponent final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<VibrationsTesterComponent>& type) {
        type.Field("dropdownList", &VibrationsTesterComponent::dropdownList)
            .Inject(&VibrationsTesterComponent::gameSounds)
            .Method("InvokeSelectedHaptic", &VibrationsTesterComponent::InvokeSelectedHaptic);
    }

    /// Silent while vibrations are switched off.
    void InvokeSelectedHaptic();

    Engine::Ref<Engine::Dropdown> dropdownList;

protected:
    void Created() override;

private:
    Engine::Injected<GameSounds> gameSounds;
    std::vector<Sdk::HapticTypes> availableTypes;
};

/// Adds the described types of the debug components, for data to name.
void AddDebugTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
