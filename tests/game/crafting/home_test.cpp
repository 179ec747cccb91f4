/*
 * Runs the crafting home inside a whole game world and checks it from the first tap to the stored
 * weapon. The suite first writes a content copy with small receipts, short timings and scenes of
 * its own; each test then gets a fresh world over that copy, fills the wallet and opens a scene.
 * Crystals are chosen through the desk or by raised input, frames are stepped by hand, and the
 * outcome is read from the bench, the locks, the weapon store and a journal of signals. Further
 * tests cover the cameras, the scene host, the planets and the doors.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/catalogue.h"
#include "engine/assets/resources.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/input/drag_info.h"
#include "framework/input/input_provider.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/crafting_signals.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/planet_selection_panel.h"
#include "game/crafting/test_levels.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/crystal_pickable_provider.h"
#include "game/meta/currencies.h"
#include "game/player/player_world.h"
#include "game/ui/hud/hud_elements.h"
#include "services/currencies/money.h"
#include "services/wallet/wallet.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Holds amounts by currency name; crafting only reads them.
class TestWallet final : public Services::IWallet {
public:
    Services::WalletSaveLogic GetSaveLogic() const override { return Services::WalletSaveLogic::DoNotSave; }
    void SetSaveLogic(Services::WalletSaveLogic /*logic*/) override {}
    // A currency that was never put in reads as zero, which is how a test leaves a crystal
    // unowned.
    Services::Amount GetAmountOf(const Services::ICurrencyType& currency) const override {
        const auto found = amounts.find(currency.GetName());
        return found != amounts.end() ? found->second : 0.0;
    }
    Services::Account* GetAccount(const Services::ICurrencyType& /*currency*/) override { return nullptr; }
    void Add(const Services::Money& money, std::string_view /*info*/) override {
        amounts[std::string(money.GetType().GetName())] += static_cast<double>(money.GetAmount());
    }
    bool CanSpend(const Services::Money& /*money*/) const override { return false; }
    bool TrySpend(const Services::Money& /*money*/, std::string_view /*info*/) override { return false; }

    std::map<std::string, double, std::less<>> amounts;
};

using Testing::TestLevels;

// Fire alone makes the fire weapon; fire with ice the ice weapon; thunder with ice the thunder weapon. So fire and
// thunder never go together. The preview taps three times in quick succession, which the tap control refuses after
// the first.
constexpr const char* receipts = R"({"type": "WeaponCraftingSettings", "receipts": [
  {"resultId": "PW_Fire", "firstRequiredId": "CrystalFire", "secondRequiredId": ""},
  {"resultId": "PW_Ice", "firstRequiredId": "CrystalFire", "secondRequiredId": "CrystalIce"},
  {"resultId": "PW_Thunder", "firstRequiredId": "CrystalThunder", "secondRequiredId": "CrystalIce"}]})";
constexpr const char* timing = R"({"type": "CraftingTimingSettings", "overviewMaxTime": 1.5, "numberOfAttacks": 3,
                                   "delayBetweenAttacks": 0.05, "delayAfterPreview": 0})";

// The game scene's part that loads home.
constexpr const char* hostScene = R"({"roots": [
  {"name": "EntryScenesParent", "components": [{"type": "EntryScenesParent", "scenePath": "Scenes/HomeUnderTest"}]}]})";

// A planet arrow of the crafting window, in a scene of its own beside home, white while it can be pressed.
constexpr const char* arrowScene = R"({"roots": [
  {"name": "Arrow", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "image"},
     {"type": "Button", "id": "button"},
     {"type": "PlanetsCarouselButton", "viewImage": "#image", "ButtonComponent": "#button",
      "currentSetup": {"enabledColor": "#FFFFFF", "disabledColor": "#000000"}}]}]})";

// Planets at x 0, 20 and 40, unlocked at levels 1, 6 and 11, each with a lab; the first has doors.
constexpr const char* planetsScene = R"({"roots": [
  {"name": "Planets", "id": "planets",
   "components": [{"type": "PlanetsIterator", "craftingCamerasParent": "#cameras", "Planets": ["#one", "#two", "#three"],
                   "transitionDuration": 0.5},
                  {"type": "PlanetSwipeController", "planetsIterator": "#planets", "minSwipeLenght": 100,
                   "maxSwipeAngle": 30}],
   "children": [
     {"name": "Cameras", "id": "cameras", "position": [0, 1, -2]},
     {"name": "One", "id": "one", "components": [{"type": "CraftingPlanet", "Id": 1, "UnlockLevel": 1, "Lab": "#labOne",
                                                  "labParent": "#one", "doorAnimator": "#doors"}],
      "children": [{"name": "LabOne", "id": "labOne", "position": [0, 0, 1]},
                   {"name": "Doors", "id": "doors",
                    "components": [{"type": "DoorAnimator", "leftDoor": "#left", "rightDoor": "#right"}],
                    "children": [{"name": "Left", "id": "left"}, {"name": "Right", "id": "right"}]}]},
     {"name": "Two", "id": "two", "position": [20, 0, 0],
      "components": [{"type": "CraftingPlanet", "Id": 2, "UnlockLevel": 6, "Lab": "#labTwo", "labParent": "#two"}],
      "children": [{"name": "LabTwo", "id": "labTwo", "position": [0, 0, 1]}]},
     {"name": "Three", "id": "three", "position": [40, 0, 0],
      "components": [{"type": "CraftingPlanet", "Id": 3, "UnlockLevel": 11, "Lab": "#labThree", "labParent": "#three"}],
      "children": [{"name": "LabThree", "id": "labThree", "position": [0, 0, 1]}]}]}]})";

/// The game's home, opened alone over the game module, with a wallet and a level of the test's own. Journals the
/// crafting signals.
class Home : public ::testing::Test {
protected:
    // Runs once before the first test, since every fixture's world is built from this copy and
    // dereferences it while its members are initialized.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Weapons/WeaponCraftingSettings.json", receipts);
        content->Write("Settings/Crafting/CraftingTimingSettings.json", timing);
        content->Write("Scenes/HomeUnderTest.json",
                       R"({"roots": [{"extends": "Crafting/CraftingHome", "name": "CraftingScene"}]})");
        content->Write("Scenes/HostUnderTest.json", hostScene);
        content->Write("Crafting/ThunderOnlyLook.json",
                       R"({"type": "CraftingViewSettings", "baseCraftingEffectPrefab": "Crafting/Effects/CraftEffect",
                           "craftingEffects": [{"craftResultId": "PW_Thunder",
                                                "optionalEffectPrefab": "Crafting/Effects/ThunderCraftBurst"}]})");
        content->Write("Scenes/PlanetsUnderTest.json", planetsScene);
        content->Write("Scenes/ArrowUnderTest.json", arrowScene);
        // A camera under which home comes up, as the splash's does at start-up.
        content->Write("Scenes/SplashUnderTest.json", R"({"roots": [
          {"name": "Splash", "children": [{"name": "SplashCamera", "position": [0, 3.4, -19],
                                           "components": [{"type": "Camera", "depth": 0}]}]}]})");
    }
    static void TearDownTestSuite() { content.reset(); }

    // The world is a member and so already running here, which lets the subscriptions stand before
    // any scene opens. Choices are journalled as, for example, "selected 1 CrystalFire". Taps go
    // to a list of their own, so that comparing the whole journal is not upset by them.
    Home() {
        auto& bus = world.Resolve<Engine::SignalBus>();
        bus.Subscribe<CraftCrystalSelected>([this](const CraftCrystalSelected& signal) {
            journal.push_back("selected " + std::to_string(signal.Index) + " " + signal.Id);
        });
        bus.Subscribe<CraftCrystalDeselected>([this](const CraftCrystalDeselected& signal) {
            journal.push_back("deselected " + std::to_string(signal.Index) + " " + signal.Id);
        });
        bus.Subscribe<CraftingHandsChanged>([this] { journal.emplace_back("hands"); });
        bus.Subscribe<CraftingEnded>([this] { journal.emplace_back("ended"); });
        bus.Subscribe<CraftSceneUserTap>([this](const CraftSceneUserTap& signal) { taps.push_back(signal); });
    }

    // Adds a condition to every test here: an error logged at any time fails it, even when its own
    // expectations held.
    void TearDown() override {
        EXPECT_EQ(world.log.GetTexts(Engine::Log::Level::Error), std::vector<std::string>{}) << "home runs cleanly";
    }

    // Static because the initializer of the world passes it by address, before the constructor's
    // body runs. The instances bound here are the ones the tests later resolve and alter, such as
    // the level order or the wallet's amounts.
    static void Bind(Engine::Container& container) {
        auto factory = std::make_unique<Services::MoneyFactory>();
        RegisterCurrencies(*factory);
        container.Bind<Services::MoneyFactory>().FromInstance(std::move(factory));
        container.Bind<Services::IWallet>().FromInstance(std::make_unique<TestWallet>());
        container.Bind<ILevelProvider>().FromInstance(std::make_unique<TestLevels>());
        container.Bind<LevelBasedConfigs>().FromInstance(std::make_unique<LevelBasedConfigs>());
        container.Bind<VortaneConfig>().FromInstance(std::make_unique<VortaneConfig>());
    }

    // The load goes forward as frames are stepped, so the loop drives the world until it reports
    // done. Two more frames pass before the caller looks at the scene.
    void OpenScene(const std::string& name, bool additive = false) {
        const Engine::SceneLoading loading =
            world.application->GetSceneLoader().LoadScene(name, {.additive = additive});
        while (!loading.IsDone()) {
            world.Frames();
        }
        world.Frames(2);
    }
    /// Opens home with one of each crystal named.
    void Open(const std::vector<std::string>& owned, bool additive = false) {
        // The wallet is filled before the scene loads, because home sorts owned crystals from
        // unowned ones while it comes up. Amounts from an earlier call stay, so a second call in
        // the same test can add crystals but not take them away.
        for (const std::string& crystal : owned) {
            dynamic_cast<TestWallet&>(world.Resolve<Services::IWallet>()).amounts[crystal] = 1.0;
        }
        OpenScene("HomeUnderTest", additive);
        // Looked up again on every call, so that the pointers belong to the home just opened. They
        // are null until the first call, and the helpers that use the desk or the bench need it
        // made.
        desk = Find<CraftingDeskController>("Desk");
        bench = Find<CraftBench>("Bench");
        fire = Find<CraftingCrystalView>("FireCrystal");
        ice = Find<CraftingCrystalView>("IceCrystal");
        thunder = Find<CraftingCrystalView>("ThunderCrystal");
    }

    // Gives the first component of type T whose object bears the name. The type counts as well as
    // the name: "Planets" yields the iterator or the swipe controller, depending on T. A miss
    // records a failure but does not end the test, so the caller still receives null.
    template <class T>
    T* Find(const std::string& name) {
        for (T* found : world.application->GetWorld().FindComponents<T>(true)) {
            if (found->GetObject().GetName() == name) {
                return found;
            }
        }
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    // Counts sixty frames to the second and drops any fraction of a frame, so 0.7 seconds are 42
    // frames.
    void RunSeconds(double seconds) { world.Frames(static_cast<int>(seconds * 60.0)); }
    /// Runs until the craft sequence has ended, for at most `seconds`.
    bool RunUntilCrafted(double seconds = 10.0) {
        // The default of ten seconds allows 600 frames. The desk is asked before each frame, so
        // nothing runs if the craft has already ended, and once more after the loop, so an end on
        // the very last frame still counts.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !desk->HasEndedCrafting(); ++frame) {
            world.Frames();
        }
        return desk->HasEndedCrafting();
    }
    // Places count from zero here, while the journal counts them from one. The place must hold a
    // crystal, since its copy is dereferenced unchecked; a place beyond the bench throws from
    // at().
    CraftingCrystalView& BenchCopy(std::size_t place) { return *bench->crystalsPlaceholders.at(place).insertedCrystal; }
    std::string Stored() {
        const auto& last = world.Resolve<ICraftedWeaponProvider>().LastCraftedWeapon();
        return last ? last->Id : "none";
    }
    // Projects the centre of the crystal's collider, the point a tap has to hit. The main camera
    // is looked up on each call because it changes with the scenes that are open, so the position
    // should be taken just before the tap.
    Engine::Vector2 OnScreen(const CraftingCrystalView& view) {
        const Engine::Vector3 point = Engine::Camera::FindMain()->WorldToScreenPoint(view.col->GetBounds().centre);
        return {point.x, point.y};
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    // Built anew for each test from the shared content, so wallet, levels and stored weapons do
    // not carry over from one test to the next.
    Testing::PlayerWorld world{*content, {}, false, &Home::Bind};
    CraftingDeskController* desk = nullptr;
    CraftBench* bench = nullptr;
    CraftingCrystalView* fire = nullptr;
    CraftingCrystalView* ice = nullptr;
    CraftingCrystalView* thunder = nullptr;
    std::vector<std::string> journal;
    std::vector<CraftSceneUserTap> taps;
};

std::unique_ptr<Testing::ContentCopy> Home::content;

TEST_F(Home, TheOnlyOwnedCrystalCraftsItsOwnWeaponAtOnceAndThePreviewEndsThoughItsLaterTapsAreRefused) {
    // Set before home opens, so that the labels are filled from it. Level_B stands second in the
    // order, hence the "2" on the ice crystal; fire has no entry and its label stays blank.
    world.Resolve<VortaneConfig>().CrystalPickableConfigs = {{"Level_B", "CrystalIce"}};
    world.Resolve<LevelBasedConfigs>().LevelsOrder.MainLevelsOrder = {"Level_A", "Level_B"};
    Open({"CrystalFire"});
    EXPECT_EQ(ice->levelLabel->Text(), "2") << "the level on which the crystal is found";
    EXPECT_EQ(fire->levelLabel->Text(), "") << "no level gives it";
    EXPECT_EQ(desk->GetCraftingCrystals().size(), 1U) << "unowned kinds leave the desk";
    EXPECT_TRUE(ice->IsLocked());
    EXPECT_TRUE(ice->unavailableImage->IsActiveSelf()) << "and show as unavailable";
    EXPECT_FALSE(fire->IsLocked());
    EXPECT_FALSE(fire->unavailableImage->IsActiveSelf());

    desk->InteractWithCrystal(*fire);
    EXPECT_TRUE(desk->IsInteractionLocked()) << "nothing owned could complete a pair with fire";
    EXPECT_EQ(bench->FirstCraftComponent(), "CrystalFire");
    // The copy on the bench is tapped, which on an open desk would take the crystal back. The
    // journal would then hold a "deselected" entry after the first one.
    desk->InteractWithCrystal(BenchCopy(0));
    EXPECT_EQ(journal, std::vector<std::string>{"selected 1 CrystalFire"}) << "a locked desk gives nothing back";

    ASSERT_TRUE(RunUntilCrafted()) << "the preview waits only for the attack that started";
    EXPECT_EQ(journal, (std::vector<std::string>{"selected 1 CrystalFire", "hands", "ended"}));
    EXPECT_EQ(Stored(), "PW_Fire");
    EXPECT_FALSE(world.Resolve<ICraftedWeaponProvider>().CraftIsRequired()) << "it waits for the level";
    EXPECT_EQ(bench->InsertedCrystalsAmount(), 0) << "the crystals merged";
    auto enemies = world.application->GetWorld().FindComponents<EnemyCharacterView>(true);
    ASSERT_EQ(enemies.size(), 1U);
    EXPECT_EQ(enemies[0]->GetDamageHandler()->MaxHealth(), 1) << "the preview imp falls to one blow";
}

TEST_F(Home, AChoiceThatLocksTheDeskTurnsThePlanetArrowOffAndOneThatLeavesItOpenDoesNot) {
    // Fire alone leaves no owned partner, so the desk locks after one choice. With all three
    // owned, ice can still join fire and the desk stays open.
    const struct {
        std::vector<std::string> owned;
        bool locks;
    } cases[] = {{{"CrystalFire"}, true}, {{"CrystalFire", "CrystalIce", "CrystalThunder"}, false}};
    for (const auto& test : cases) {
        Open(test.owned);
        // Opened additively, so that home stays loaded beside it and its desk can still be used.
        OpenScene("ArrowUnderTest", true);
        PlanetsCarouselButton* arrow = Find<PlanetsCarouselButton>("Arrow");
        ASSERT_NE(arrow, nullptr);
        // The arrow is made available first, so that if it is off afterwards the desk's lock must
        // be the cause.
        arrow->UpdateAvailability(true);
        desk->InteractWithCrystal(*fire);
        ASSERT_EQ(desk->IsInteractionLocked(), test.locks) << test.owned.size();
        EXPECT_EQ(arrow->ButtonComponent->IsInteractable(), !test.locks) << test.owned.size();
        // One colour channel is enough to tell the two looks apart: enabled white has red 1,
        // disabled black has red 0.
        EXPECT_EQ(arrow->viewImage->GetColor().r, test.locks ? 0.0F : 1.0F) << "in the look of its state";
    }
}

TEST_F(Home, HomeDrawsItselfOnceTheCameraUnderItGoesAndThePreviewAimsThroughItsOwnCamera) {
    // The splash must be there first: home, added after it, finds a camera already drawing and
    // joins its stack as an overlay.
    OpenScene("SplashUnderTest");
    Open({"CrystalFire"}, true);
    Engine::Camera& splash = *Find<Engine::Camera>("SplashCamera");
    Engine::Camera& own = *Find<Engine::Camera>("SceneCamera");
    ASSERT_EQ(own.role, Engine::CameraRole::Overlay) << "home comes up over the camera there is";
    ASSERT_EQ(splash.stack.size(), 1U);

    // Switches off the root above the camera and destroys nothing, so the reference to the splash
    // camera can still be read for its emptied stack.
    splash.GetObject().GetParent()->SetActive(false);
    world.Frames();
    EXPECT_EQ(own.role, Engine::CameraRole::Base) << "an overlay without its base would leave the screen blank";
    EXPECT_EQ(own.clear, Engine::CameraClear::Skybox) << "it clears as it does alone";
    EXPECT_TRUE(splash.stack.empty());
    EXPECT_EQ(Engine::Camera::FindMain(), &own);

    desk->InteractWithCrystal(*fire);
    ASSERT_TRUE(RunUntilCrafted());
    // The craft can end before the blow has landed, so the health is read only after this further
    // wait. The enemy has a single point of health, and one hit brings it to zero.
    RunSeconds(1.5);
    auto enemies = world.application->GetWorld().FindComponents<EnemyCharacterView>(true);
    ASSERT_EQ(enemies.size(), 1U);
    EXPECT_EQ(enemies[0]->GetDamageHandler()->CurrentHealth(), 0)
        << "the preview's blow was cast through the camera that aimed it, not the one the player was made under";
}

TEST_F(Home, AChosenCrystalLocksWhatCannotCompleteItAndATapOnItsCopyTakesItBack) {
    Open({"CrystalFire", "CrystalIce", "CrystalThunder"});
    const Engine::Vector2 onFire = OnScreen(*fire);
    // Goes in through the input provider and not through the desk's own method, so the path from a
    // screen position to the crystal under it is tested as well.
    world.Resolve<Framework::IInputProvider>().OnTap.Raise(onFire);
    ASSERT_EQ(bench->InsertedCrystalsAmount(), 1) << "the tap reached the fire crystal through the desk's camera";
    ASSERT_EQ(taps.size(), 1U);
    EXPECT_NEAR(taps[0].NormalizedPosition.x, onFire.x / 540.0F, 1e-4F) << "fractions of the screen";
    EXPECT_FALSE(desk->IsInteractionLocked()) << "ice could still complete fire";
    EXPECT_FALSE(ice->IsLocked());
    EXPECT_TRUE(fire->IsLocked()) << "fire is no partner of itself";
    EXPECT_TRUE(thunder->IsLocked());

    // Long enough for the crystal's flight to the bench to finish, so that both the sound of
    // leaving and that of landing have been journalled.
    RunSeconds(0.7);
    EXPECT_EQ(world.CountJournalled("Selection"), 2) << "the select sound, with its haptic, as it leaves and lands";
    desk->DeselectionPermitted = false;
    desk->InteractWithCrystal(BenchCopy(0));
    EXPECT_EQ(bench->InsertedCrystalsAmount(), 1) << "taking back is not permitted";
    desk->DeselectionPermitted = true;
    // A plain reference would dangle once the copy is destroyed. The Ref can be tested afterwards
    // and turns false when its object is gone.
    Engine::Ref<CraftingCrystalView> copy(BenchCopy(0));
    desk->InteractWithCrystal(*copy);
    EXPECT_EQ(bench->InsertedCrystalsAmount(), 0);
    RunSeconds(0.7);
    EXPECT_FALSE(copy) << "the copy went back to its crystal and vanished";
    EXPECT_FALSE(fire->IsLocked());
    EXPECT_FALSE(thunder->IsLocked()) << "every receipt's crystal can start a pair again";

    // Thunder and ice form a pair with a receipt, so the second choice fills the bench and locks
    // the desk, although all three crystals are owned.
    desk->InteractWithCrystal(*thunder);
    desk->InteractWithCrystal(*ice);
    EXPECT_TRUE(desk->IsInteractionLocked());
    EXPECT_EQ(journal, (std::vector<std::string>{"selected 1 CrystalFire", "deselected 1 CrystalFire",
                                                 "selected 1 CrystalThunder", "selected 2 CrystalIce"}));
    ASSERT_TRUE(RunUntilCrafted());
    EXPECT_EQ(Stored(), "PW_Thunder");
}

TEST_F(Home, ADragAcrossHomeTurnsTheBenchAPageAndATappedCrystalLiesOnItsTurnedPlace) {
    // The world's own camera would otherwise be there when home opens, and home's camera would not
    // be the main one through which the crystal's screen position is worked out below.
    world.camera->GetObject().SetActive(false);
    Open({"CrystalFire", "CrystalIce"});
    ASSERT_EQ(Engine::Camera::FindMain(), Find<Engine::Camera>("SceneCamera")) << "home alone draws itself";
    Engine::Transform& podium = Find<Engine::Transform>("Podium")->GetTransform();
    auto& input = world.Resolve<Framework::IInputProvider>();
    const Engine::Vector2 from(150, 600);
    const Engine::Vector2 to(390, 600);
    // A whole drag is played: it starts at x 150, moves 240 to the right in one step and ends at x
    // 390 without moving further. The height stays at 600, so the drag is purely sideways.
    input.OnDragStart.Raise(Framework::DragInfo::CreateInitialDrag(from));
    input.OnDrag.Raise(Framework::DragInfo(to, from, from, 0.4F, 240));
    input.OnDragEnd.Raise(Framework::DragInfo(to, to, from, 0.4F, 240));
    RunSeconds(1);
    EXPECT_NEAR(podium.GetEulerAngles().y, 60.0F, 0.05F) << "a drag to the right turns the bench to the page beside";

    input.OnTap.Raise(OnScreen(*fire));
    RunSeconds(0.7);
    ASSERT_EQ(bench->InsertedCrystalsAmount(), 1) << "the desk still hears taps";
    // Read after the turn, so the crystal is compared with where the place is now and not with
    // where it was when home opened.
    const Engine::Vector3 place = bench->crystalsPlaceholders[0].spotPoint->GetPosition();
    EXPECT_NEAR(glm::length(BenchCopy(0).GetTransform().GetPosition() - place), 0.0F, 1e-3F)
        << "on the turned bench's first place";
    desk->InteractWithCrystal(*ice);
    ASSERT_TRUE(RunUntilCrafted());
    EXPECT_EQ(Stored(), "PW_Ice");
}

TEST_F(Home, TakingOneCrystalBackWhileChoosingAnotherKeepsTheLocksOfWhatLiesOnTheBench) {
    Open({"CrystalFire", "CrystalIce", "CrystalThunder"});
    desk->InteractWithCrystal(*ice);
    RunSeconds(0.7);
    // No frame runs between giving the ice back and choosing the fire, so the ice copy is still in
    // flight when the fire goes onto the bench.
    desk->InteractWithCrystal(BenchCopy(0));
    desk->InteractWithCrystal(*fire);
    ASSERT_EQ(bench->FirstCraftComponent(), "CrystalFire") << "chosen while the ice copy flies back";
    // Lets the ice copy finish its return. That arrival must not set the locks as if the bench
    // were empty, for thunder would then be open again although the fire lies there.
    RunSeconds(0.7);
    EXPECT_TRUE(thunder->IsLocked()) << "thunder has no receipt with the fire on the bench";
    EXPECT_FALSE(ice->IsLocked());
    // Thunder is locked at this point, so the choice must leave the bench and the desk as they
    // were.
    desk->InteractWithCrystal(*thunder);
    EXPECT_EQ(bench->InsertedCrystalsAmount(), 1) << "no pair without a receipt fills the bench";
    EXPECT_FALSE(desk->IsInteractionLocked());

    desk->InteractWithCrystal(*ice);
    ASSERT_TRUE(RunUntilCrafted());
    EXPECT_EQ(Stored(), "PW_Ice");
}

TEST_F(Home, AWeaponAlreadyWaitingIsPresentedWithoutAChoice) {
    // Stored before home opens, so that home finds the weapon waiting as it comes up and goes
    // straight to presenting it. No crystal is chosen, and the journal therefore starts with
    // "hands".
    world.Resolve<ICraftedWeaponsStorage>().AddNewWeapon({"PW_Ice"});
    Open({"CrystalFire", "CrystalIce"});
    EXPECT_TRUE(desk->IsInteractionLocked());
    EXPECT_TRUE(fire->IsLocked());
    ASSERT_TRUE(RunUntilCrafted());
    EXPECT_EQ(journal, (std::vector<std::string>{"hands", "ended"}));
    EXPECT_EQ(Stored(), "PW_Ice");
    EXPECT_FALSE(world.Resolve<ICraftedWeaponProvider>().CraftIsRequired()) << "the reward still waits for the level";
}

TEST_F(Home, ACraftPlaysTheBaseLookOrItsReplacementWithTheWeaponsExtraLook) {
    const auto path = [](const Engine::Template<Engine::ParticleSystem>& effect) {
        return effect ? std::string(effect.GetPath()) : std::string("none");
    };
    // Both settings are held here for the whole test, since the rows below keep only raw pointers
    // to them.
    const auto game = Engine::Resources::Load<CraftingViewSettings>("Crafting/CraftingViewSettings");
    const auto own = Engine::Resources::Load<CraftingViewSettings>("Crafting/ThunderOnlyLook");
    struct Row {
        const CraftingViewSettings* settings;
        std::string weapon;
        std::string main;
        std::string extra;
    };
    // The fire weapon keeps the base effect and adds its own burst. PW_Meteor gets the base effect
    // with nothing added. In the test's own settings thunder names an optional effect, which takes
    // the place of the base one and leaves no extra.
    for (const Row& row :
         {Row{game.get(), "PW_Fire", "Crafting/Effects/CraftEffect", "Crafting/Effects/FireCraftBurst"},
          Row{game.get(), "PW_Meteor", "Crafting/Effects/CraftEffect", "none"},
          Row{own.get(), "PW_Thunder", "Crafting/Effects/ThunderCraftBurst", "none"}}) {
        const auto [main, extra] = row.settings->GetCraftEffectsFor(row.weapon);
        EXPECT_EQ(path(main), row.main) << row.weapon;
        EXPECT_EQ(path(extra), row.extra) << row.weapon;
    }
}

TEST_F(Home, TheHostPreloadsOnceActivatesThatLoadAndUnloadsWithoutHoldingItsChain) {
    OpenScene("HostUnderTest");
    Engine::Catalogue& catalogue = world.application->GetCatalogue();
    Engine::World& scenes = world.application->GetWorld();
    Engine::Container& container = world.application->GetContainer();
    EntryScenesParent& host = container.Resolve<EntryScenesParent>();
    // References are counted by path, so the count shows whether one load is shared or a second
    // one was started.
    const std::string path = *catalogue.FindPath("Scenes/HomeUnderTest");

    EXPECT_TRUE(container.Instantiate<PreloadCraftSceneCommand>()->Execute().IsCompleted()) << "it does not wait";
    // A second preload on top of the command's. It must join the load already under way, or the
    // count below would be two.
    host.PreloadCraftScene();
    RunSeconds(0.5);
    EXPECT_EQ(catalogue.CountReferences(path), 1) << "two preloads, one load";
    EXPECT_EQ(scenes.FindScene("HomeUnderTest"), nullptr) << "nothing of it exists before its activation";

    // Activation has to use the load that the preload is holding. Unlike the preload, this command
    // finishes only when the scene is active, so frames must be run for it.
    const Engine::Task<> load = container.Instantiate<LoadCraftingSceneCommand>()->Execute();
    EXPECT_FALSE(load.IsCompleted()) << "it holds its chain until home is active";
    ASSERT_TRUE(world.RunUntil(load));
    EXPECT_EQ(&scenes.GetActiveScene(), scenes.FindScene("HomeUnderTest"));
    EXPECT_NE(host.GetInstantiatedScene(), nullptr);
    EXPECT_EQ(catalogue.CountReferences(path), 1) << "the preloaded load was the one activated";

    // The command is complete at once, but the scene goes away over the next frames, so its
    // absence is checked only after three of them.
    EXPECT_TRUE(container.Instantiate<UnloadCraftingSceneCommand>()->Execute().IsCompleted());
    EXPECT_FALSE(host.IsLoadHeld());
    world.Frames(3);
    EXPECT_EQ(scenes.FindScene("HomeUnderTest"), nullptr);

    // Nothing is held after the unload, so this call has to start a load itself, and the count is
    // one again.
    ASSERT_TRUE(world.RunUntil(host.SpawnCraftingScene())) << "without a preload the spawn loads by itself";
    EXPECT_NE(scenes.FindScene("HomeUnderTest"), nullptr);
    EXPECT_EQ(catalogue.CountReferences(path), 1);
}

TEST_F(Home, PlanetsStartOnTheLastReachableOneAndSwipesMoveWithinTheUnlockedOnes) {
    // Set before the scene opens. The planets unlock at levels 1, 6 and 11, so at level 7 the
    // first two can be reached and the highest index is 1.
    dynamic_cast<TestLevels&>(world.Resolve<ILevelProvider>()).number = 7;
    OpenScene("PlanetsUnderTest");
    auto& planets = *Find<PlanetsIterator>("Planets");
    auto& swipes = *Find<PlanetSwipeController>("Planets");
    Engine::Transform& cameras = Find<Engine::Transform>("Cameras")->GetTransform();
    Engine::Object& labOne = Find<Engine::Transform>("LabOne")->GetObject();
    Engine::Object& labTwo = Find<Engine::Transform>("LabTwo")->GetObject();
    int swiped = 0;
    swipes.OnSwipe.Add(static_cast<void*>(nullptr), [&swiped] { ++swiped; });

    planets.SetOnLastPlanet();
    EXPECT_EQ(planets.GetCurrentIndex(), 1) << "level 7 reaches the planet of level 6, not that of 11";
    // The cameras are put on the planet at once, with no frame run in between; the second planet
    // stands at x 20.
    EXPECT_FLOAT_EQ(cameras.GetPosition().x, 20.0F);
    EXPECT_TRUE(labTwo.IsActiveSelf());
    EXPECT_EQ(labTwo.GetParent(), &cameras.GetObject()) << "its lab stands in front of the cameras";
    EXPECT_FALSE(labOne.IsActiveSelf());

    auto& input = world.Resolve<Framework::IInputProvider>();
    // Only the end of a drag is raised, which is enough for a swipe to be judged. The length
    // handed over is the straight distance between the two points.
    const auto drag = [&input](Engine::Vector2 from, Engine::Vector2 to) {
        input.OnDragEnd.Raise(Framework::DragInfo(to, to, from, 0.3F, glm::length(to - from)));
    };
    // Long and level, so it counts as a swipe and is announced, although the locked third planet
    // keeps the index where it is.
    drag({400, 500}, {200, 500});
    EXPECT_EQ(planets.GetCurrentIndex(), 1) << "a swipe to the left asks for the locked planet";
    EXPECT_EQ(swiped, 1);
    // Each of these breaks one limit. The first is about 224 long but rises at some 63 degrees,
    // where 30 are allowed; the second is level but only 60 long, where 100 are needed.
    drag({200, 500}, {300, 700});
    drag({200, 500}, {260, 500});
    EXPECT_EQ(swiped, 1) << "too steep, too short";

    // Taken before the swipe, because this lab returns to its own planet once the cameras have
    // moved on.
    const Engine::Vector3 labPlace = labTwo.GetTransform().GetPosition();
    // Also about 224 long, but rising only some 10 degrees, so both limits are met. It goes to the
    // right and asks for the planet before.
    drag({200, 500}, {420, 540});
    EXPECT_EQ(planets.GetCurrentIndex(), 0) << "the index changes before the cameras move";
    EXPECT_EQ(swiped, 2);
    // The transition takes 0.5 seconds. After 0.3 the cameras are still on their way, and after
    // 0.6 they have arrived.
    RunSeconds(0.3);
    EXPECT_FALSE(labOne.IsActiveSelf()) << "its lab shows only once the cameras are there";
    RunSeconds(0.3);
    EXPECT_NEAR(cameras.GetPosition().x, 0.0F, 1e-3F);
    EXPECT_TRUE(labOne.IsActiveSelf());
    // The cameras moved along x alone, from 20 to 0, so the new lab is expected at x 0 with the
    // height and depth of the one before it.
    EXPECT_NEAR(glm::length(labOne.GetTransform().GetPosition() - Engine::Vector3(0, labPlace.y, labPlace.z)), 0.0F,
                1e-3F)
        << "where the lab before it stood in front of the cameras";
    EXPECT_FALSE(labTwo.IsActiveSelf()) << "the planet left took its lab back";
    EXPECT_EQ(labTwo.GetParent(), &Find<CraftingPlanet>("Two")->GetObject());
}

TEST_F(Home, TheDoorsCountAsOpenBeforeTheyStopSwinging) {
    OpenScene("PlanetsUnderTest");
    Engine::Transform& left = Find<Engine::Transform>("Left")->GetTransform();
    const Engine::Task<> opening = Find<CraftingPlanet>("One")->OpenDoor();
    // These are 51 frames, just short of the 0.9 seconds at which the task completes. Six more
    // bring the time to 0.95, past that point but before the swing ends.
    RunSeconds(0.85);
    EXPECT_FALSE(opening.IsCompleted());
    RunSeconds(0.1);
    EXPECT_TRUE(opening.IsCompleted()) << "after 0.9 of the second";
    // An angle of -30 degrees reads as 330 here, so a value above 330.5 means that the door has
    // more than half a degree left to turn.
    EXPECT_GT(left.GetEulerAngles().y, 330.5F) << "still swinging towards -30 degrees";
    // Brings the time to 1.15 seconds, by which the swing is over and the door rests at its final
    // angle.
    RunSeconds(0.2);
    EXPECT_NEAR(left.GetEulerAngles().y, 330.0F, 0.01F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
