#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/fire_and_forget.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/tools/extensions.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crafting_signals.h"
#include "game/common/enemies_controller.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_signals.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/planet_selection_panel.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/area/level_main_view.h"
#include "game/player/character/player_character_view.h"
#include "game/shop/shop_model.h"
#include "game/tutorials/crafting_tutorials.h"
#include "game/tutorials/enemy_level_tutorial.h"
#include "game/tutorials/tutorial_view.h"
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"
#include "support/temporary_folder.h"
#include "toolkit/view/ragdoll.h"
#include "tools/dev/game_run.h"

namespace Kestrova::Vortane::Game {
namespace {

using Dev::Testing::RunGame;

template <class T>
std::vector<T*> All() {
    return Engine::Application::Current().GetWorld().FindComponents<T>();
}

void Give(Engine::Container& container, std::string_view currency, int amount = 1) {
    container.Resolve<Services::IWallet>().Add(
        Services::Money(container.Resolve<Services::MoneyFactory>().TypeOf(currency), Services::Amount(amount)),
        "Level");
}

/// Screen pixels of the point that the hand touches, or none while no hand shows.
std::optional<Engine::Vector2> HandPoint(Engine::Container& container) {
    Engine::RectTransform* hand = container.Resolve<TutorialView>().GetHand();
    if (hand == nullptr) {
        return std::nullopt;
    }
    const auto corners = hand->GetWorldCorners();
    return Engine::Vector2(corners[0] + corners[2]) / 2.0F;
}

/// Screen pixels of the middle of what the crystal shows, through home's own camera.
Engine::Vector2 OnScreen(const CraftingCrystalView& crystal) {
    const Engine::Camera* camera = nullptr;
    for (Engine::Camera* each : All<Engine::Camera>()) {
        if (each->GetObject().GetName() == "SceneCamera") {
            camera = each;
        }
    }
    return Engine::Vector2(camera->WorldToScreenPoint(Framework::GetBounds(crystal.GetObject()).centre));
}

CraftingCrystalView& DeskCrystal(Engine::Container& container, std::string_view id) {
    for (const Engine::Ref<CraftingCrystalView>& crystal :
         container.Resolve<CraftingDeskController>().GetCraftingCrystals()) {
        if (crystal->CrystalId == id) {
            return *crystal;
        }
    }
    throw Engine::Error(Engine::Format("No owned {0} on the desk.", id));
}

/// What the player's run did, for the checks after it.
struct Played {
    std::vector<std::string> selected;
    std::string crafted;
    int levelsStarted = 0;
    std::vector<std::string> heardAfterShowing;
    float handToSpine = -1.0F;
    bool handGoneWithTheKill = false;
    bool playerDied = false;
    int kills = 0;
};

void Listen(Engine::Container& container, Played& played) {
    auto& bus = container.Resolve<Engine::SignalBus>();
    bus.Subscribe<CraftCrystalSelected>(
        [&played](const CraftCrystalSelected& signal) { played.selected.push_back(signal.Id); });
    bus.Subscribe<CraftingEnded>([&played, &container] {
        const auto& weapon = container.Resolve<ICraftedWeaponProvider>().LastCraftedWeapon();
        played.crafted = weapon ? weapon->Id : "none";
    });
    bus.Subscribe<LevelStarted>([&played] { ++played.levelsStarted; });
    bus.Subscribe<PlayerDied>([&played] { played.playerDied = true; });
    bus.Subscribe<EnemyDied>([&played, &container](const EnemyDied& /*died*/) {
        if (played.kills++ == 0) {
            [](Engine::Container& c, Played& p) -> Engine::FireAndForget {
                co_await Engine::NextFrame();
                p.handGoneWithTheKill = !HandPoint(c).has_value();
            }(container, played);
        }
    });
}

/// While the level's hand shows, it stands on the first enemy's middle, and it keeps one pair of death listeners
/// however many frames it follows the enemy.
Engine::FireAndForget WatchTheEnemyHint(Engine::Container& container, Played& played) {
    while (All<EnemyLevelTutorial>().empty() || !HandPoint(container)) {
        co_await Engine::NextFrame();
    }
    EnemyLevelTutorial& tutorial = *All<EnemyLevelTutorial>().front();
    EnemyCharacterView& enemy = *tutorial.firstPointEnemiesController->PointEnemies().front();
    const Engine::Ref<PlayerCharacterView> player(*tutorial.levelMainView->GetPlayer());
    const Engine::Ref<EnemyCharacterView> watched(enemy);
    const std::size_t enemyListeners = enemy.OnDied.CountListeners();
    const std::size_t playerListeners = player->OnDeath.CountListeners();
    // The hand follows in the update, before the camera of that frame moves on: it catches up once the camera has
    // settled on the point.
    for (int frame = 0; frame < 20; ++frame) {
        co_await Engine::NextFrame();
    }
    if (watched && HandPoint(container)) {
        const Engine::Vector2 spine(Engine::Camera::FindMain()->WorldToScreenPoint(
            watched->GetRagdoll()->ragdollBones.middleSpine->GetPosition()));
        played.handToSpine = glm::distance(*HandPoint(container), spine);
    }
    co_await Engine::Seconds(0.5);
    if (watched && player && watched->Status != EnemyStatus::IsDead) {
        played.heardAfterShowing = {
            std::to_string(enemyListeners) + " " + std::to_string(playerListeners),
            std::to_string(watched->OnDied.CountListeners()) + " " + std::to_string(player->OnDeath.CountListeners())};
    }
}

/// A new player meets home with a hand that flies to the one crystal to tap; a tap where it points crafts the
/// first weapon. In the level the hand stands on the first imp once the player has run to it, and taps where it
/// points kill the imp, which takes the hand away.
TEST(Tutorials, ANewPlayerIsLedThroughTheFirstCraftAndTheFirstKillByTappingWhereTheHandPoints) {
    const Engine::Testing::TemporaryFolder folder;
    Played played;
    RunGame(
        folder / "data", false,
        [&played](Engine::Container& container) {
            Listen(container, played);
            WatchTheEnemyHint(container, played);
        },
        {},
        "until-window CraftingWindow\n"
        "press-until-gone TutorialHand 10\n"
        "press-until-gone TutorialHand 60\n"
        "wait 1\n");
    EXPECT_EQ(played.selected, std::vector<std::string>{"CrystalFire"});
    EXPECT_EQ(played.crafted, "PW_Fire");
    EXPECT_EQ(played.levelsStarted, 1);
    EXPECT_GE(played.handToSpine, 0.0F) << "the hand showed in the level";
    EXPECT_LT(played.handToSpine, 4.0F) << "the hand stands on the imp's middle";
    EXPECT_EQ(played.kills, 1) << "the taps where the hand pointed killed the imp";
    EXPECT_FALSE(played.playerDied);
    EXPECT_TRUE(played.handGoneWithTheKill);
    ASSERT_EQ(played.heardAfterShowing.size(), 2U);
    EXPECT_EQ(played.heardAfterShowing[1], played.heardAfterShowing[0])
        << "following the imp every frame adds no listeners";
}

/// Leaving the level while the hand stands on the imp takes the hand away with the level.
TEST(Tutorials, TheEnemyHandGoesWhenTheLevelIsLeft) {
    const Engine::Testing::TemporaryFolder folder;
    struct Seen {
        bool shownInLevel = false;
        bool handLeftBehind = true;
        bool done = false;
    } seen;
    RunGame(
        folder / "data", false,
        [&seen](Engine::Container& container) {
            [](Engine::Container& c, Seen& s) -> Engine::FireAndForget {
                while (All<EnemyLevelTutorial>().empty() || !HandPoint(c)) {
                    co_await Engine::NextFrame();
                }
                s.shownInLevel = true;
                while (!All<EnemyLevelTutorial>().empty()) {
                    co_await Engine::NextFrame();
                }
                s.handLeftBehind = HandPoint(c).has_value();
                s.done = true;
            }(container, seen);
        },
        {},
        "until-window CraftingWindow\n"
        "craft\n"
        "wait 4\n"
        "press HomeButton\n"
        "until-window CraftingWindow\n");
    ASSERT_TRUE(seen.shownInLevel) << "the hand showed on the imp before the player left";
    ASSERT_TRUE(seen.done);
    EXPECT_FALSE(seen.handLeftBehind);
}

/// Where the hand stands, frame by frame, as "fire", "ice", "centre" (nearer the middle of the screen than a quarter
/// of the way to ice), "between" or "none"; a label is noted when it changes, with the seconds since the start.
struct HandTrack {
    std::vector<std::string> labels;
    std::vector<double> times;
};

Engine::Task<> Track(Engine::Container& c, CraftingCrystalView& fire, CraftingCrystalView& ice, HandTrack& track,
                     double seconds) {
    const double start = Engine::Application::Current().GetScheduler().GetClock().GetRealTime();
    double now = start;
    while (now - start < seconds) {
        std::string label = "none";
        if (const std::optional<Engine::Vector2> hand = HandPoint(c)) {
            const Engine::ScreenSize screen = Engine::Application::Current().GetScreenSize();
            const Engine::Vector2 centre(static_cast<float>(screen.width) / 2.0F,
                                         static_cast<float>(screen.height) / 2.0F);
            if (glm::distance(*hand, OnScreen(fire)) < 2.0F) {
                label = "fire";
            } else if (glm::distance(*hand, OnScreen(ice)) < 2.0F) {
                label = "ice";
            } else if (glm::distance(*hand, centre) <
                       std::max(glm::distance(centre, OnScreen(ice)), glm::distance(centre, OnScreen(fire))) / 4.0F) {
                label = "centre";
            } else {
                label = "between";
            }
        }
        if (track.labels.empty() || track.labels.back() != label) {
            track.labels.push_back(label);
            track.times.push_back(now - start);
        }
        co_await Engine::NextFrame();
        now = Engine::Application::Current().GetScheduler().GetClock().GetRealTime();
    }
}

/// On the second level the hand leads through fire and then ice: a choice hides it after a tenth of a second, and a
/// tenth later it flies from the middle of the screen to the next crystal; taking fire back sends it back to fire;
/// the last choice hides it for good, and only the crystal that it points at can be chosen meanwhile.
TEST(Tutorials, TheHandLeadsThroughTheCrystalsOfTheLevelAndBackToOneTakenBack) {
    const Engine::Testing::TemporaryFolder folder;
    struct Seen {
        int benchAfterIce = -1;
        HandTrack choosingFire;
        HandTrack takingFireBack;
        HandTrack choosingIce;
        bool done = false;
    } seen;
    RunGame(folder / "data", false, [&seen](Engine::Container& container) {
        container.Resolve<ILevelProvider>().MoveTo(2);
        Give(container, "CrystalIce");
        [](Engine::Container& c, Seen& s) -> Engine::FireAndForget {
            co_await Engine::Seconds(6.0);
            auto& desk = c.Resolve<CraftingDeskController>();
            CraftingCrystalView& fire = DeskCrystal(c, "CrystalFire");
            CraftingCrystalView& ice = DeskCrystal(c, "CrystalIce");
            desk.InteractWithCrystal(ice);
            s.benchAfterIce = desk.craftBench->InsertedCrystalsAmount();
            desk.InteractWithCrystal(fire);
            co_await Track(c, fire, ice, s.choosingFire, 1.0);
            desk.InteractWithCrystal(*desk.craftBench->crystalsPlaceholders.front().insertedCrystal);
            co_await Track(c, fire, ice, s.takingFireBack, 1.0);
            desk.InteractWithCrystal(fire);
            co_await Engine::Seconds(1.0);
            desk.InteractWithCrystal(ice);
            co_await Track(c, fire, ice, s.choosingIce, 1.0);
            s.done = true;
        }(container, seen);
    });
    ASSERT_TRUE(seen.done);
    EXPECT_EQ(seen.benchAfterIce, 0) << "ice is not the crystal that the hand points at";
    EXPECT_EQ(seen.choosingFire.labels, (std::vector<std::string>{"fire", "none", "centre", "between", "ice"}));
    ASSERT_EQ(seen.choosingFire.times.size(), 5U);
    EXPECT_NEAR(seen.choosingFire.times[1], 0.1, 0.02) << "hidden a tenth of a second after the choice";
    EXPECT_NEAR(seen.choosingFire.times[2], 0.2, 0.02) << "and shown again a tenth later";
    EXPECT_EQ(seen.takingFireBack.labels, (std::vector<std::string>{"ice", "none", "centre", "between", "fire"}));
    EXPECT_EQ(seen.choosingIce.labels, std::vector<std::string>{"none"})
        << "the last choice hides it at once, for good";
}

/// On the level where the player first has two planets, the hand leads from insects on the new planet to the
/// tutorial arrow, which takes the player to the first planet with the way back closed, and on to wind there; a tap
/// on metal beside insects is refused, as only the crystal that the hand points at can be chosen.
TEST(Tutorials, ThePlanetTutorialLeadsACraftAcrossTwoPlanetsByTaps) {
    const Engine::Testing::TemporaryFolder folder;
    Played played;
    struct Seen {
        std::vector<int> planetAtChoice;
        bool wayBackClosed = false;
        bool deselectionPermitted = true;
    } seen;
    RunGame(
        folder / "data", false,
        [&played, &seen](Engine::Container& container) {
            container.Resolve<ILevelProvider>().MoveTo(7);
            Give(container, "CrystalWind");
            Give(container, "CrystalInsects");
            Give(container, "CrystalMetal");
            Listen(container, played);
            container.Resolve<Engine::SignalBus>().Subscribe<CraftCrystalSelected>(
                [&seen, &container](const CraftCrystalSelected& /*signal*/) {
                    seen.planetAtChoice.push_back(container.Resolve<PlanetsIterator>().GetCurrentIndex());
                    const PlanetsCarouselButton* next =
                        container.Resolve<IPlanetTutorialButtonProvider>().GetNextPlanetButton();
                    seen.wayBackClosed = next != nullptr && !next->ButtonComponent->IsInteractable();
                    seen.deselectionPermitted = container.Resolve<CraftingDeskController>().DeselectionPermitted;
                });
        },
        {},
        "until-window CraftingWindow\n"
        "tap 0.32 0.38\n"
        "wait 1.5\n"
        "press TutorialHand\n"
        "wait 1\n"
        "press TutorialHand\n"
        "wait 2\n"
        "press TutorialHand\n"
        "until-log \"Loading level 7\" 20\n"
        "wait 1\n");
    EXPECT_EQ(played.selected, (std::vector<std::string>{"CrystalInsects", "CrystalWind"}));
    EXPECT_EQ(seen.planetAtChoice, (std::vector<int>{1, 0})) << "insects on the second planet, wind on the first";
    EXPECT_TRUE(seen.wayBackClosed);
    EXPECT_FALSE(seen.deselectionPermitted);
    EXPECT_EQ(played.crafted, "PW_WindInsects");
}

/// A skin used while insects wait on the bench takes them back, as the shop's skins do: the way to the new planet runs
/// again, the tutorial arrow is shut, and the hand goes back to insects; the skin, of another kind, stays off.
TEST(Tutorials, ThePlanetTutorialStartsOverWhenItsFirstCrystalIsTakenBack) {
    const Engine::Testing::TemporaryFolder folder;
    struct Seen {
        bool arrowOpen = false;
        bool arrowOpenAfter = true;
        int benchAfter = -1;
        int planetAfter = -1;
        float handToInsects = -1.0F;
        bool done = false;
    } seen;
    RunGame(
        folder / "data", false,
        [&seen](Engine::Container& container) {
            container.Resolve<ILevelProvider>().MoveTo(7);
            Give(container, "CrystalInsects");
            Give(container, "Coin", 90);
            container.Resolve<Engine::SignalBus>().Subscribe<CraftCrystalSelected>(
                [&seen, &container](const CraftCrystalSelected&) {
                    [](Engine::Container& c, Seen& s) -> Engine::FireAndForget {
                        const auto arrowOpen = [&c] {
                            return c.Resolve<IPlanetTutorialButtonProvider>()
                                .GetPlanetTutorialButton()
                                ->Arrow->IsInteractable();
                        };
                        co_await Engine::Seconds(1.0);
                        s.arrowOpen = arrowOpen();
                        co_await c.Resolve<IShop>().TryBuy("Skin_Frost");
                        c.Resolve<Engine::SignalBus>().Fire<ShopCrystalUsed>();
                        co_await Engine::Seconds(1.5);
                        s.arrowOpenAfter = arrowOpen();
                        s.benchAfter = c.Resolve<CraftingDeskController>().craftBench->InsertedCrystalsAmount();
                        s.planetAfter = c.Resolve<PlanetsIterator>().GetCurrentIndex();
                        if (const std::optional<Engine::Vector2> hand = HandPoint(c)) {
                            s.handToInsects = glm::distance(*hand, OnScreen(DeskCrystal(c, "CrystalInsects")));
                        }
                        s.done = true;
                    }(container, seen);
                });
        },
        {},
        "until-window CraftingWindow\n"
        "wait 1.5\n"
        "press TutorialHand\n"
        "wait 4\n");
    ASSERT_TRUE(seen.done);
    EXPECT_TRUE(seen.arrowOpen) << "the arrow opens once insects are chosen";
    EXPECT_FALSE(seen.arrowOpenAfter);
    EXPECT_EQ(seen.benchAfter, 0) << "insects flew back and the ice skin was refused";
    EXPECT_EQ(seen.planetAfter, 1) << "still on the new planet";
    EXPECT_GE(seen.handToInsects, 0.0F);
    EXPECT_LT(seen.handToInsects, 2.0F) << "the hand points at insects again";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
