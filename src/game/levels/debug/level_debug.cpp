/*
 * Backs the debug widgets: some choose a level or fire level signals, others list the current
 * level's config or show the build version. The chosen level lives in currentLevel and is mirrored
 * in the settings and the input field. The config list makes one element per field and grows its
 * panel by their summed heights.
 */
#include "game/levels/debug/level_debug.h"

#include "engine/core/errors.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/platform/identity.h"
#include "engine/scene/data_contexts.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "framework/debug/debug_panel.h"
#include "game/common/game_signals.h"
#include "game/common/level_configs.h"
#include "game/common/level_signals.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Writes references as nothing: a level config holds none that a reader would follow.
class PlainWriteContext final : public Engine::WriteContext {
public:
    std::string Describe(const Engine::Referable* /*target*/) override { return {}; }
};

}  // namespace

void ChooseLevelDebug::Start() {
    currentLevel = Engine::Application::Current().GetSettings().GetInt(Key, DefaultLevel);
    Show();
    if (field) {
        // The listener holds a Ref rather than a bare this, so an edit that ends after the chooser
        // is gone does nothing.
        field->onEndEdit.AddListener([self = Engine::Ref<ChooseLevelDebug>(*this)](const std::string& text) {
            if (ChooseLevelDebug* chooser = self.Get()) {
                chooser->OnEndEdit(text);
            }
        });
    }
    if (currentLevelNumber) {
        currentLevelNumber->SetText(Engine::Format("Lvl: <b>{0}</b>", levelProvider->GetCurrentLevelNumber()));
    }
}

void ChooseLevelDebug::OnEndEdit(const std::string& text) {
    const std::optional<int> parsed = Engine::ParseInt(text);
    // Text that does not parse throws here, before the choice or the settings change.
    if (!parsed) {
        throw Engine::Error(Engine::Format("\"{0}\" is not a whole number of a level.", text));
    }
    // Anything below 2 becomes 1: "0" and "-3" are stored and shown as 1, while "7" stays 7.
    currentLevel = *parsed < 2 ? 1 : *parsed;
    Engine::Application::Current().GetSettings().SetInt(Key, currentLevel);
    Show();
}

void ChooseLevelDebug::Show() {
    if (field) {
        field->SetTextWithoutNotify(Engine::Format("{0}", currentLevel));
    }
}

void ChooseLevelDebug::MoveTo() {
    // The level is set before the signal, so whatever handles the restart finds the new one.
    levelProvider->MoveTo(currentLevel);
    signalBus->Fire<LevelRestarting>();
    if (auto* panel = Engine::World::Current().FindComponent<Framework::DebugPanel>()) {
        Engine::Destroy(panel->GetObject());
    }
}

void LevelDebug::Complete() {
    signalBus->Fire<LevelCompleting>();
}

void LevelDebug::Restart() {
    signalBus->Fire<LevelRestarting>();
}

void LevelDebug::Fail() {
    signalBus->Fire<LevelFailing>();
}

void WeaponDebug::LoadWeaponDebugScene() {
    // The Game:: prefix is needed because this method hides the signal type of the same name.
    // Where the signal is not declared, the call does nothing.
    if (signalBus->IsDeclared<Game::LoadWeaponDebugScene>()) {
        signalBus->Fire<Game::LoadWeaponDebugScene>();
    }
}

void LevelConfigElement::SetUp(const std::string& text) {
    if (configInscription) {
        configInscription->SetText(text);
    }
    // Worked out even without a rectTransform, since the panel sums it. Only line breaks in the
    // text count: three lines at a lineHeight of 20 give 60.
    calculatedHeight = lineHeight * static_cast<float>(Engine::Split(text, '\n').size());
    if (rectTransform) {
        rectTransform->SetSizeDelta({rectTransform->GetSizeDelta().x, calculatedHeight});
    }
}

std::vector<std::string> LevelConfigDebug::DescribeConfig(const LevelConfig& config) {
    std::vector<std::string> lines;
    PlainWriteContext context;
    // Goes by the fields LevelConfig describes, so a newly described field shows up without a
    // change here.
    Engine::TypeOf<LevelConfig>().ForEachField(static_cast<const void*>(&config), [&](const Engine::FieldInfo& field,
                                                                                      const void* object) {
        lines.push_back(field.name + ": <b>" + Engine::ToJsonText(field.access->Write(object, context), 2) + "</b>");
    });
    return lines;
}

void LevelConfigDebug::Start() {
    const LevelConfig* config = levelProvider->GetCurrentLevel().Config;
    // Without a config the list stays empty and the panel keeps its size.
    if (config == nullptr) {
        return;
    }
    float height = 0.0F;
    for (const std::string& line : DescribeConfig(*config)) {
        LevelConfigElement& made = element.Instantiate({.parent = &GetObject()});
        made.SetUp(line);
        // Read after SetUp, which works the height out.
        height += made.GetCalculatedHeight();
        elements.emplace_back(made);
    }
    if (panelRect) {
        const Engine::Vector2 size = panelRect->GetSizeDelta();
        // Added to the height the panel already has: 100 with elements of 20 and 60 becomes 180.
        panelRect->SetSizeDelta({size.x, size.y + height});
    }
}

void LevelConfigsDebug::Validate() {
    configs->PerformValidations();
}

void DebugBuildShower::Start() {
    if (text) {
        text->SetText(Engine::GetVersion());
    }
}

void AddLevelDebugTypes(Engine::TypeRegistry& registry) {
    registry.Add<ChooseLevelDebug>()
        .Add<LevelDebug>()
        .Add<WeaponDebug>()
        .Add<LevelConfigElement>()
        .Add<LevelConfigDebug>()
        .Add<LevelConfigsDebug>()
        .Add<DebugBuildShower>();
}

}  // namespace Kestrova::Vortane::Game
