#pragma once

#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/ui/ui_builder.h"
#include "game/common/level_counters.h"

namespace Kestrova::Vortane::Game {

/// The glue of the level windows' test scene: its methods, bound to the scene's buttons, open each window on the
/// scene's root. It stands in for the level counters with its own figures, so that the result windows show a won
/// level's count.
class LevelWindowsTestScene final : public Engine::Component, public ILevelCoinsCounter, public IKilledEnemiesCounter {
public:
    static void Describe(Engine::TypeBuilder<LevelWindowsTestScene>& type);

    void OpenCrafting();
    void OpenStagedProgress();
    void OpenGame();
    /// The progress and the play windows together, as a level shows them.
    void OpenPlay();
    void OpenLevelCompleted();
    void OpenLevelFailed();
    void OpenSettings();

    int Calculate() const override { return coins; }
    void ApplyMultiplied(int multiplier) override;
    void Apply() override { ApplyMultiplied(1); }
    int CurrentKilledEnemiesAmount() const override { return kills; }

    int coins = 164;
    int kills = 7;
    /// The scene's buttons, which go away as a window opens so that the window shows alone.
    Engine::Ref<Engine::Object> menu;

protected:
    void Created() override;

private:
    template <class T>
    void Open();

    Engine::Injected<Framework::UiBuilder> uiBuilder;
};

}  // namespace Kestrova::Vortane::Game
