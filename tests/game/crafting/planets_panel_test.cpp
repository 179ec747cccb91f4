/*
 * Writes JSON scenes into a content copy, opens them in a player world and checks the planet panel
 * and the star spawner by running frames. The content is written once for the suite, while each
 * test gets its own world on top of it, with a level provider whose number decides which planets
 * are unlocked. The panel tests start from OpenPanel, which loads the planets, chooses one and
 * then adds the panel scene. Components are looked up by object name, so the names in the JSON and
 * in the tests must agree.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/inject/container.h"
#include "engine/render/render_assets.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/common/level.h"
#include "game/common/level_configs.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/planet_selection_panel.h"
#include "game/crafting/test_levels.h"
#include "game/player/player_world.h"
#include "game/ui/stars.h"

namespace Kestrova::Vortane::Game {
namespace {

using Testing::TestLevels;

// Each planet's arrows take their own colour; a disabled arrow is black.
constexpr const char* uiSettings = R"({"type": "CraftingPlanetsUiSettings", "planetsViews": [
  {"planetId": 1, "icon": "images/icons/Fire.png", "fogSetup": {"color": "#FF0000"},
   "switchSetup": {"enabledColor": "#FF0000", "disabledColor": "#000000"}},
  {"planetId": 2, "icon": "images/icons/Ice.png", "fogSetup": {"color": "#00FF00"},
   "switchSetup": {"enabledColor": "#00FF00", "disabledColor": "#000000"}},
  {"planetId": 3, "icon": "images/icons/Thunder.png", "fogSetup": {"color": "#0000FF"},
   "switchSetup": {"enabledColor": "#0000FF", "disabledColor": "#000000"}}]})";

// Three planets at x 0, 20 and 40, unlocked at levels 1, 6 and 11; then, in a scene of its own opened once the
// planet is chosen, a panel whose row has points for the first two planets only.
constexpr const char* planetsScene = R"({"roots": [
  {"name": "Planets", "id": "planets",
   "components": [{"type": "PlanetsIterator", "craftingCamerasParent": "#cameras", "Planets": ["#one", "#two", "#three"],
                   "transitionDuration": 0.5},
                  {"type": "PlanetSwipeController", "planetsIterator": "#planets"}],
   "children": [
     {"name": "Cameras", "id": "cameras"},
     {"name": "One", "id": "one", "components": [{"type": "CraftingPlanet", "Id": 1, "UnlockLevel": 1, "Lab": "#labOne"}],
      "children": [{"name": "LabOne", "id": "labOne", "position": [0, 0, 1]}]},
     {"name": "Two", "id": "two", "position": [20, 0, 0],
      "components": [{"type": "CraftingPlanet", "Id": 2, "UnlockLevel": 6, "Lab": "#labTwo"}],
      "children": [{"name": "LabTwo", "id": "labTwo", "position": [0, 0, 1]}]},
     {"name": "Three", "id": "three", "position": [40, 0, 0],
      "components": [{"type": "CraftingPlanet", "Id": 3, "UnlockLevel": 11, "Lab": "#labThree"}],
      "children": [{"name": "LabThree", "id": "labThree", "position": [0, 0, 1]}]}]}]})";
// Components refer to one another by id with a leading #, while the tests look objects up by name:
// IconOne is the object to find, iconOne the image that the point is given. Renaming one does not
// rename the other.
constexpr const char* panelScene = R"({"roots": [
  {"name": "Panel", "id": "panel",
   "components": [{"type": "RectTransform"},
                  {"type": "PlanetSelectionPanel", "planetProgressBar": "#row", "nextButton": "#next",
                   "previousButton": "#previous", "fogs": ["#fog"], "currentPlanetView": "#picture"}],
   "children": [
     {"name": "Next", "id": "next", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "nextImage"},
        {"type": "Button", "id": "nextButton"},
        {"type": "PlanetsCarouselButton", "viewImage": "#nextImage", "ButtonComponent": "#nextButton"}]},
     {"name": "Previous", "id": "previous", "components": [{"type": "RectTransform"},
        {"type": "Image", "id": "previousImage"}, {"type": "Button", "id": "previousButton"},
        {"type": "PlanetsCarouselButton", "viewImage": "#previousImage", "ButtonComponent": "#previousButton"}]},
     {"name": "Fog", "id": "fog", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "fogImage"},
        {"type": "PlanetsFogCarousel", "image": "#fogImage"}]},
     {"name": "Picture", "id": "picture",
      "components": [{"type": "RectTransform"},
                     {"type": "CurrentPlanetView", "animationRoot": "#root", "backgroundIconPlaceholder": "#back",
                      "foregroundIconPlaceholder": "#front"}],
      "children": [{"name": "Root", "id": "root", "components": [{"type": "RectTransform"}],
                    "children": [{"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "back"}]},
                                 {"name": "Front", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "front"}]}]}]},
     {"name": "Row", "id": "row", "components": [{"type": "RectTransform"},
        {"type": "PlanetProgressBar", "points": ["#pointOne", "#pointTwo"]}],
      "children": [
        {"name": "PointOne", "id": "pointOne", "components": [{"type": "RectTransform"},
           {"type": "PlanetProgressBarPoint", "iconPlaceholder": "#iconOne", "lockIcon": "#lockOne"}],
         "children": [{"name": "IconOne", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "iconOne"}]},
                      {"name": "LockOne", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "lockOne"}]}]},
        {"name": "PointTwo", "id": "pointTwo", "components": [{"type": "RectTransform"},
           {"type": "PlanetProgressBarPoint", "iconPlaceholder": "#iconTwo", "lockIcon": "#lockTwo"}],
         "children": [{"name": "IconTwo", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "iconTwo"}]},
                      {"name": "LockTwo", "components": [{"type": "RectTransform"},
                                                          {"type": "Image", "id": "lockTwo"}]}]}]}]}]})";

// Three points in a row along x; each batch is one star that drifts 5 down within a second and fades in 0.2 s.
constexpr const char* starsScene = R"({"roots": [
  {"name": "Sky", "id": "sky",
   "components": [{"type": "StarsSpawner", "starViewPrefab": "StarUnderTest", "spawnPoints": ["#a", "#b", "#c"],
                   "spawnRoot": "#sky", "movementDistanceRange": [5, 5], "spawnFrequencyRange": [1, 2],
                   "spawningDelay": 0.25}],
   "children": [{"name": "A", "id": "a", "position": [-10, 0, 0]}, {"name": "B", "id": "b", "position": [0, 0, 0]},
                {"name": "C", "id": "c", "position": [10, 0, 0]}]},
  {"name": "Lonely", "id": "lonely",
   "components": [{"type": "StarsSpawner", "starViewPrefab": "StarUnderTest", "spawnPoints": ["#only"]}],
   "children": [{"name": "Only", "id": "only"}]}]})";
// Ranges with equal ends leave nothing to chance: scale 2, a move of 1 s, a turn of 0.3 s. Even
// with the fade after the whole move a star is done in 1.2 s, which the waits in the star test
// depend on.
constexpr const char* starTemplate = R"({"name": "Star", "id": "star",
  "components": [{"type": "CanvasGroup", "id": "group"},
                 {"type": "StarView", "canvasGroup": "#group", "scaleRange": [2, 2],
                  "moveDurationRange": [1, 1], "rotationDurationRange": [0.3, 0.3], "fadingDuration": 0.2}]})";

// An object or level number changed by one test does not reach the next, because the world is a
// plain member; a file written through content would.
class Planets : public ::testing::Test {
protected:
    // Has to run before a fixture is constructed, because the world member dereferences content.
    // gtest calls it once, ahead of the suite's first test.
    static void SetUpTestSuite() {
        content = std::make_unique<Testing::ContentCopy>();
        content->Write("Settings/Crafting/CraftingPlanetsUiSettings.json", uiSettings);
        content->Write("Scenes/PlanetsUnderTest.json", planetsScene);
        content->Write("Scenes/PanelUnderTest.json", panelScene);
        content->Write("Scenes/StarsUnderTest.json", starsScene);
        content->Write("StarUnderTest.json", starTemplate);
    }
    static void TearDownTestSuite() { content.reset(); }

    // The provider is bound under its interface, which is why OpenPanel has to cast it back to set
    // the number.
    static void Bind(Engine::Container& container) {
        container.Bind<ILevelProvider>().FromInstance(std::make_unique<TestLevels>());
        container.Bind<LevelBasedConfigs>().FromInstance(std::make_unique<LevelBasedConfigs>());
    }

    // An additive load keeps the scenes already open, which the panel needs because it shows the
    // planets of the first one. The two extra frames let loaded components get through their first
    // updates.
    void Open(const std::string& name, bool additive = false) {
        const Engine::SceneLoading loading =
            world.application->GetSceneLoader().LoadScene(name, {.additive = additive});
        while (!loading.IsDone()) {
            world.Frames();
        }
        world.Frames(2);
    }
    template <class T>
    T& Find(const std::string& name) {
        // The argument true takes in inactive objects, without which LabOne could not be found
        // once it is switched off. The first T on an object of that name wins, so the pair should
        // be unique among the open scenes.
        for (T* found : world.application->GetWorld().FindComponents<T>(true)) {
            if (found->GetObject().GetName() == name) {
                return *found;
            }
        }
        throw Engine::Error("no " + name);
    }
    // Counts 60 frames to a second and cuts off any fraction: 0.25 s gives 15 frames, 0.05 s gives
    // 3.
    void RunSeconds(double seconds) { world.Frames(static_cast<int>(seconds * 60.0)); }

    /// Level 7: the panel opens on the second planet, the third is locked.
    PlanetSelectionPanel& OpenPanel() {
        // Must come before SetOnLastPlanet, which picks by the level. The cast throws if another
        // kind of provider is bound.
        dynamic_cast<TestLevels&>(world.Resolve<ILevelProvider>()).number = 7;
        Open("PlanetsUnderTest");
        // Last means last unlocked: level 7 passes the unlock levels 1 and 6 but not 11, so planet
        // 2 is chosen. The panel scene then opens with a planet already current.
        Find<PlanetsIterator>("Planets").SetOnLastPlanet();
        Open("PanelUnderTest", true);
        for (const std::string& text : world.log.GetTexts(Engine::Log::Level::Error)) {
            ADD_FAILURE() << text;
        }
        return Find<PlanetSelectionPanel>("Panel");
    }
    // Planet 1 is pure red and planet 2 pure green in the settings, so one channel tells an
    // arrow's state: 1 for the planet's own colour, 0 for the black of a disabled arrow.
    static float Red(const Engine::Image& image) { return image.GetColor().r; }
    static float Green(const Engine::Image& image) { return image.GetColor().g; }
    float Scale(const std::string& name) { return Find<Engine::Transform>(name).GetLocalScale().x; }
    // Returns the settings' own texture pointer, so comparing it with a sprite asks for the same
    // texture, not one that looks alike.
    std::shared_ptr<const Engine::Texture> Icon(int planetId) {
        return world.Resolve<const CraftingPlanetsUiSettings>().GetView(planetId).icon;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content, {}, false, &Planets::Bind};
};

std::unique_ptr<Testing::ContentCopy> Planets::content;

// Checks the panel twice, as opened on planet 2 and after one press towards planet 1. Buttons,
// colours and the current id are read at once because they switch without delay; scales are
// animated and read after 0.4 s.
TEST_F(Planets, ThePanelShowsTheCurrentPlanetAndItsArrowsReachOnlyTheUnlockedOnes) {
    PlanetSelectionPanel& panel = OpenPanel();
    auto& next = Find<PlanetsCarouselButton>("Next");
    auto& previous = Find<PlanetsCarouselButton>("Previous");
    EXPECT_EQ(panel.CurrentPlanetId(), 2);
    EXPECT_FALSE(next.ButtonComponent->IsInteractable()) << "the third planet waits for level 11";
    EXPECT_EQ(Green(*next.viewImage), 0.0F) << "in the disabled colour";
    EXPECT_TRUE(previous.ButtonComponent->IsInteractable());
    EXPECT_EQ(Green(*previous.viewImage), 1.0F) << "in the second planet's colour";
    EXPECT_EQ(Green(Find<Engine::Image>("Fog")), 1.0F);
    EXPECT_EQ(Find<Engine::Image>("Front").GetSprite(), Icon(2));
    EXPECT_EQ(Find<Engine::Image>("IconOne").GetSprite(), Icon(1)) << "two points stand for the first two planets";
    EXPECT_EQ(Find<Engine::Image>("IconTwo").GetSprite(), Icon(2));
    EXPECT_FALSE(Find<Engine::Image>("LockTwo").IsEnabled()) << "the locked third planet has no point to lock";
    RunSeconds(0.4);
    EXPECT_NEAR(Scale("PointTwo"), 1.5F, 1e-3F);
    EXPECT_NEAR(Scale("PointOne"), 1.0F, 1e-3F);

    // Presses the arrow from code. No frame runs before the next checks, so they see the panel at
    // the very start of the 0.5 s camera transition.
    previous.Invoke();
    EXPECT_EQ(panel.CurrentPlanetId(), 1) << "the panel shows the planet approached while the cameras still move";
    EXPECT_FALSE(previous.ButtonComponent->IsInteractable()) << "on the first planet";
    EXPECT_EQ(Red(*previous.viewImage), 0.0F);
    EXPECT_TRUE(next.ButtonComponent->IsInteractable());
    EXPECT_EQ(Red(*next.viewImage), 1.0F) << "in the first planet's colour";
    EXPECT_EQ(Red(Find<Engine::Image>("Fog")), 1.0F);
    RunSeconds(0.4);
    EXPECT_EQ(Find<Engine::Image>("Front").GetSprite(), Icon(1));
    EXPECT_EQ(Find<Engine::Image>("Back").GetSprite(), Icon(2));
    EXPECT_NEAR(Find<Engine::Image>("Front").GetColor().a, 1.0F, 1e-3F);
    EXPECT_NEAR(Scale("Root"), 1.0F, 1e-3F);
    EXPECT_NEAR(Scale("PointOne"), 1.5F, 1e-3F);
    EXPECT_NEAR(Scale("PointTwo"), 1.0F, 1e-3F) << "the point left scales back";
}

// Presses back and forth faster than the picture can change, so that leftovers of the first change
// would disturb the picture, points or labs of the second.
TEST_F(Planets, AQuickSecondPressCutsThePictureChangeShortAndLeavesOnlyTheCurrentLabShown) {
    PlanetSelectionPanel& panel = OpenPanel();
    Find<PlanetsCarouselButton>("Previous").Invoke();
    // Three frames in, the shrinking is under way but not over; the two bounds confirm that before
    // the value is relied on.
    RunSeconds(0.05);
    const float dipped = Scale("Root");
    EXPECT_LT(dipped, 1.0F);
    EXPECT_GT(dipped, 0.85F);
    Find<PlanetsCarouselButton>("Next").Invoke();
    EXPECT_EQ(panel.CurrentPlanetId(), 2);
    // No frame has run since dipped was read, so a jump could come only from the press itself, for
    // instance by sending the old tween to its end.
    EXPECT_NEAR(Scale("Root"), dipped, 1e-3F) << "cut short where it stands, not finished";
    RunSeconds(0.6);
    EXPECT_EQ(Find<Engine::Image>("Front").GetSprite(), Icon(2));
    EXPECT_NEAR(Scale("Root"), 1.0F, 1e-3F);
    EXPECT_NEAR(Scale("PointOne"), 1.0F, 1e-3F) << "the point of the first press scales back";
    EXPECT_NEAR(Scale("PointTwo"), 1.5F, 1e-3F);
    // Planet 2 is left by the first press and returned to by the second, so a late hiding step of
    // the first move would show here.
    EXPECT_TRUE(Find<Engine::Transform>("LabTwo").GetObject().IsActiveSelf()) << "the lab being shown stays";
    EXPECT_FALSE(Find<Engine::Transform>("LabOne").GetObject().IsActiveSelf());
}

TEST_F(Planets, StarsStartApartDriftDownFadeAndGo) {
    Open("StarsUnderTest");
    auto& sky = Find<StarsSpawner>("Sky");
    Engine::Object& root = sky.GetObject();
    // The sky is both the parent of the three spawn points and the spawnRoot, so the count starts
    // at 3 and the first star takes index 3.
    const std::size_t points = root.GetChildCount();
    sky.StartSpawning();
    // One star from a spawnFrequencyRange of [1, 2] means that the upper end is not drawn. A
    // failure has to stop the test, since the next line indexes the new child.
    ASSERT_EQ(root.GetChildCount(), points + 1) << "the first batch comes at once, of exactly one star";
    std::vector<float> starts{root.GetChild(points).GetTransform().GetPosition().x};
    Engine::Object* first = &root.GetChild(points);
    EXPECT_NEAR(first->GetTransform().GetPosition().y, 0.0F, 1e-3F);
    // Each round lasts one spawningDelay. After three rounds the oldest star is 0.75 s old and
    // still on its 1 s move, so none has left yet and the count grows by exactly one a round.
    for (int batch = 0; batch < 3; ++batch) {
        const std::size_t before = root.GetChildCount();
        RunSeconds(0.25);
        ASSERT_EQ(root.GetChildCount(), before + 1);
        starts.push_back(root.GetChild(before).GetTransform().GetPosition().x);
        // Only neighbours are compared: with three points, four stars must use one of them twice.
        EXPECT_NE(starts[starts.size() - 1], starts[starts.size() - 2]) << "two stars in a row start apart";
    }
    EXPECT_LT(first->GetTransform().GetPosition().y, 0.0F) << "drifting down";
    EXPECT_TRUE(Engine::Tween::IsTweening(*first));

    sky.StopSpawning();
    const std::size_t out = root.GetChildCount();
    // Half a second covers two spawning delays, so a spawner still at work would add stars. Older
    // ones may leave meanwhile, the first being past its 1.2 s, hence less or equal.
    RunSeconds(0.5);
    EXPECT_LE(root.GetChildCount(), out) << "no new star once stopped";
    RunSeconds(1.5);
    EXPECT_EQ(root.GetChildCount(), points) << "each star goes once it has faded";
}

TEST_F(Planets, DestroyingTheSpawnerStopsEveryStarAndOnePointIsRefused) {
    Open("StarsUnderTest");
    auto& sky = Find<StarsSpawner>("Sky");
    sky.StartSpawning();
    Engine::Object& star = sky.GetObject().GetChild(sky.GetObject().GetChildCount() - 1);
    // The star outlives the spawner once it belongs elsewhere.
    star.SetParent(nullptr, true);
    // A frame follows before the checks, so that destruction put off to the end of a frame has
    // taken place.
    Engine::Destroy(sky.GetObject());
    world.Frames();
    EXPECT_FALSE(Engine::Tween::IsTweening(star)) << "stopped at once";
    const Engine::Vector3 stopped = star.GetTransform().GetPosition();
    RunSeconds(0.5);
    EXPECT_EQ(star.GetTransform().GetPosition(), stopped);

    try {
        // Lonely is a root of its own, so it outlives the sky. With a single point the next star
        // has nowhere else to start, and the error must name the field at fault.
        Find<StarsSpawner>("Lonely").StartSpawning();
        ADD_FAILURE() << "one point cannot keep two stars in a row apart";
    } catch (const Engine::Error& error) {
        EXPECT_NE(std::string(error.what()).find("spawnPoints"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
