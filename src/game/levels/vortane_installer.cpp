#include "game/levels/vortane_installer.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/ready_commands.h"
#include "framework/commands/signal_commands.h"
#include "framework/debug/debug_options.h"
#include "framework/flow/asset_loading.h"
#include "framework/flow/game_scene.h"
#include "framework/tools/scene_object_tools.h"
#include "game/ads/advertiser.h"
#include "game/analytics/adjust_platform.h"
#include "game/analytics/game_events_routers.h"
#include "game/analytics/level_events_routers.h"
#include "game/analytics/sdk_start.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crafting_signals.h"
#include "game/common/crystal_pickables.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/currency_fetchers.h"
#include "game/crafting/enemy_preview.h"
#include "game/crafting/planet_selection_panel.h"
#include "game/crafting/weapon_crafting.h"
#include "game/enemies/character/enemy_factory.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/levels/area/level_main_view.h"
#include "game/levels/crafted_weapons_provider.h"
#include "game/levels/crystal_pickable_provider.h"
#include "game/levels/currency_commands.h"
#include "game/levels/current_point_provider.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/fever/fever.h"
#include "game/levels/flow/flow_steps.h"
#include "game/levels/flow/level_parents.h"
#include "game/levels/graphics/graphics_quality.h"
#include "game/levels/pickables/level_counters.h"
#include "game/levels/pickables/pickable_items.h"
#include "game/levels/reward/rewarded_weapons_queue.h"
#include "game/meta/currencies.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_builder.h"
#include "game/preview/weapon_debug_scene_window.h"
#include "game/preview/weapons_preview.h"
#include "game/shop/crystal_skins.h"
#include "game/shop/shop_model.h"
#include "game/shop/shop_views.h"
#include "game/sound/vortane_sounds.h"
#include "game/ui/fader.h"
#include "game/ui/progress/level_progress.h"
#include "game/ui/progress/weapon_progress.h"
#include "game/ui/progress/world_progress.h"
#include "game/ui/windows/level_windows.h"
#include "game/ui/windows/weapon_reward_window.h"

namespace Kestrova::Vortane::Game {
namespace {

class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) {
        type.Inject(&Initializer::moneyFactory)
            .Inject(&Initializer::killedEnemiesCounter)
            .Inject(&Initializer::currentPointProvider)
            .Inject(&Initializer::feverDataProvider)
            .Inject(&Initializer::advertiser)
            .Inject(&Initializer::debugOptionsRouter)
            .Inject(&Initializer::crystalModelProvider)
            .Inject(&Initializer::adsItemBuyer);
    }

    void Prepare() override { RegisterCurrencies(*moneyFactory); }

private:
    Engine::Injected<Services::MoneyFactory> moneyFactory;
    /// Made here at the latest, so that it counts the kills from the first level on.
    Engine::Injected<IKilledEnemiesCounter> killedEnemiesCounter;
    /// Made here at the latest, so that it follows the points from the first level on.
    Engine::Injected<ICurrentPointProvider> currentPointProvider;
    /// Made here at the latest, so that it takes the fever meter's section when the save is handed out.
    Engine::Injected<IFeverDataProvider> feverDataProvider;
    /// Not used here: injecting it makes the facade at the latest as the modules are prepared.
    Engine::Injected<IAdvertiser> advertiser;
    /// Not used here either: the developer's options are routed from the start.
    Engine::Injected<Framework::DebugOptionsRouter> debugOptionsRouter;
    /// The shop's saved state: made here at the latest, so that they take their sections when the save is handed out.
    Engine::Injected<CrystalModelProvider> crystalModelProvider;
    Engine::Injected<AdsItemBuyer> adsItemBuyer;
};

}  // namespace

void VortaneInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    InstallShop(container);
    container.Bind<VortaneSounds, Framework::GameSounds>();
    container.Bind<Framework::PauseTracker>().FromNewObject();
    container.Bind<NewCurrenciesFetcher>();
    container.Bind<MissingCurrenciesFetcher>();
    container.Bind<WeaponCrafter>();
    container.Bind<CraftedWeaponsProvider, ICraftedWeaponProvider, ICraftedWeaponsStorage>();
    container.Bind<PlayerBuilder, IPlayerInstanceProvider>();
    Framework::BindSettings<PointTimingSettingsData>(container);
    Framework::BindSettings<PrefabSettingsData>(container);
    // Home: the crafting scene, its desk and its planets.
    Framework::BindSettings<CraftingTimingSettings>(container, "Settings/Crafting");
    Framework::BindSettings<CraftingPlanetsUiSettings>(container, "Settings/Crafting");
    Framework::BindSettings<LevelPointProvider>(container);
    container.Bind<const DefaultPlayerPrefabSettings>().FromResource("Settings/DefaultPlayerPrefabSettings");
    container.Bind<const CraftingScenePlayerPrefabSettings>().FromResource(
        "Settings/CraftingScenePlayerPrefabSettings");
    Framework::BindSettings<WeaponStatesSettings>(container);
    container.Bind<PlayerWeaponsLoader, IPlayerWeaponsLoader>();
    container.Bind<IEffectStateLoader>().To<EffectStateLoader>();
    container.Bind<CustomEnemyTiming>();
    container.Bind<PlayerWeaponFactory>();
    container.Bind<const CraftingEnemySettings>().FromResource("Settings/Crafting/CraftingEnemySettings");
    // The level's area: its main view, found after each load.
    container.Bind<ILevelViewProvider>().To<LevelViewProvider>();
    container.Bind<Framework::IAddressableLoader>().To<Framework::AddressableLoader>();
    container.Bind<Framework::ILevelAssetsLoader>().To<Framework::LevelAssetsLoader>();
    container.Bind<IEnemyLoader>().To<EnemyLoader>();
    container.Bind<ICrystalPickableProvider>().To<CrystalPickableProvider>();
    container.Bind<IPlanetTutorialButtonProvider>().To<PlanetTutorialButtonProvider>();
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
    bus.DeclareSignal<CraftingEnded>();
    bus.DeclareSignal<CraftingHandsChanged>();
    bus.DeclareSignal<ActionUsed>();
    bus.DeclareSignal<CraftSceneLoaded>();
    bus.DeclareSignal<CraftCrystalSelected>();
    bus.DeclareSignal<CraftCrystalDeselected>();
    bus.DeclareSignal<CraftSceneUserTap>();
    bus.DeclareSignal<SettingsOpening>();
    bus.DeclareSignal<SettingsClosing>();
    bus.DeclareSignal<WeaponRewardWindowOpening>();
    bus.DeclareSignal<WeaponRewardWindowClosing>();
    bus.DeclareSignal<LevelCompletedProgressBarFilled>();
    bus.DeclareSignal<LoadWeaponDebugScene>();
    bus.DeclareSignal<UnloadWeaponDebugScene>();

    // The level's counters and the point the player stands at.
    container.Bind<KilledEnemiesCounter, IKilledEnemiesCounter>();
    container.Bind<PickedCoinsCounter, IPickedCoinsCounter>();
    container.Bind<LevelCoinsCounter, ILevelCoinsCounter>();
    container.Bind<CurrentPointProvider, ICurrentPointProvider>();
    if (withAnalytics) {
        // The saved event store and the routers that turn the game's signals into events; they subscribe as the
        // container initialises them.
        container.Bind<AnalyticsEventsSafe, Services::ISaveableOf<SafeEventsContainer>, Services::ISaveable>();
        container.Bind<GameEventsRouter>();
        container.Bind<CraftSceneEventsRouter>();
        container.Bind<BusinessEventsRouter>();
        container.Bind<PerformanceEventsRouter>();
        bus.DeclareSignal<FPSAnalyzed>();
    }
    // The weapon reward of every fifth level: its queue reads its section as the save is handed out.
    container
        .Bind<RewardedWeaponsQueue, IRewardedQueueProvider, Services::ISaveableOf<RewardedWeaponsSaveData>,
              Services::ISaveable>()
        .Eager();
    // The weapon bar follows the level's start and win, which the level framework declares.
    container.Bind<WeaponProgressBar>().Eager();
    // The fever meter's count, under its interfaces only.
    container.Bind<IFeverDataProvider, Services::ISaveableOf<FeverSaveData>, Services::ISaveable>()
        .To<FeverSavesProvider>();
    container.Bind<DefaultPlayerFactory>();
    container.Bind<CraftingScenePlayerFactory>();
    container.Bind<CrystalFactory>();
    container.Bind<CraftingSceneFactory>();
    container.Bind<DebugWeaponSceneFactory>();
    container.Bind<PickableItemFactory>();
    container.Bind<PrefabAreaFactory>();
    container.Bind<EffectStateFactory, IEffectStateFactory>();
    container.Bind<IEnemyFactory>().To<EnemyFactory>();

    BindChains(container);
    if (withAnalytics) {
        container.Bind<AdjustAnalyticsPlatform, Services::IAnalyticsPlatform>();
        container.Bind<AdjustGameEventRouter>();
        InstallTovikBindings(container);
    }
}

void VortaneInstaller::InstallTovikBindings(Engine::Container& container) {
    container.Bind<TovikGameEventsRouter>();
}

void VortaneInstaller::InstallShop(Engine::Container& container) {
    using Framework::BindSignalToCommand;
    container.Bind<Shop, IShop>();
    container.Bind<UiBlocker>();
    container.Bind<CrystalModelProvider, Services::ISaveableOf<CrystalModelSaveData>, Services::ISaveable>();
    container.Bind<ItemPriceProvider, IItemPriceProvider>();
    container.Bind<ItemAdsProvider, IItemAdsProvider>();
    container.Bind<MoneyItemBuyer>();
    container.Bind<AdsItemBuyer, IAdsWatchedProvider, Services::ISaveableOf<AdsItemSave>, Services::ISaveable>();
    container.Bind<ItemFactory, IItemFactory>();
    container.Bind<ShopGroupFactory>();
    container.Bind<ShopTabFactory>();
    container.Bind<ShopItemFactory>();
    container.Bind<PriceLabelFactory>();
    container.Bind<PreviewModelFactory>();
    container.Bind<CrystalModelFactory>();
    Framework::BindSettings<ShopIconSettings>(container, "Settings/Shop");
    Framework::BindSettings<ShopPrefabSettings>(container, "Settings/Shop");
    Framework::BindSettings<CrystalModelSettings>(container, "Settings/Shop");

    Engine::SignalBus& bus = container.Resolve<Engine::SignalBus>();
    bus.DeclareSignal<ShopOpened>();
    bus.DeclareSignal<ShopClosed>();
    bus.DeclareSignal<ShopItemBought>();
    bus.DeclareSignal<ShopItemFailedToBuy>();
    bus.DeclareSignal<ShopItemSelected>();
    bus.DeclareSignal<IItemUnlocked>();
    bus.DeclareSignal<CrystalUnlocked>();
    bus.DeclareSignal<ShopCrystalUsed>();
    BindSignalToCommand<ShopItemBought>(container).To<SaveCommand>();
    BindSignalToCommand<ShopItemFailedToBuy>(container).To<SaveCommand>();
    BindSignalToCommand<ShopCrystalUsed>(container)
        .To<DisableControlCommand>()
        .To<WindowCloseWrapper<ShopWindow>>()
        .To<CreateUsedCrystalCommand>();
}

void VortaneInstaller::BindChains(Engine::Container& container) {
    using Framework::BindSignalToCommand;
    using Framework::SignalWrapper;
    // Steps of other parts of the game join these chains where they are built. Input is enabled again by the
    // first visit home, which this chain reaches without waiting for the outside services.
    BindSignalToCommand<Framework::GameSceneLoaded>(container)
        .To<SubscribeOnMaxSdkInitializedCommand>()
        .To<PrepareShopCommand>()
        .To<AdjustGraphicsQualityCommand>()
        .To<FetchNewCurrenciesCommand>()
        .To<SignalWrapper<SwitchingToHome>>();
    BindSignalToCommand<CraftingEnded>(container).To<DisableControlCommand>();
    BindSignalToCommand<SettingsOpening>(container)
        .To<WindowCreationWrapper<SettingsWindow>>()
        .To<DisableControlCommand>();
    BindSignalToCommand<SettingsClosing>(container).To<EnableControlCommand>();
    BindSignalToCommand<WeaponRewardWindowOpening>(container).To<WindowCreationWrapper<WeaponRewardWindow>>();
    // Home's window goes with home, so that its controls do not lie over the preview; the way back opens it again.
    BindSignalToCommand<LoadWeaponDebugScene>(container)
        .To<FadeOutCommand>()
        .To<WindowCloseWrapper<CraftingWindow>>()
        .To<UnloadCraftingSceneCommand>()
        .To<LoadWeaponDebugSceneCommand>()
        .To<WindowCreationWrapper<WeaponDebugSceneWindow>>()
        .To<DisableControlCommand>();
    BindSignalToCommand<UnloadWeaponDebugScene>(container)
        .To<UnloadWeaponDebugSceneCommand>()
        .To<SignalWrapper<SwitchingToHome>>();
}

std::unique_ptr<Framework::IModuleInitializer> VortaneInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

}  // namespace Kestrova::Vortane::Game
