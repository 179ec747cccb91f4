/*
 * Fills two debug dropdowns and acts on what is chosen in them. The quality selector lists the
 * levels of the settings asset, marks the current one and passes a new choice to the graphics. The
 * vibration tester lists the haptic types and plays the selected one on request. Both treat the
 * dropdown's value as an index into a list, so options must be added in that list's order.
 */
#include "framework/debug/debug_components.h"

#include "engine/assets/resources.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/scene/type_registry.h"
#include "framework/debug/debug_options.h"
#include "framework/debug/debug_panel.h"
#include "framework/debug/module_validation.h"

namespace Kestrova::Vortane::Framework {
namespace {

// Returns a copy of the levels, or an empty list when the asset doesn't load, so callers have to
// allow for no levels.
std::vector<Engine::QualityLevel> QualityLevels() {
    const auto settings = Engine::Resources::Load<Engine::QualitySettings>("Settings/Quality");
    return settings ? settings->levels : std::vector<Engine::QualityLevel>{};
}

/// The level that the graphics draw at, or else the content's default.
int CurrentQualityIndex(const std::vector<Engine::QualityLevel>& levels) {
    const auto settings = Engine::Resources::Load<Engine::QualitySettings>("Settings/Quality");
    const Engine::Graphics* graphics = Engine::Graphics::TryCurrent();
    const std::string current =
        graphics != nullptr ? graphics->GetQuality().name : (settings ? settings->GetDefault().name : "");
    // Matched by name, and the first match wins. With no match, or no levels, the result is 0, so
    // the index isn't proof that a level exists.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name == current) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace

std::string QualitySettingsDropdownSelector::GetQualityNameByIndex(int index) {
    const std::vector<Engine::QualityLevel> levels = QualityLevels();
    return index >= 0 && index < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(index)].name : "";
}

void QualitySettingsDropdownSelector::Created() {
    const std::vector<Engine::QualityLevel> levels = QualityLevels();
    currentQualityIndex = CurrentQualityIndex(levels);
    dropdownList->ClearOptions();
    std::vector<std::string> names;
    names.reserve(levels.size());
    for (const Engine::QualityLevel& level : levels) {
        names.push_back(level.name);
    }
    dropdownList->AddOptions(names);
    // The value is set without notifying, as showing the current level isn't a choice by the user
    // and shouldn't run OnChanged.
    dropdownList->SetValueWithoutNotify(currentQualityIndex);
    dropdownList->RefreshShownValue();
    // The listener holds a Ref instead of a bare this and tests it on each call, so a change that
    // comes after the component is gone does nothing.
    const Engine::Ref<QualitySettingsDropdownSelector> self(this);
    dropdownList->onValueChanged.AddListener([self](const int& index) {
        if (QualitySettingsDropdownSelector* selector = self.Get()) {
            selector->OnChanged(index);
        }
    });
}

void QualitySettingsDropdownSelector::Destroyed() {
    if (Engine::Dropdown* dropdown = dropdownList.Get()) {
        dropdown->onValueChanged.RemoveAllListeners();
    }
}

void QualitySettingsDropdownSelector::OnChanged(int index) {
    const std::vector<Engine::QualityLevel> levels = QualityLevels();
    // An index outside the list is dropped before anything is logged, applied or remembered. With
    // three levels, 0 to 2 pass and 3 returns here.
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        return;
    }
    // Logged before currentQualityIndex is updated, since the "from" part still needs the old
    // index.
    Engine::Log::Info("<color=green>Changing quality settings: </color>from: \"{0}\"({1}) to: \"{2}\"({3})",
                      GetQualityNameByIndex(currentQualityIndex), currentQualityIndex, levels[index].name, index);
    if (Engine::Graphics* graphics = Engine::Graphics::TryCurrent()) {
        graphics->SetQuality(levels[static_cast<std::size_t>(index)]);
    }
    // Remembered even when there are no current graphics to apply the level to.
    currentQualityIndex = index;
}

void VibrationsTesterComponent::Created() {
    dropdownList->ClearOptions();
    availableTypes.clear();
    std::vector<std::string> names;
    // Walks the values from Selection to None inclusive, so the enumerators must be consecutive
    // with None last. Each type and its name are added together, which keeps option i in step with
    // availableTypes[i].
    for (int value = static_cast<int>(HapticTypes::Selection); value <= static_cast<int>(HapticTypes::None); ++value) {
        availableTypes.push_back(static_cast<HapticTypes>(value));
        names.emplace_back(Engine::EnumName(availableTypes.back()));
    }
    dropdownList->AddOptions(names);
    // Selects the last option, None.
    dropdownList->SetValueWithoutNotify(static_cast<int>(availableTypes.size()) - 1);
    dropdownList->RefreshShownValue();
}

void VibrationsTesterComponent::InvokeSelectedHaptic() {
    // Needs Created to have filled the list. An index outside it, including a negative one, which
    // the cast makes huge, makes at() throw std::out_of_range before any haptic is played.
    const HapticTypes type = availableTypes.at(static_cast<std::size_t>(dropdownList->GetValue()));
    Engine::Log::Info("<color=green>Debug:</color> Invoking HapticType: {0}", type);
    gameSounds->Haptic(type);
}

void AddDebugTypes(Engine::TypeRegistry& registry) {
    registry.Add<QualitySettingsDropdownSelector>().Add<VibrationsTesterComponent>();
    AddDebugOptionTypes(registry);
    AddDebugPanelTypes(registry);
    AddModuleValidationTypes(registry);
}

}  // namespace Kestrova::Vortane::Framework
