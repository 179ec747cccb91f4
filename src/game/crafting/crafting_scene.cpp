#include "game/crafting/crafting_scene.h"

#include <algorithm>

#include "engine/async/combinators.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "framework/input/input_provider.h"
#include "game/common/crafting_signals.h"
#include "game/common/damage_handler.h"
#include "game/common/required.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_builder.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "game/preview/weapons_preview.h"

namespace Kestrova::Vortane::Game {

void CraftingScene::Describe(Engine::TypeBuilder<CraftingScene>& type) {
    type.Inject(&CraftingScene::PlayerProvider)
        .Inject(&CraftingScene::InputProvider)
        .Inject(&CraftingScene::SignalBus)
        .Inject(&CraftingScene::TimingSettings)
        .Field("playerParent", &CraftingScene::playerParent)
        .Field("planetsIterator", &CraftingScene::planetsIterator);
}

void CraftingScene::Created() {
    InputProvider->OnTap.Add(this, &CraftingScene::OnTap);
    listening = true;
    SignalBus->Fire(CraftSceneLoaded{});
}

void CraftingScene::Start() {
    PlayerCharacterView& player = PlayerProvider->CreateInstanceForCraftScene(&GetTransform());
    playerCharacterView = player;
    if (Engine::Transform* parent = playerParent.Get()) {
        player.GetObject().SetParent(&parent->GetObject(), false);
    }
    Required(planetsIterator, *this, "planetsIterator").SetOnLastPlanet();
}

void CraftingScene::Destroyed() {
    if (listening) {
        InputProvider->OnTap.Remove(this, &CraftingScene::OnTap);
        listening = false;
    }
}

void CraftingScene::OnTap(Engine::Vector2 screenPosition) {
    const Engine::ScreenSize screen = Engine::Application::Current().GetScreenSize();
    SignalBus->Fire(CraftSceneUserTap{Engine::Vector2(screenPosition.x / static_cast<float>(screen.width),
                                                      screenPosition.y / static_cast<float>(screen.height))});
}

Engine::Task<> CraftingScene::PerformTargetsPreview(Engine::Ref<EnemyCharacterView> enemy) {
    Engine::Camera* camera = Engine::Camera::FindMain();
    PlayerCharacterView& player = Required(playerCharacterView, *this, "crafting player: the scene has not started");
    PlayerTapControl& control = player.GetControl();
    HandsAnimator& hands = player.GetHandsView().GetHandsAnimator();
    // The simulated taps are cast through the camera they were aimed with: the player took the main view of the
    // moment it was made, which may have been a camera that has gone since.
    if (camera != nullptr) {
        control.SetCamera(*camera);
    }
    control.SetEnabled(true);
    if (DamageHandler* health = enemy->GetDamageHandler()) {
        health->SetMaxHealth(1, true);
    }
    enemy->SetActiveTarget(player.GetTransform());
    for (int attack = 0; attack < TimingSettings->numberOfAttacks; ++attack) {
        if (camera != nullptr && enemy) {
            const Engine::Vector3 screen = camera->WorldToScreenPoint(enemy->GetBounds().centre);
            // Only an attack that started raises its attack point: a refused tap (too soon, over the interface, a
            // weapon on its cooldown) is not waited for.
            bool started = false;
            hands.OnAttackStarted.Add(this, [&started] { started = true; });
            Engine::Task<> attackPoint = hands.AttackPointEvent.Await();
            control.TryAttack(Engine::Vector2(screen.x, screen.y));
            hands.OnAttackStarted.RemoveAll(this);
            if (started) {
                co_await attackPoint;
            }
        }
        co_await Engine::Seconds(TimingSettings->delayBetweenAttacks);
    }
    co_await Engine::Seconds(TimingSettings->delayAfterPreview);
}

void CraftingCamera::Describe(Engine::TypeBuilder<CraftingCamera>& type) {
    type.Field("sceneCamera", &CraftingCamera::sceneCamera);
}

void CraftingCamera::Created() {
    Engine::Camera* own = sceneCamera.Get();
    if (own == nullptr) {
        return;
    }
    aloneClear = own->clear;
    // As an overlay it is no candidate for the main view itself.
    own->role = Engine::CameraRole::Overlay;
    Engine::Camera* main = Engine::Camera::FindMain();
    if (main == nullptr) {
        // Alone, home is drawn by its own camera.
        own->role = Engine::CameraRole::Base;
        return;
    }
    own->clear = Engine::CameraClear::DepthOnly;
    main->stack.emplace_back(*own);
    baseCamera = *main;
}

void CraftingCamera::LateUpdate() {
    // An overlay draws only with its base. The camera under home can go while home stays, as the splash's does
    // once the splash has gone, or a level's as its area unloads: home then draws itself, as when it came up alone.
    if (baseCamera.IsEmpty()) {
        return;
    }
    if (const Engine::Camera* main = baseCamera.Get(); main != nullptr && main->IsActiveAndEnabled()) {
        return;
    }
    LeaveStack();
    if (Engine::Camera* own = sceneCamera.Get()) {
        own->role = Engine::CameraRole::Base;
        own->clear = aloneClear;
    }
}

void CraftingCamera::Destroyed() {
    LeaveStack();
}

void CraftingCamera::LeaveStack() {
    if (Engine::Camera* main = baseCamera.Get()) {
        std::erase_if(main->stack, [this](const Engine::Ref<Engine::Camera>& camera) { return camera == sceneCamera; });
    }
    baseCamera.Reset();
}

UiPlanetViewSetup CraftingPlanetsUiSettings::GetView(int planetId) const {
    const auto found = std::ranges::find(planetsViews, planetId, &UiPlanetViewSetup::planetId);
    return found != planetsViews.end() ? *found : UiPlanetViewSetup{};
}

void EntryScenesParent::Describe(Engine::TypeBuilder<EntryScenesParent>& type) {
    type.Base<InjectableView<EntryScenesParent>>()
        .Inject(&EntryScenesParent::DebugWeaponSceneFactory)
        .Field("scenePath", &EntryScenesParent::scenePath)
        .Field("weaponSceneForDebug", &EntryScenesParent::weaponSceneForDebug);
}

void EntryScenesParent::PreloadCraftScene() {
    if (loadingHandle.IsValid()) {
        return;
    }
    loadingHandle = Engine::Catalogue::Current().LoadScene(
        scenePath, {.additive = true, .activate = false, .priority = loadPriority});
}

Engine::Task<> EntryScenesParent::SpawnCraftingScene() {
    PreloadCraftScene();
    Engine::SceneHandle handle = loadingHandle;
    handle.AllowActivation();
    const Engine::Ref<Engine::Scene> loaded = co_await handle;
    Engine::Scene* scene = loaded.Get();
    if (scene == nullptr) {
        throw Engine::Error(Engine::Format("Home could not be loaded from \"{0}\": {1}", scenePath, handle.GetError()));
    }
    Engine::World::Current().SetActiveScene(*scene);
    instantiatedScene = scene->GetRootCount() > 0 ? scene->GetRoot(0).GetComponent<CraftingScene>() : nullptr;
    if (!instantiatedScene) {
        throw Engine::Error(
            Engine::Format("\"{0}\" has no CraftingScene on its first root: home starts from there.", scenePath));
    }
}

Engine::Task<> EntryScenesParent::TryCleanUp() {
    Engine::Catalogue::Current().Release(std::exchange(loadingHandle, {}));
    instantiatedScene = nullptr;
    return Engine::CompletedTask();
}

void EntryScenesParent::SpawnWeaponDebugScene() {
    // Asked again while it shows (the debug panel stays at hand in the preview), the preview stays as it is: a second
    // one would never be removed, and the open window drives the first.
    if (instantiatedWeaponSceneForDebug) {
        return;
    }
    if (!weaponSceneForDebug) {
        throw Engine::Error(Engine::Format("\"{0}\" has no weaponSceneForDebug to make the weapons preview from.",
                                           GetObject().GetPath()));
    }
    instantiatedWeaponSceneForDebug = Engine::Ref<WeaponSceneForDebug>(
        DebugWeaponSceneFactory->CreateFromTemplate(weaponSceneForDebug, &GetObject()));
}

void EntryScenesParent::TryCleanUpWeaponDebugScene() {
    if (WeaponSceneForDebug* preview = instantiatedWeaponSceneForDebug.Get()) {
        Engine::Destroy(preview->GetObject());
    }
    instantiatedWeaponSceneForDebug.Reset();
}

Engine::Task<> LoadCraftingSceneCommand::Execute() {
    return entryScenesParent->SpawnCraftingScene();
}

Engine::Task<> UnloadCraftingSceneCommand::Execute() {
    return entryScenesParent->TryCleanUp();
}

Engine::Task<> PreloadCraftSceneCommand::Execute() {
    entryScenesParent->PreloadCraftScene();
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Game
