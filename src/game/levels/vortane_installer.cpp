#include "game/levels/vortane_installer.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/signal_commands.h"
#include "framework/flow/game_scene.h"
#include "game/ads/advertiser.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crystal_pickables.h"
#include "game/common/game_signals.h"
#include "game/crafting/currency_fetchers.h"
#include "game/crafting/enemy_preview.h"
#include "game/crafting/weapon_crafting.h"
#include "game/enemies/character/enemy_factory.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/crafted_weapons_provider.h"
#include "game/levels/crystal_pickable_provider.h"
#include "game/levels/currency_commands.h"
#include "game/levels/current_point_provider.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/flow/level_parents.h"
#include "game/meta/currencies.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_builder.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {
namespace {

class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) {
        type.Inject(&Initializer::moneyFactory)
            .Inject(&Initializer::currentPointProvider)
            .Inject(&Initializer::advertiser);
    }

    void Prepare() override { RegisterCurrencies(*moneyFactory); }

private:
    Engine::Injected<Services::MoneyFactory> moneyFactory;
    /// Made here at the latest, so that it follows the points from the first level on.
    Engine::Injected<ICurrentPointProvider> currentPointProvider;
    /// Not used here: injecting it makes the facade at the latest as the modules are prepared.
    Engine::Injected<IAdvertiser> advertiser;
};

}  // namespace

void VortaneInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<NewCurrenciesFetcher>();
    container.Bind<MissingCurrenciesFetcher>();
    container.Bind<WeaponCrafter>();
    container.Bind<CraftedWeaponsProvider, ICraftedWeaponProvider, ICraftedWeaponsStorage>();
    Framework::BindSettings<PointTimingSettingsData>(container);
    container.Bind<const DefaultPlayerPrefabSettings>().FromResource("Settings/DefaultPlayerPrefabSettings");
    container.Bind<const CraftingScenePlayerPrefabSettings>().FromResource(
        "Settings/CraftingScenePlayerPrefabSettings");
    container.Bind<DefaultPlayerFactory>();
    container.Bind<CraftingScenePlayerFactory>();
    container.Bind<PlayerBuilder, IPlayerInstanceProvider>();
    container.Bind<PlayerWeaponsLoader, IPlayerWeaponsLoader>();
    container.Bind<PlayerWeaponFactory>();
    container.Bind<const CraftingEnemySettings>().FromResource("Settings/Crafting/CraftingEnemySettings");
    container.Bind<ICrystalPickableProvider>().To<CrystalPickableProvider>();
    container.Bind<IEnemyPreviewProvider>().To<EnemyPreviewProvider>();

    Engine::SignalBus& bus = container.Resolve<Engine::SignalBus>();
    bus.DeclareSignal<PointChanged>();
    bus.DeclareSignal<EnemyDied>();
    bus.DeclareSignal<PlayerDied>();
    bus.DeclareSignal<WeaponCooldownUpdated>();
    bus.DeclareSignal<WeaponSelected>();
    bus.DeclareSignal<LevelProgressChanged>();
    bus.DeclareSignal<BossTimeStarting>();
    bus.DeclareSignal<PlayerReceivedDamage>();
    bus.DeclareSignal<PlayerSpawned>();
    bus.DeclareSignal<PlayerRewived>();
    bus.DeclareSignal<ActionUsed>();
    bus.DeclareSignal<SettingsOpening>();
    bus.DeclareSignal<SettingsClosing>();
    bus.DeclareSignal<WeaponRewardWindowOpening>();
    bus.DeclareSignal<WeaponRewardWindowClosing>();
    bus.DeclareSignal<LevelCompletedProgressBarFilled>();
    bus.DeclareSignal<LoadWeaponDebugScene>();
    bus.DeclareSignal<UnloadWeaponDebugScene>();
    container.Bind<VortaneSounds, Framework::GameSounds>();

    Framework::BindSettings<WeaponStatesSettings>(container);
    container.Bind<IEffectStateLoader>().To<EffectStateLoader>();
    container.Bind<CustomEnemyTiming>();
    container.Bind<PrefabAreaFactory>();
    container.Bind<EffectStateFactory, IEffectStateFactory>();
    container.Bind<IEnemyLoader>().To<EnemyLoader>();
    container.Bind<CurrentPointProvider, ICurrentPointProvider>();
    container.Bind<IEnemyFactory>().To<EnemyFactory>();

    // The level's area: its main view, found after each load.
    container.Bind<ILevelViewProvider>().To<LevelViewProvider>();

    // The game scene's other steps join this chain with their services.
    Framework::BindSignalToCommand<Framework::GameSceneLoaded>(container).To<FetchNewCurrenciesCommand>();
}

std::unique_ptr<Framework::IModuleInitializer> VortaneInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

}  // namespace Kestrova::Vortane::Game
