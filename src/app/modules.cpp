#include "app/modules.h"

#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/core/app_context.h"
#include "framework/debug/debug_components.h"
#include "framework/debug/debug_panel_installer.h"
#include "framework/flow/game_flow_installer.h"
#include "framework/flow/scene_commands.h"
#include "framework/flow/scenes.h"
#include "framework/input/input_installer.h"
#include "framework/settings/enable_switcher.h"
#include "framework/sound/sound_module.h"
#include "framework/tools/tools_types.h"
#include "framework/ui/ui_installer.h"
#include "framework/utils/utils_installer.h"
#include "framework/visual_tests/material_test_scripts.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_disabler.h"
#include "game/ads/ads_installer.h"
#include "game/ads/fake/fake_ads.h"
#include "game/ads/max/max_installer.h"
#include "game/ads/max/max_settings.h"
#include "game/analytics/adjust_platform.h"
#include "game/analytics/game_events_routers.h"
#include "game/analytics/level_events_routers.h"
#include "game/common/common_types.h"
#include "game/common/level_configs.h"
#include "game/crafting/weapon_crafting.h"
#include "game/enemies/character/enemy_types.h"
#include "game/enemies/deaths/deaths_types.h"
#include "game/enemies/effects/effects_types.h"
#include "game/levels/attempt_provider.h"
#include "game/levels/crystal_pickable_provider.h"
#include "game/levels/fever/fever.h"
#include "game/levels/graphics/graphics_quality.h"
#include "game/levels/level_based_installer.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_types.h"
#include "game/levels/pickables/coins.h"
#include "game/levels/reward/rewarded_weapons_queue.h"
#include "game/levels/vortane_installer.h"
#include "game/player/effects/effect_types.h"
#include "game/player/missiles/missile_types.h"
#include "game/player/player_configuration.h"
#include "game/player/player_types.h"
#include "game/player/weapons/weapon_types.h"
#include "game/preview/preview_types.h"
#include "game/shop/crystal_skins.h"
#include "game/shop/shop_model.h"
#include "game/shop/shop_views.h"
#include "game/sound/vortane_sounds.h"
#include "game/tutorials/tutorial_types.h"
#include "game/ui/ui_types.h"
#include "sdk/ads/header_bidding.h"
#include "sdk/ads/max_sdk.h"
#include "sdk/analytics/adjust.h"
#include "sdk/analytics/appsflyer.h"
#include "sdk/analytics/facebook.h"
#include "sdk/analytics/failures.h"
#include "sdk/analytics/firebase.h"
#include "sdk/crash_reports/crash_reports.h"
#include "sdk/device/device.h"
#include "sdk/haptics/haptics.h"
#include "sdk/journal/journal.h"
#include "sdk/remote_config/remote_config.h"
#include "services/analytics/analytics.h"
#include "services/analytics/appsflyer_platform.h"
#include "services/analytics/facebook_platform.h"
#include "services/analytics/firebase_platform.h"
#include "services/configuration/config_commands.h"
#include "services/configuration/config_providers.h"
#include "services/configuration/configs_installer.h"
#include "services/configuration/configurable.h"
#include "services/consent/consent.h"
#include "services/device/resettable_device_id.h"
#include "services/saves/save_sections.h"
#include "services/saves/save_types.h"
#include "services/saves/saveable.h"
#include "services/saves/saves_installer.h"
#include "services/wallet/wallet.h"
#include "services/wallet/wallet_installer.h"
#include "toolkit/animation/animation_types.h"
#include "toolkit/armory/armory_types.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/locators/locator_types.h"
#include "toolkit/progress/progress_types.h"
#include "toolkit/slicing/slicing_types.h"
#include "toolkit/states/state_types.h"
#include "toolkit/tools/tools_types.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane {
namespace {

using Framework::CommandType;
using Framework::ModuleType;

/// The steps of StartApp that make the services ready: the catalogue, configuration, saves and the modules.
Framework::CommandList ServicesStartCommands() {
    // Both chains are built on this list, so a step added here runs in the full game and in the
    // start of the services alone. The order carries meaning: the fetching of configuration begins
    // before the modules start, what was fetched is applied after they have started, the save is
    // applied after that, and saves are unblocked last.
    return {
        CommandType::Of<Framework::InitializeAddressablesCommand>(),
        CommandType::Of<Services::InitConfigsFetchingCommand>(),
        CommandType::Of<Services::StartProcessingSavesCommand>(),
        CommandType::Of<Framework::StartModulesCommand>(),
        CommandType::Of<Services::ApplyFetchedConfigsCommand>(),
        CommandType::Of<Services::WaitAndApplySaveCommand>(),
        CommandType::Of<Services::TryUnblockSavesCommand>(),
    };
}

/// The chain of StartApp, in its order; the steps of later modules join it in their places.
Framework::CommandList StartAppCommands() {
    // The splash goes in front of the shared steps and the switch to the game behind them, which
    // makes nine commands. A step that needs configuration or saves belongs after the shared ones;
    // one put in front would run before either is there.
    Framework::CommandList commands = ServicesStartCommands();
    commands.insert(commands.begin(), CommandType::Of<Framework::InitSplashCommand>());
    commands.push_back(CommandType::Of<Framework::SwitchToGameCommand>());
    return commands;
}

/// Set by the last step of the services' own start-up.
bool servicesStarted = false;

/// Ends the start-up of the services alone, which has no scene to switch to.
class ServicesStartedCommand final : public Framework::Command {
public:
    // InstallServices puts this command last in its chain, so the flag means that the steps before
    // it are through. The chain holds types and not objects, so the command can't be handed
    // anything of its caller's; that is why the flag lives outside the class. The task it returns
    // is already complete, as there is nothing to wait for.
    Engine::Task<> Execute() override {
        servicesStarted = true;
        return Engine::CompletedTask();
    }
};

/// The classes of the code libraries that the application context searches, library by library, with the start-up
/// chain given to the game flow. The search orders them by priority; within one priority this order stands.
std::vector<ModuleType> ModuleTypes(Framework::CommandList startCommands) {
    // Each entry pairs an installer class with the name of the library it is listed under. Since
    // the order of the lines settles ties of priority, moving a line can change which of two
    // modules is installed first. GameFlowInstaller alone has a factory, because it must be given
    // the start-up chain.
    return {
        ModuleType::Of<Framework::CoreInstaller>("Nimbrel.Core"),
        ModuleType::Of<Services::GdprInstaller>("Game.Gdpr"),
        ModuleType::Of<Services::DeviceIdentificationInstaller>("Nimbrel.Device.Identification"),
        ModuleType::Of<Services::ConfigsModuleInstaller>("Nimbrel.Configs"),
        ModuleType::Of<Services::AnalyticsFacebookPlatformInstaller>("Nimbrel.Analytics.Facebook"),
        ModuleType::Of<Services::AnalyticsInstaller>("Nimbrel.Analytics"),
        ModuleType::Of<Game::LevelBasedInstaller>("Game.LevelBased"),
        ModuleType::Of<Services::SavesInstaller>("Nimbrel.Saves"),
        ModuleType::Of<Framework::DebugPanelInstaller>("Nimbrel.DebugPanel"),
        ModuleType::Of<Framework::InputInstaller>("Kestrova.Input"),
        ModuleType::Of<Framework::UiInstaller>("Nimbrel.Ui"),
        ModuleType::Of<Game::ApplovinMaxAdsInstaller>("Nimbrel.Advertising.ApplovinMax"),
        ModuleType::Of<Services::WalletInstaller>("Nimbrel.Wallet"),
        ModuleType::Of<Framework::GameFlowInstaller>("Game.Flow",
                                                     [startCommands = std::move(startCommands)] {
                                                         // The lambda isn't mutable, so the captured chain is
                                                         // passed on as a constant and stays whole; a second
                                                         // call would build an installer with the same steps.
                                                         return std::make_unique<Framework::GameFlowInstaller>(
                                                             startCommands);
                                                     }),
        ModuleType::Of<Game::AdvertisingInstaller>("Nimbrel.Advertising"),
        ModuleType::Of<Framework::SoundModule>("Nimbrel.Sound"),
        ModuleType::Of<Services::AppsFlyerAnalyticsInstaller>("Nimbrel.Analytics.AppsFlyer"),
        ModuleType::Of<Framework::UtilsInstaller>("Nimbrel.Utils"),
        ModuleType::Of<Services::FirebaseAnalyticsInstaller>("Nimbrel.Analytics.Firebase"),
        ModuleType::Of<Services::DebugLogAnalyticsInstaller>("Nimbrel.Analytics.DebugLog"),
        ModuleType::Of<Game::VortaneInstaller>("Game.Vortane"),
        ModuleType::Of<Game::FakeAdInstaller>("Nimbrel.Advertising.FakeAds"),
    };
}

/// The configuration classes of the code libraries, library by library; the configuration module makes one object of
/// each and fills it at start-up.
Services::ConfigurableTypes ConfigurableClasses() {
    // A library name may repeat: LevelBasedConfigs and WeaponConfig both stand under
    // Game.LevelBased. A new configuration class needs a line here, or the configuration module
    // makes no object of it.
    return {{
        Services::ConfigurableType::Of<Services::WalletConfig>("Nimbrel.Wallet"),
        Services::ConfigurableType::Of<Game::LevelBasedConfigs>("Game.LevelBased"),
        Services::ConfigurableType::Of<Game::WeaponConfig>("Game.LevelBased"),
        Services::ConfigurableType::Of<Game::PlayerConfigurationProvider>("Game.Vortane"),
        Services::ConfigurableType::Of<Game::VortaneConfig>("Game.Vortane"),
        Services::ConfigurableType::Of<Game::CoinRewardConfig>("Game.Vortane"),
        Services::ConfigurableType::Of<Game::InterstitialConfig>("Nimbrel.Advertising"),
        Services::ConfigurableType::Of<Game::ShopsConfigs>("Game.Vortane"),
        Services::ConfigurableType::Of<Game::FeverConfigProvider>("Game.Vortane"),
        Services::ConfigurableType::Of<Game::GraphicsConfigsProvider>("Game.Vortane"),
    }};
}

/// The sections that a save may hold; the folders of saved state add theirs here.
Services::SaveSections SavedSections() {
    // Each section is named by its type alone, with no data yet. A class that is to be kept in a
    // save has to be added here before the list is bound, since it is bound as const.
    Services::SaveSections sections;
    sections.Add<Services::WalletSave>();
    sections.Add<Game::LevelSave>();
    sections.Add<Game::LastAttemptSave>();
    sections.Add<Game::AdDisableSaveData>();
    sections.Add<Game::SafeEventsContainer>();
    sections.Add<Game::AdsItemSave>();
    sections.Add<Game::CrystalModelSaveData>();
    sections.Add<Game::RewardedWeaponsSaveData>();
    sections.Add<Game::FeverSaveData>();
    return sections;
}

/// The stand-ins of the outside services, which the first scene needs before any module is installed.
void BindOutsideServices(Engine::Application& application) {
    Engine::Container& container = application.GetContainer();
    // Holds the application by reference, as the options and the clock are read only when the
    // factory runs, which may be after this function has returned. The application has to be there
    // for as long as its container can still build things.
    container.Bind<Sdk::Journal>().FromMethod([&application](Engine::Container& /*owner*/) {
        return std::make_unique<Sdk::Journal>(application.GetOptions().journal, application.GetScheduler().GetClock());
    });
    container.Bind<Sdk::ICrashReports>().FromMethod([](Engine::Container& owner) {
        return std::make_unique<Sdk::CrashReportsStandIn>(owner.Resolve<Sdk::Journal>());
    });
    container.Bind<Sdk::IHaptics>().FromMethod(
        [](Engine::Container& owner) { return std::make_unique<Sdk::HapticsStandIn>(owner.Resolve<Sdk::Journal>()); });
    container.Bind<Sdk::IRemoteConfig>().FromMethod([&application](Engine::Container& owner) {
        return std::make_unique<Sdk::RemoteConfigStandIn>(application.GetOptions().services,
                                                          owner.Resolve<Sdk::Journal>());
    });
    // The factories below capture the JSON inside the application's options, not this local name
    // for it, so they can still read it once the function has returned. It must stay in place as
    // long as they may run.
    const Engine::Json& script = application.GetOptions().services;
    container.Bind<Sdk::IDevice>().FromMethod([&script](Engine::Container& owner) {
        return std::make_unique<Sdk::DeviceStandIn>(script, owner.Resolve<Sdk::Journal>());
    });
    // The script is read when the factory runs, and only the firebase part of the failures is used
    // here; the Adjust factory reads it again for its own part.
    container.Bind<Sdk::IFirebaseAnalytics>().FromMethod([&script](Engine::Container& owner) {
        return std::make_unique<Sdk::FirebaseAnalyticsStandIn>(owner.Resolve<Sdk::Journal>(),
                                                               Sdk::AnalyticsFailures::Read(script).firebase);
    });
    container.Bind<Sdk::IAdjust>().FromMethod([&script](Engine::Container& owner) {
        return std::make_unique<Sdk::AdjustStandIn>(owner.Resolve<Sdk::Journal>(),
                                                    Sdk::AnalyticsFailures::Read(script).adjust);
    });
    container.Bind<Sdk::IAppsFlyer>().FromMethod([&script](Engine::Container& owner) {
        return std::make_unique<Sdk::AppsFlyerStandIn>(script, owner.Resolve<Sdk::Journal>());
    });
    container.Bind<Sdk::IFacebook>().FromMethod(
        [](Engine::Container& owner) { return std::make_unique<Sdk::FacebookStandIn>(owner.Resolve<Sdk::Journal>()); });
    container.Bind<Sdk::MaxSdkStandIn, Sdk::IMaxSdk>().FromMethod([&script](Engine::Container& owner) {
        return std::make_unique<Sdk::MaxSdkStandIn>(script, owner.Resolve<Sdk::Journal>());
    });
    container.Bind<Sdk::IHeaderBidding>().FromMethod([](Engine::Container& owner) {
        return std::make_unique<Sdk::HeaderBiddingStandIn>(owner.Resolve<Sdk::Journal>());
    });
}

}  // namespace

// Fills a registry with the types of every folder of the game. It takes the registry and no
// application, so a caller can use it without starting or binding anything. Each folder keeps its
// own list behind a function, so a new class usually goes into the list of its folder, while a new
// folder needs a call here.
void AddTypes(Engine::TypeRegistry& registry) {
    // The game's folders add their types here as they are built; the engine's come from the application.
    Framework::AddCoreTypes(registry);
    Framework::AddUtilsTypes(registry);
    Framework::AddFlowTypes(registry);
    Framework::AddUiTypes(registry);
    Framework::AddSettingsTypes(registry);
    Framework::AddSoundTypes(registry);
    Framework::AddInputTypes(registry);
    Framework::AddToolsTypes(registry);
    Framework::AddDebugTypes(registry);
    Framework::AddVisualTestTypes(registry);
    Services::AddSaveTypes(registry);
    Services::AddConfigurationTypes(registry);
    Services::AddWalletTypes(registry);
    Toolkit::AddStateTypes(registry);
    Toolkit::AddAnimationTypes(registry);
    Toolkit::AddDamageTypes(registry);
    Toolkit::AddLocatorTypes(registry);
    Toolkit::AddArmoryTypes(registry);
    Toolkit::AddProgressTypes(registry);
    Toolkit::AddSlicingTypes(registry);
    // Not the same function as the Framework one of this name called earlier; the namespace tells
    // them apart. The same goes for the sound and UI types, which Framework and Game each have.
    Toolkit::AddToolsTypes(registry);
    Toolkit::AddViewTypes(registry);
    Game::AddCommonTypes(registry);
    Game::AddLevelTypes(registry);
    Game::AddCraftingTypes(registry);
    Game::AddPreviewTypes(registry);
    Game::AddEnemyCharacterTypes(registry);
    Game::AddSoundTypes(registry);
    Game::AddEnemyEffectsTypes(registry);
    Game::AddEnemyDeathsTypes(registry);
    Game::AddPlayerTypes(registry);
    Game::AddEffectTypes(registry);
    Game::AddMissileTypes(registry);
    Game::AddWeaponTypes(registry);
    Game::AddUiTypes(registry);
    Game::AddTutorialTypes(registry);
    Services::AddDeviceTypes(registry);
    Game::AddFakeAdTypes(registry);
    Services::AddConsentTypes(registry);
    // Six classes that are added one by one instead of through a folder's function. Add can be
    // chained, so another class takes one more line before the semicolon.
    registry.Add<Game::AppLovinMaxSettings>()
        .Add<Game::AdjustInitializationSettings>()
        .Add<Services::AppsFlyerSettings>()
        .Add<Services::FirebaseConfiguration>()
        .Add<Services::AppsFlyerTrackerCallbacks>()
        .Add<Game::FPSCounter>();
    Game::AddShopTypes(registry);
}

namespace {

/// What the game's modules are searched in and configured from, bound for either way of starting.
void BindModuleLibraries(Engine::Application& application, Framework::CommandList startCommands) {
    // Either way of starting comes through here, and only the list of commands differs between
    // them. It has to run before the application context is set up, because the context searches
    // the libraries bound here.
    BindOutsideServices(application);
    // The lists from here on are built at once and handed over as finished objects, unlike the
    // services above, which wait for their factories. The start-up commands are moved into the
    // game flow's entry and mustn't be used again in this function.
    application.GetContainer().Bind<Framework::ModuleLibraries>().FromInstance(
        std::make_unique<Framework::ModuleLibraries>(
            Framework::ModuleLibraries{ModuleTypes(std::move(startCommands))}));
    application.GetContainer().Bind<Services::ConfigServiceProviders>().FromInstance(
        std::make_unique<Services::ConfigServiceProviders>(Services::ConfigServiceProviders::Standard()));
    application.GetContainer().Bind<Services::ConfigurableTypes>().FromInstance(
        std::make_unique<Services::ConfigurableTypes>(ConfigurableClasses()));
    // Bound as const, so whoever resolves the sections can read them but not add to them.
    application.GetContainer().Bind<const Services::SaveSections>().FromInstance(
        std::make_unique<const Services::SaveSections>(SavedSections()));
}

}  // namespace

// Starts the game as the player sees it. The bindings come first, then the context that relies on
// them, and the splash scene last, since its objects may need both. The start signal isn't fired
// from here, unlike in InstallServices, and no frames are run: main calls Run once this has
// returned.
void InstallModules(Engine::Application& application) {
    BindModuleLibraries(application, StartAppCommands());
    Framework::AppContext::Attach(application);
    application.GetSceneLoader().LoadScene(std::string(Framework::Scenes::Splash));
}

// Starts the services without a scene and returns only when they are ready. The call runs the
// application's frames itself, so it must not be made from inside a frame, and each step of the
// chain has to complete for it to come back.
void InstallServices(Engine::Application& application) {
    Framework::CommandList startCommands = ServicesStartCommands();
    // Must stay the last step: the loop below stops as soon as this command has run, and a step
    // placed behind it might not be finished when the function returns.
    startCommands.push_back(CommandType::Of<ServicesStartedCommand>());
    BindModuleLibraries(application, std::move(startCommands));
    Engine::Container& container = application.GetContainer();
    // Installs the modules straight into the application's own container, where InstallModules
    // attaches a context to the application instead. The libraries resolved here are those bound
    // two statements above, so the order can't be swapped.
    Framework::AppContext::InstallBindings(container, container.Resolve<Framework::ModuleLibraries>(),
                                           application.GetIdentity());
    // The flag belongs to the whole program, so it may still be true from an earlier call, and the
    // loop would then end before this chain had run. It is cleared before the signal and not
    // after, because a chain whose steps all complete at once could set it while Fire is still
    // running; clearing it then would leave the loop waiting for good.
    servicesStarted = false;
    // Comes after the bindings, because the game flow that was given the chain is one of the
    // modules they install.
    container.Resolve<Engine::SignalBus>().Fire<Framework::StartApp>();
    // Steps that wait for a later frame only move on when one is run, and nobody else runs them
    // here. If the chain has already ended inside Fire, the loop runs no frame at all.
    while (!servicesStarted) {
        application.RunFrame();
    }
}

}  // namespace Kestrova::Vortane
