#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/common/damage_handler.h"
#include "game/common/game_signals.h"
#include "game/common/level_signals.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/enemies_challenge.h"
#include "game/levels/objects/level_objects.h"
#include "game/levels/pickables/coins.h"
#include "game/levels/pickables/level_counters.h"
#include "game/levels/pickables/pickable_items.h"
#include "game/meta/currencies.h"
#include "services/wallet/backpack.h"
#include "services/wallet/wallet.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

using Services::Amount;

// A camera over the ground, the flying coins' canvas, and what each test gathers: a chest's drop of three coins,
// a crystal spawner whose own item is the fire crystal and one that starts only when switched on, a path coin with
// a ball above it, an imp's placeholder whose coins the imp carries, and a weapon to pick up.
constexpr const char* scene = R"({"roots": [
  {"name": "Camera", "position": [0, 3, -5], "rotation": [25, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Ground", "components": [{"type": "BoxCollider", "size": [40, 1, 40], "centre": [0, -0.5, 0]}]},
  {"extends": "UI/CoinRewards", "name": "CoinRewards"},
  {"name": "Chest", "position": [-1, 0.3, 2],
   "children": [{"extends": "Pickables/CoinSpawner", "name": "Drop", "id": "drop",
                 "components": [{"type": "PickableCurrencySpawner", "itemsCount": 3, "delayBeforeDrop": 0.5,
                                 "selectedPickableItem": "Pickables/LongCoin",
                                 "delayBetweenItemsDrops": 0.2, "useCertainDelay": true}]}]},
  {"name": "Manual", "children": [{"extends": "Pickables/CoinSpawner", "name": "Manual", "id": "manual",
                                   "components": [{"type": "PickableCurrencySpawner", "AutoCollectable": false}]}]},
  {"name": "CrystalPlace", "position": [1, 0.3, 2],
   "children": [{"extends": "Pickables/CrystalSpawner", "name": "Crystal",
                 "components": [{"type": "CrystalPickableSpawner",
                                 "selectedPickableItem": "Pickables/Crystals/CrystalFire"}]}]},
  {"name": "LateCrystalPlace", "active": false, "position": [2, 0.3, 2],
   "children": [{"extends": "Pickables/CrystalSpawner", "name": "LateCrystal"}]},
  {"extends": "Pickables/Coin", "name": "PathCoin", "position": [3, 0, 0]},
  {"name": "Ball", "position": [3, 2.5, 0],
   "components": [{"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.2}]},
  {"name": "Carrier", "position": [0, 0, 6],
   "children": [{"name": "Place", "id": "place", "components": [{"type": "EnemyPlaceholder", "enemyType": "ImpEnemy"}]},
                {"extends": "Pickables/CoinSpawner", "name": "Carried", "id": "carried"},
                {"name": "Activator", "components": [{"type": "OnDeathCoinsSpawnActivator",
                                                      "pickableItemSpawner": "#carried", "enemyPlaceholder": "#place"}]}]},
  {"name": "Ability", "components": [{"type": "CollectableAbility", "weaponId": "PW_Ice"}]},
  {"name": "HitAbility", "id": "hitAbility",
   "components": [{"type": "CollectableAbility", "weaponId": "PW_Thunder", "damageTrigger": "#hitTrigger"},
                  {"type": "DamageTrigger", "id": "hitTrigger",
                   "onTriggered": [{"target": "#hitAbility", "method": "Collect"}]}]},
  {"name": "Spread", "components": [{"type": "PickableCurrencySpawner", "selectedPickableItem": "Pickables/Pebble",
                                     "itemsCount": 4, "countRandomPercent": 50, "useCertainAmount": false,
                                     "delayBeforeDrop": 0, "delayBetweenItemsDrops": 0, "useCertainDelay": true}]}]})";

/// The game's services as a test scene opened alone has them, over the baked content, with "coin_rewards" of
/// 1 per path coin, 10 per kill and 10 per drop, and the scene above open.
class Pickables : public ::testing::Test {
protected:
    void Start(const std::string& crystalPickables = R"([{"LevelId": "Level_1", "CrystalId": "CrystalIce"}])") {
        std::filesystem::copy(VORTANE_CONTENT, folder / "content", std::filesystem::copy_options::recursive);
        Engine::WriteFile(folder / "content/Configs/coin_rewards.json",
                          R"([{"Source": 0, "Cost": 1}, {"Source": 1, "Cost": 10}, {"Source": 2, "Cost": 10}])");
        Engine::WriteFile(folder / "content/Configs/crystal_pickables.json", crystalPickables);
        Engine::WriteFile(folder / "content/Scenes/PickablesOne.json", scene);
        Engine::WriteFile(folder / "content/Pickables/Pebble.json",
                          R"({"name": "Pebble", "components": [{"type": "PickableCurrency", "itemId": "CrystalWind",
                              "TimeBeforePicking": 0, "OverallExistenceTime": 0.1, "pickingDuration": 0}]})");
        Engine::WriteFile(folder / "content/Pickables/LongCoin.json",
                          R"({"extends": "Pickables/DropCoin", "name": "LongCoin",
                              "components": [{"type": "AutopickableCoin", "OverallExistenceTime": 4}]})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = Engine::Identity::Player(),
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = [](Engine::TypeRegistry& registry) { Vortane::AddTypes(registry); },
        });
        InstallServices(*application);
        Resolve<Engine::SignalBus>().Subscribe<Services::TransactionCompleted>(
            [this](const Services::TransactionCompleted& change) { paid.push_back(change.Transaction.Info); });
        application->GetSceneLoader().LoadScene("PickablesOne");
        for (int i = 0; i < 600 && Find<CollectableAbility>("Ability") == nullptr; ++i) {
            application->RunFrame();
        }
        ASSERT_NE(Find<CollectableAbility>("Ability"), nullptr);
        application->RunFrame();
    }

    template <class T>
    T& Resolve() {
        return application->GetContainer().Resolve<T>();
    }
    template <class T>
    T* Find(const std::string& name) const {
        for (T* found : application->GetWorld().FindComponents<T>(true)) {
            if (found->GetObject().GetName() == name) {
                return found;
            }
        }
        return nullptr;
    }
    void RunSeconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            application->RunFrame();
        }
    }
    Amount Balance(std::string_view currency) {
        return Resolve<Services::IWallet>().GetAmountOf(Resolve<Services::MoneyFactory>().TypeOf(currency));
    }
    Amount Backpacked(std::string_view currency) {
        return Resolve<Services::IBackpack>().GetAmountOf(Resolve<Services::MoneyFactory>().TypeOf(currency));
    }
    int Picked() { return Resolve<IPickedCoinsCounter>().CurrentCoinsAmount(); }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    /// The reasons of the wallet's transactions.
    std::vector<std::string> paid;
};

/// A chest's drop of three coins shares the drop's 10 coins as 3, 3 and 4; each coin flies to the counter and pays
/// on arrival, and the spawner is gathered only after the last drop, its pause and the drop's existence time. A
/// challenge that starts again enables the spawner again, which must not drop a second time.
TEST_F(Pickables, AnAutoCollectableDropSharesItsCoinsOnceAndIsGatheredAfterTheirTime) {
    Start();
    PickableCurrencySpawner& drop = *Find<PickableCurrencySpawner>("Drop");
    int started = 0;
    int gathered = 0;
    drop.OnDropRewardStarted.Add(static_cast<void*>(nullptr), [&started] { ++started; });
    drop.OnGathered.Add(static_cast<void*>(nullptr), [&gathered](ICollectable&) { ++gathered; });
    EXPECT_FALSE(drop.IsActive()) << "not a camera target before it is enabled";

    drop.Enable();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(drop.IsActive());
    RunSeconds(0.3);
    drop.Enable();
    EXPECT_EQ(started, 1) << "enabled again, it does not drop again";

    // 0.5 s before the first, 0.2 s between them, and each lies 1.6 s: all three fly by 2.7 s, and arrive 0.65 s on.
    RunSeconds(3.2);
    EXPECT_EQ(paid, (std::vector<std::string>{"picked 3 of Coin", "picked 3 of Coin", "picked 4 of Coin"}));
    EXPECT_EQ(Balance("Coin"), Amount(10));
    EXPECT_EQ(Picked(), 10);
    EXPECT_EQ(Backpacked("Coin"), Amount(0)) << "coins skip the backpack";
    EXPECT_FALSE(drop.WasGathered()) << "the last drop's pause and existence time are not over";
    // The last drop at 0.9 s, its pause to 1.1 s, and 4 s of existence: gathered at 5.1 s.
    RunSeconds(1.4);
    EXPECT_FALSE(drop.WasGathered());
    RunSeconds(0.4);
    EXPECT_TRUE(drop.WasGathered());
    EXPECT_FALSE(drop.IsActive());
    EXPECT_EQ(gathered, 1);
    RunSeconds(3.0);
    EXPECT_EQ(Balance("Coin"), Amount(10));
    EXPECT_EQ(gathered, 1);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

/// A spawner that is not auto-collectable only becomes enabled; asked to drop while disabled it does nothing, and an
/// enabled one drops when asked.
TEST_F(Pickables, ASpawnerDropsOnlyWhenEnabledAndAsked) {
    Start();
    PickableCurrencySpawner& manual = *Find<PickableCurrencySpawner>("Manual");
    manual.DropReward();
    RunSeconds(5.0);
    EXPECT_FALSE(manual.WasGathered());
    manual.Enable();
    EXPECT_TRUE(manual.IsEnabled);
    RunSeconds(5.0);
    EXPECT_FALSE(manual.WasGathered());
    EXPECT_EQ(Balance("Coin"), Amount(0));
    manual.DropReward();
    RunSeconds(5.0);
    EXPECT_TRUE(manual.WasGathered());
    EXPECT_EQ(Balance("Coin"), Amount(10)) << "one drop's worth";
}

/// A draw of no items still lies the template's existence time before the spawner counts as gathered.
TEST_F(Pickables, ASpawnerThatDrawsNoItemsIsGatheredAfterTheExistenceTime) {
    Start();
    PickableCurrencySpawner& manual = *Find<PickableCurrencySpawner>("Manual");
    manual.itemsCount = 0;
    manual.Enable();
    manual.DropReward();
    // 0.1 s before the drop and the drop coin's 2.2 s of existence: gathered at 2.3 s.
    RunSeconds(2.0);
    EXPECT_FALSE(manual.WasGathered());
    RunSeconds(0.5);
    EXPECT_TRUE(manual.WasGathered());
    EXPECT_EQ(Balance("Coin"), Amount(0));
}

/// Four drops spread by half throw between two and six items, each worth one wind crystal here; a spawner that is
/// asked again after its drop drops again.
TEST_F(Pickables, ASpreadCountStaysWithinItsBoundsAndEveryRequestDropsAgain) {
    Start();
    PickableCurrencySpawner& spread = *Find<PickableCurrencySpawner>("Spread");
    spread.Enable();
    std::set<int> counts;
    for (int drop = 0; drop < 30; ++drop) {
        const Amount before = Backpacked("CrystalWind");
        spread.DropReward();
        RunSeconds(0.3);
        const int count = static_cast<int>(Backpacked("CrystalWind") - before);
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 6);
        counts.insert(count);
    }
    EXPECT_GT(counts.size(), 2U) << "the count is drawn anew for every drop";
    EXPECT_TRUE(spread.WasGathered());
}

/// Level 1 gives the ice crystal, which the crystal spawner loads and drops into the backpack, not the wallet; a
/// level without an entry keeps the spawner's own item, here the fire crystal.
TEST_F(Pickables, TheCrystalSpawnerDropsTheLevelsCrystalIntoTheBackpack) {
    for (const bool levelGivesOne : {true, false}) {
        SCOPED_TRACE(levelGivesOne);
        Start(levelGivesOne ? R"([{"LevelId": "Level_1", "CrystalId": "CrystalIce"}])" : "[]");
        const std::string_view given = levelGivesOne ? "CrystalIce" : "CrystalFire";
        const Amount owned = Balance(given);
        CrystalPickableSpawner& crystal = *Find<CrystalPickableSpawner>("Crystal");
        crystal.Enable();
        // Dropped at 0.1 s, it picks itself at 2.1 s; the drop is gathered at 0.1 + 0.1 + 3 s.
        RunSeconds(2.5);
        EXPECT_EQ(Backpacked(given), Amount(1));
        EXPECT_EQ(Balance(given), owned) << "it reaches the wallet with the backpack";
        EXPECT_FALSE(crystal.WasGathered());
        RunSeconds(1.0);
        EXPECT_TRUE(crystal.WasGathered());
        EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
        application.reset();
        std::filesystem::remove_all(folder / "content");
        std::filesystem::remove_all(folder / "data");
    }
}

/// A crystal spawner that a restarted challenge enables again while the crystal's template is still loading drops the
/// crystal once.
TEST_F(Pickables, ACrystalSpawnerEnabledTwiceWhileLoadingDropsOnce) {
    Start();
    Find<Engine::Transform>("LateCrystalPlace")->GetObject().SetActive(true);
    application->RunFrame();
    CrystalPickableSpawner& crystal = *Find<CrystalPickableSpawner>("LateCrystal");
    int started = 0;
    crystal.OnDropRewardStarted.Add(static_cast<void*>(nullptr), [&started] { ++started; });
    crystal.Enable();
    crystal.Enable();
    RunSeconds(4.0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Backpacked("CrystalIce"), Amount(1));
    EXPECT_TRUE(crystal.WasGathered());
}

/// A path coin waits switched off and gives nothing; switched on, the ball that falls on it picks it for one coin,
/// once, and it goes.
TEST_F(Pickables, APathCoinPaysOnceWhenTouchedAfterSomethingSwitchedItOn) {
    Start();
    CoinView* coin = Find<CoinView>("PathCoin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->GetObject().IsActive());
    RunSeconds(2.0);
    EXPECT_EQ(Picked(), 0) << "the ball lies on the switched-off coin";
    Find<Engine::Transform>("Ball")->SetPosition({3, 2.5, 0});
    coin->GetObject().SetActive(true);
    RunSeconds(2.0);
    EXPECT_EQ(Picked(), 1);
    EXPECT_EQ(paid, std::vector<std::string>{"picked 1 of Coin"});
    EXPECT_EQ(Find<CoinView>("PathCoin"), nullptr);
}

/// The imp that carries a coin spawner marks it gathered when it dies, and no coin drops.
TEST_F(Pickables, AnEnemysCoinsAreGatheredAtItsDeathWithoutADrop) {
    Start();
    Engine::Task<Engine::Ref<EnemyCharacterView>> spawned = Find<EnemyPlaceholder>("Place")->Spawn();
    for (int i = 0; i < 600 && !spawned.IsCompleted(); ++i) {
        application->RunFrame();
    }
    ASSERT_TRUE(spawned.IsCompleted());
    PickableCurrencySpawner& carried = *Find<PickableCurrencySpawner>("Carried");
    EXPECT_FALSE(carried.WasGathered());
    spawned.GetResult()->GetDamageHandler()->HandleDamage(100000);
    EXPECT_TRUE(carried.WasGathered());
    RunSeconds(5.0);
    EXPECT_EQ(Balance("Coin"), Amount(0));
    EXPECT_EQ(Picked(), 0);
}

/// A drop at the enemy that carries an auto-collectable spawner throws the spawner's coins once, from the enemy.
TEST_F(Pickables, ADropAtTheEnemyThrowsTheCarriedCoinsOnce) {
    Start();
    Engine::Task<Engine::Ref<EnemyCharacterView>> spawned = Find<EnemyPlaceholder>("Place")->Spawn();
    for (int i = 0; i < 600 && !spawned.IsCompleted(); ++i) {
        application->RunFrame();
    }
    ASSERT_TRUE(spawned.IsCompleted());
    Find<OnDeathCoinsSpawnActivator>("Activator")->DropCoins();
    RunSeconds(6.0);
    EXPECT_EQ(paid.size(), 5U) << "the spawner's five coins";
    EXPECT_EQ(Balance("Coin"), Amount(10)) << "one drop's worth";
    EXPECT_TRUE(Find<PickableCurrencySpawner>("Carried")->WasGathered());
}

/// Collecting a weapon selects it once, counts as gathered and hides it.
TEST_F(Pickables, ACollectedAbilitySelectsItsWeaponOnce) {
    Start();
    std::vector<std::string> selected;
    Resolve<Engine::SignalBus>().Subscribe<WeaponSelected>(
        [&selected](const WeaponSelected& signal) { selected.push_back(signal.Id); });
    CollectableAbility& ability = *Find<CollectableAbility>("Ability");
    int gathered = 0;
    ability.OnGathered.Add(static_cast<void*>(nullptr), [&gathered](ICollectable&) { ++gathered; });
    EXPECT_TRUE(ability.IsActive());
    ability.Collect();
    ability.Collect();
    EXPECT_EQ(selected, std::vector<std::string>{"PW_Ice"});
    EXPECT_EQ(gathered, 1);
    EXPECT_TRUE(ability.WasGathered());
    EXPECT_FALSE(ability.IsActive());
    EXPECT_FALSE(ability.GetObject().IsActiveSelf());
}

/// An ability bound to its trigger ignores hits until its challenge enables it; the first hit after that collects it.
TEST_F(Pickables, AnAbilityIsCollectedByAHitOnceEnabled) {
    Start();
    std::vector<std::string> selected;
    Resolve<Engine::SignalBus>().Subscribe<WeaponSelected>(
        [&selected](const WeaponSelected& signal) { selected.push_back(signal.Id); });
    CollectableAbility& ability = *Find<CollectableAbility>("HitAbility");
    DamageTrigger& trigger = *Find<DamageTrigger>("HitAbility");
    Toolkit::InitialAttack hit;
    hit.damage = 10;
    trigger.InitialAffectWith(hit);
    EXPECT_FALSE(trigger.IsActiveTarget());
    EXPECT_FALSE(ability.WasGathered()) << "a hit before the challenge starts";
    ability.Enable();
    EXPECT_TRUE(trigger.IsActiveTarget());
    trigger.InitialAffectWith(hit);
    trigger.InitialAffectWith(hit);
    EXPECT_EQ(selected, std::vector<std::string>{"PW_Thunder"});
    EXPECT_TRUE(ability.WasGathered());
    EXPECT_FALSE(trigger.IsActiveTarget());
}

/// The counters follow the level's kills and picked coins from each start, and the reward pays the kills, times the
/// multiplier, with the multiplier's extra share of the coins picked already.
TEST_F(Pickables, TheLevelCoinRewardPaysTheKillsAndTheMultipliedShareOfPickedCoins) {
    Start();
    auto& bus = Resolve<Engine::SignalBus>();
    auto& counter = Resolve<ILevelCoinsCounter>();
    auto& backpack = Resolve<Services::IBackpack>();
    const Services::ICurrencyType& coin = Coin::SingleInstance();
    const struct {
        int kills;
        int coins;
        int calculated;
        int multiplier;
        int added;
    } cases[] = {
        {0, 0, 0, 1, 0},
        {4, 25, 65, 1, 40},
        {4, 25, 65, 3, 170},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.multiplier);
        bus.Fire(LevelStarted{});
        for (int i = 0; i < test.kills; ++i) {
            bus.Fire(EnemyDied{});
        }
        Resolve<IPickedCoinsCounter>().Add(test.coins);
        EXPECT_EQ(Resolve<IKilledEnemiesCounter>().CurrentKilledEnemiesAmount(), test.kills);
        EXPECT_EQ(counter.Calculate(), test.calculated);
        const Amount before = backpack.GetAmountOf(coin);
        if (test.multiplier == 1) {
            counter.Apply();
        } else {
            counter.ApplyMultiplied(test.multiplier);
        }
        EXPECT_EQ(backpack.GetAmountOf(coin) - before, Amount(test.added));
    }
    bus.Fire(LevelFailed{});
    EXPECT_EQ(Resolve<IKilledEnemiesCounter>().CurrentKilledEnemiesAmount(), 4) << "kept after the level ends";
    bus.Fire(LevelStarted{});
    EXPECT_EQ(Resolve<IKilledEnemiesCounter>().CurrentKilledEnemiesAmount(), 0);
    EXPECT_EQ(Picked(), 0);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
