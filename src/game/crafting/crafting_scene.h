#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/catalogue.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/inject/signal_bus.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "framework/commands/injectable_view.h"
#include "game/common/template_factories.h"

namespace Engine {
class Texture;
class Transform;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {
class IInputProvider;
}  // namespace Kestrova::Vortane::Framework

namespace Kestrova::Vortane::Game {

class CraftingTimingSettings;
class DebugWeaponSceneFactory;
class EnemyCharacterView;
class IPlayerInstanceProvider;
class PlanetsIterator;
class PlayerCharacterView;
class WeaponSceneForDebug;

/// The root of the home scene, on its first root object: it makes the crafting player, puts the cameras on the last
/// planet that the level reaches, reports taps, and runs the preview attacks that end every craft.
class CraftingScene final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingScene>& type);

    /// Taps the enemy `numberOfAttacks` times with the crafting player's weapon, each time waiting for the blow to
    /// leave the hands when an attack started, and then for the delays, in real time. A healthy enemy falls to one
    /// blow.
    Engine::Task<> PerformTargetsPreview(Engine::Ref<EnemyCharacterView> enemy);

    PlayerCharacterView* GetPlayerCharacterView() const { return playerCharacterView.Get(); }

    Engine::Injected<IPlayerInstanceProvider> PlayerProvider;
    Engine::Injected<Framework::IInputProvider> InputProvider;
    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<const CraftingTimingSettings> TimingSettings;
    /// Carries the crafting player.
    Engine::Ref<Engine::Transform> playerParent;
    Engine::Ref<PlanetsIterator> planetsIterator;

protected:
    void Created() override;
    void Start() override;
    void Destroyed() override;

private:
    void OnTap(Engine::Vector2 screenPosition);

    Engine::Ref<PlayerCharacterView> playerCharacterView;
    bool listening = false;
};

/// The home scene's own camera, drawn over the main camera when another one is the main view; alone it is the view,
/// and it becomes the view again when the camera under it goes away or is switched off.
class CraftingCamera final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CraftingCamera>& type);

    Engine::Ref<Engine::Camera> sceneCamera;

protected:
    void Created() override;
    void LateUpdate() override;
    void Destroyed() override;

private:
    void LeaveStack();

    Engine::Ref<Engine::Camera> baseCamera;
    /// The scene camera's own clearing, for when it draws alone.
    Engine::CameraClear aloneClear = Engine::CameraClear::Skybox;
};

/// The template factory of home scene roots.
class CraftingSceneFactory final : public BaseFactoryFromTemplate<CraftingScene> {};

/// A planet's switch in the planet selection panel.
struct PlanetSwitchSetup {
    static void Describe(Engine::TypeBuilder<PlanetSwitchSetup>& type) {
        type.Field("enabledIcon", &PlanetSwitchSetup::enabledIcon)
            .Field("enabledColor", &PlanetSwitchSetup::enabledColor)
            .Field("disabledIcon", &PlanetSwitchSetup::disabledIcon)
            .Field("disabledColor", &PlanetSwitchSetup::disabledColor);
    }

    std::shared_ptr<const Engine::Texture> enabledIcon;
    Engine::Color enabledColor = Engine::Color::White();
    std::shared_ptr<const Engine::Texture> disabledIcon;
    Engine::Color disabledColor = Engine::Color::White();
};

struct FogSetup {
    static void Describe(Engine::TypeBuilder<FogSetup>& type) { type.Field("color", &FogSetup::color); }

    Engine::Color color = Engine::Color::White();
};

/// How the planet selection panel shows one planet.
struct UiPlanetViewSetup {
    static void Describe(Engine::TypeBuilder<UiPlanetViewSetup>& type) {
        type.Field("planetId", &UiPlanetViewSetup::planetId)
            .Field("icon", &UiPlanetViewSetup::icon)
            .Field("switchSetup", &UiPlanetViewSetup::switchSetup)
            .Field("fogSetup", &UiPlanetViewSetup::fogSetup);
    }

    int planetId = 0;
    std::shared_ptr<const Engine::Texture> icon;
    PlanetSwitchSetup switchSetup;
    FogSetup fogSetup;
};

/// The planets' pictures in the crafting window. "Settings/Crafting/CraftingPlanetsUiSettings".
class CraftingPlanetsUiSettings final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<CraftingPlanetsUiSettings>& type) {
        type.Field("lockedPlanetImage", &CraftingPlanetsUiSettings::lockedPlanetImage)
            .Field("planetsViews", &CraftingPlanetsUiSettings::planetsViews);
    }

    /// The first setup of the planet; an empty one (planet 0, no pictures) when none has its id.
    UiPlanetViewSetup GetView(int planetId) const;

    std::shared_ptr<const Engine::Texture> lockedPlanetImage;
    std::vector<UiPlanetViewSetup> planetsViews;
};

/// The game scene's host of home: it loads the crafting scene from the catalogue, lets it activate, and unloads it.
/// A preload starts the load without activation; the spawn finishes that same load or starts one, and makes the
/// scene the active one; the clean-up releases the load, so the next one reads the scene afresh. In home's place it
/// also holds the weapons preview of the developer's tools.
class EntryScenesParent final : public Framework::InjectableView<EntryScenesParent> {
public:
    static void Describe(Engine::TypeBuilder<EntryScenesParent>& type);

    /// Of the loads asked for in one frame, the crafting scene's is read first.
    static constexpr int loadPriority = 100;

    /// Starts the load without activation, unless one is held.
    void PreloadCraftScene();
    /// Ends once the crafting scene is loaded, active and the active scene. Fails, naming the key, when the catalogue
    /// cannot load it.
    Engine::Task<> SpawnCraftingScene();
    /// Starts the unload and ends at once.
    Engine::Task<> TryCleanUp();
    /// Makes the weapons preview from its template under this object and keeps it, unless one is kept already. Fails
    /// when there is no template.
    void SpawnWeaponDebugScene();
    /// Destroys the kept weapons preview, if there is one.
    void TryCleanUpWeaponDebugScene();

    bool IsLoadHeld() const { return loadingHandle.IsValid(); }
    CraftingScene* GetInstantiatedScene() const { return instantiatedScene.Get(); }
    WeaponSceneForDebug* GetInstantiatedWeaponScene() const { return instantiatedWeaponSceneForDebug.Get(); }

    Engine::Injected<Game::DebugWeaponSceneFactory> DebugWeaponSceneFactory;
    /// The catalogue key of the crafting scene.
    std::string scenePath = "Scenes/Crafting";
    Engine::Template<WeaponSceneForDebug> weaponSceneForDebug;

private:
    Engine::SceneHandle loadingHandle;
    Engine::Ref<CraftingScene> instantiatedScene;
    Engine::Ref<WeaponSceneForDebug> instantiatedWeaponSceneForDebug;
};

/// Loads home and waits until it is the active scene.
class LoadCraftingSceneCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<LoadCraftingSceneCommand>& type) {
        type.Inject(&LoadCraftingSceneCommand::entryScenesParent);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<EntryScenesParent> entryScenesParent;
};

/// Starts the unload of home; the chain does not wait for it.
class UnloadCraftingSceneCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<UnloadCraftingSceneCommand>& type) {
        type.Inject(&UnloadCraftingSceneCommand::entryScenesParent);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<EntryScenesParent> entryScenesParent;
};

/// Starts loading home without activating it, while a result window shows; the chain goes on at once.
class PreloadCraftSceneCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<PreloadCraftSceneCommand>& type) {
        type.Inject(&PreloadCraftSceneCommand::entryScenesParent);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<EntryScenesParent> entryScenesParent;
};

}  // namespace Kestrova::Vortane::Game
