/*
 * Runs a level area from its root object. LevelViewProvider takes the view from the loaded area
 * and keeps it for the commands. CreatePlayer then links the pieces of the area: the start point
 * makes the player, the aimer and target group follow it, the cameras controller takes its head
 * camera, and the progress controller receives it last. StartLevel relies on that link, so it
 * comes after CreatePlayer.
 */
#include "game/levels/area/level_main_view.h"

#include <vector>

#include "engine/async/combinators.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "game/common/game_signals.h"
#include "game/common/required.h"
#include "game/levels/area/level_points.h"
#include "game/levels/area/level_progress.h"
#include "game/levels/area/points_handler.h"
#include "game/levels/cameras/game_cameras.h"
#include "game/levels/cameras/player_target_aimer.h"
#include "game/levels/flow/level_parents.h"
#include "game/levels/look/level_settings.h"
#include "game/player/character/player_character_view.h"

namespace Kestrova::Vortane::Game {

void LevelMainView::Describe(Engine::TypeBuilder<LevelMainView>& type) {
    type.Inject(&LevelMainView::SignalBus)
        .Inject(&LevelMainView::LevelProvider)
        .Inject(&LevelMainView::CamerasController)
        .Field("progressController", &LevelMainView::progressController)
        .Field("pointsHandler", &LevelMainView::pointsHandler)
        .Field("settingsTuner", &LevelMainView::settingsTuner)
        .Field("targetGroup", &LevelMainView::targetGroup)
        .Field("playerAimer", &LevelMainView::playerAimer);
}

LevelProgressController& LevelMainView::GetProgressController() const {
    return Required(progressController, *this, "progress controller");
}

PointsHandler& LevelMainView::GetPointsHandler() const {
    return Required(pointsHandler, *this, "points handler");
}

LevelSettingsTuner& LevelMainView::GetSettingsTuner() const {
    return Required(settingsTuner, *this, "settings tuner");
}

// Calls Initialize on the points one after another without awaiting any, then joins the tasks, so
// no point waits for the one before it. A reference whose point is gone is skipped.
Engine::Task<> LevelMainView::InitializePoints() {
    std::vector<Engine::Task<>> all;
    for (const Engine::Ref<Point>& point : GetPointsHandler().LevelPoints()) {
        if (Point* alive = point.Get()) {
            all.push_back(alive->Initialize());
        }
    }
    return Engine::WhenAll(std::move(all));
}

void LevelMainView::CreatePlayer() {
    PointsHandler& points = GetPointsHandler();
    // The second point, at index 1, is read below as an aiming target, so one point is too few.
    // Checking before the spawn means that a refused area gets no player.
    if (points.LevelPoints().size() < 2) {
        throw Engine::Error(Engine::Format("The level area \"{0}\" has {1} points: it needs two at least.",
                                           GetObject().GetPath(), points.LevelPoints().size()));
    }
    PlayerCharacterView& player = points.StartPoint().SpawnPlayer();
    // PlayerSpawned carries this member further down, so it has to be set before the signal is
    // fired.
    Player = Engine::Ref<PlayerCharacterView>(player);
    player.GetObject().SetParent(&GetObject(), true);

    Engine::TargetGroup& group = Required(targetGroup, *this, "target group");
    PlayerTargetAimer& aimer = Required(playerAimer, *this, "player aimer");
    aimer.InitWith(player, group);
    aimer.AddFirstTarget(points.InitialPoint(), points.LevelPoints()[1].Get());

    Engine::VirtualCamera* head = player.GetHeadCamera();
    // A player without a head camera and a head camera without a GameCamera both end as null here
    // and share one Error.
    GameCamera* camera = head != nullptr ? head->GetObject().GetComponent<GameCamera>() : nullptr;
    if (camera == nullptr) {
        throw Engine::Error(
            Engine::Format("The player \"{0}\" has no GameCamera on its head camera.", player.GetObject().GetPath()));
    }
    CamerasController->UpdateCamera(*camera);
    player.InitCameraTarget(group, Engine::Ref<PlayerTargetAimer>(aimer));
    // Fired when the aimer and the cameras already have the player but the progress controller
    // does not, so a listener must not count on the progress knowing the player yet.
    SignalBus->Fire(PlayerSpawned{.PlayerCharacterView = Player});
    GetProgressController().InitWith(player);
}

void LevelMainView::StartLevel() {
    GetProgressController().StartLevel();
}

void LevelViewProvider::FindLevelView() {
    const ILevelParent* parent = LevelParentProvider->GetLevelParent();
    // A missing level parent and a parent without an area both give null, and so the same Error.
    const PrefabArea* area = parent != nullptr ? parent->GetArea() : nullptr;
    if (area == nullptr) {
        throw Engine::Error("No level area is loaded, so there is no level view to find: load the level first.");
    }
    // Looks on the area's root object itself, so a view placed on a child is not found.
    LevelMainView* view = area->GetObject().GetComponent<LevelMainView>();
    if (view == nullptr) {
        throw Engine::Error(Engine::Format("The level area \"{0}\" has no LevelMainView on its root object.",
                                           area->GetObject().GetPath()));
    }
    // Reached only after both checks, so a failed search leaves the earlier view in place.
    current = Engine::Ref<LevelMainView>(view);
}

}  // namespace Kestrova::Vortane::Game
