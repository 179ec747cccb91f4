#pragma once

#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level.h"

namespace Engine {
class TargetGroup;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class GameCamerasController;
class LevelSettingsTuner;
class LevelProgressController;
class PlayerCharacterView;
class PlayerTargetAimer;
class PointsHandler;

/// The root of a level area, which the level's commands drive once the area has loaded: it makes the points'
/// enemies, creates the player at the start point with the cameras aimed, and starts the level.
class LevelMainView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LevelMainView>& type);

    /// Every point's initialisation, all at once; done when all of them are.
    Engine::Task<> InitializePoints();
    /// The player of the current level at the start point, under the area, aimed and known to the cameras and the
    /// progress; then PlayerSpawned. Throws Error for an area of fewer than two points.
    void CreatePlayer();
    void StartLevel();

    PlayerCharacterView* GetPlayer() const { return Player.Get(); }
    LevelProgressController& GetProgressController() const;
    PointsHandler& GetPointsHandler() const;
    /// Throws Error for an area without one.
    LevelSettingsTuner& GetSettingsTuner() const;

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Injected<GameCamerasController> CamerasController;

    Engine::Ref<LevelProgressController> progressController;
    Engine::Ref<PointsHandler> pointsHandler;
    /// The area's look, applied as the level is prepared.
    Engine::Ref<LevelSettingsTuner> settingsTuner;
    /// The group that the player's head camera looks at.
    Engine::Ref<Engine::TargetGroup> targetGroup;
    Engine::Ref<PlayerTargetAimer> playerAimer;

    /// The player made for this level.
    Engine::Ref<PlayerCharacterView> Player;
};

/// The main view of the level area loaded last.
class ILevelViewProvider {
public:
    virtual ~ILevelViewProvider() = default;

    /// Null before the first area is found; it keeps the last one found, also after the area has gone.
    virtual LevelMainView* CurrentLevel() const = 0;
    /// Takes the main view of the loaded area; throws Error when there is no area or it lacks one.
    virtual void FindLevelView() = 0;
};

class ILevelParentProvider;

/// Finds the main view on the root of the area that the level parent loaded.
class LevelViewProvider final : public ILevelViewProvider {
public:
    static void Describe(Engine::TypeBuilder<LevelViewProvider>& type) {
        type.Inject(&LevelViewProvider::LevelParentProvider);
    }

    LevelMainView* CurrentLevel() const override { return current.Get(); }
    void FindLevelView() override;

    Engine::Injected<ILevelParentProvider> LevelParentProvider;

private:
    Engine::Ref<LevelMainView> current;
};

}  // namespace Kestrova::Vortane::Game
