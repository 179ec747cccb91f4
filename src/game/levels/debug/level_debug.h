#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Jumps to a typed level number: the number is kept under "debug_level" and the level restarts at it.
class ChooseLevelDebug final : public Engine::Component {
public:
    static constexpr std::string_view Key = "debug_level";
    static constexpr int DefaultLevel = 2;

    static void Describe(Engine::TypeBuilder<ChooseLevelDebug>& type) {
        type.Field("field", &ChooseLevelDebug::field)
            .Field("currentLevelNumber", &ChooseLevelDebug::currentLevelNumber)
            .Inject(&ChooseLevelDebug::signalBus)
            .Inject(&ChooseLevelDebug::levelProvider)
            .Method("MoveTo", &ChooseLevelDebug::MoveTo);
    }

    /// Throws Error, changing nothing, for a text that is not a whole number; below 2 gives 1.
    void OnEndEdit(const std::string& text);
    /// Moves the level provider there, restarts the level and closes the debug panel.
    void MoveTo();
    int GetCurrentLevel() const { return currentLevel; }

    Engine::Ref<Engine::InputField> field;
    Engine::Ref<Engine::Text> currentLevelNumber;

protected:
    void Start() override;

private:
    void Show();

    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Injected<ILevelProvider> levelProvider;
    int currentLevel = DefaultLevel;
};

/// Buttons that complete, restart or fail the running level.
class LevelDebug final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelDebug>& type) {
        type.Inject(&LevelDebug::signalBus)
            .Method("Complete", &LevelDebug::Complete)
            .Method("Restart", &LevelDebug::Restart)
            .Method("Fail", &LevelDebug::Fail);
    }

    void Complete();
    void Restart();
    void Fail();

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// A button that opens the weapons preview scene.
class WeaponDebug final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WeaponDebug>& type) {
        type.Inject(&WeaponDebug::signalBus).Method("LoadWeaponDebugScene", &WeaponDebug::LoadWeaponDebugScene);
    }

    /// Nothing happens while nothing has declared the preview's signal.
    void LoadWeaponDebugScene();

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// One property of the current level's config: a text whose height follows its lines.
class LevelConfigElement final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelConfigElement>& type) {
        type.Field("rectTransform", &LevelConfigElement::rectTransform)
            .Field("lineHeight", &LevelConfigElement::lineHeight)
            .Field("configInscription", &LevelConfigElement::configInscription);
    }

    void SetUp(const std::string& text);
    float GetCalculatedHeight() const { return calculatedHeight; }

    Engine::Ref<Engine::RectTransform> rectTransform;
    float lineHeight = 30.0F;
    Engine::Ref<Engine::Text> configInscription;

private:
    float calculatedHeight = 0.0F;
};

/// Lists the current level's config, a line per property with its value as indented JSON.
class LevelConfigDebug final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelConfigDebug>& type) {
        type.Field("element", &LevelConfigDebug::element)
            .Field("panelRect", &LevelConfigDebug::panelRect)
            .Inject(&LevelConfigDebug::levelProvider);
    }

    /// "Name: <b>value</b>" for every property of the config, in order.
    static std::vector<std::string> DescribeConfig(const LevelConfig& config);
    const std::vector<Engine::Ref<LevelConfigElement>>& GetElements() const { return elements; }

    Engine::Template<LevelConfigElement> element;
    Engine::Ref<Engine::RectTransform> panelRect;

protected:
    void Start() override;

private:
    Engine::Injected<ILevelProvider> levelProvider;
    std::vector<Engine::Ref<LevelConfigElement>> elements;
};

/// A button that logs the level configs' validation.
class LevelConfigsDebug final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelConfigsDebug>& type) {
        type.Inject(&LevelConfigsDebug::configs).Method("Validate", &LevelConfigsDebug::Validate);
    }

    void Validate();

private:
    Engine::Injected<LevelBasedConfigs> configs;
};

/// Shows the application's version.
class DebugBuildShower final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DebugBuildShower>& type) { type.Field("text", &DebugBuildShower::text); }

    Engine::Ref<Engine::Text> text;

protected:
    void Start() override;
};

/// Adds the described types of the level's debug components, for data to name.
void AddLevelDebugTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
