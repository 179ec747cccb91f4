/*
 * Checks the containers that SceneContainers gives to the scenes of a test world. The fixture
 * binds and starts an application container, then adds an installer that fills the container of a
 * scene named Level. A test begins a scene with one component in it, activates it, and reads the
 * order of events from the shared journal or the injected references from the component. Unloading
 * the scene then shows what ends with it and what the application container still holds.
 */
#include "engine/inject/scene_containers.h"

#include <gtest/gtest.h>

#include "engine/inject/container.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/world.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// Global because components and services have no reference to the fixture; SetUp clears it so that
// one test's lines do not leak into the next.
std::vector<std::string> journal;

struct Sounds {};
struct Score {};

class LevelService final : public IInitializable, public IDisposable {
public:
    void Initialize() override { journal.emplace_back("initialise service"); }
    void Dispose() override { journal.emplace_back("dispose service"); }
};

class Player final : public Component {
public:
    static void Describe(TypeBuilder<Player>& type) {
        type.Inject(&Player::sounds).Inject(&Player::score).Inject(&Player::container);
    }
    Injected<Sounds> sounds;
    Injected<Score> score;
    Injected<Container> container;

protected:
    // The text tells whether injection came before Created: a score that is not set yet gives
    // "created empty".
    void Created() override { journal.emplace_back(score ? "created injected" : "created empty"); }
    void Start() override { journal.emplace_back("start"); }
};

/// Publishes itself into the container above its scene when it is created, as views do.
class View final : public Component {
public:
    static void Describe(TypeBuilder<View>& type) { type.Inject(&View::container); }
    Injected<Container> container;

protected:
    // Relies on the container being injected before Created runs. The binding goes into the
    // parent, so it outlives the scene, and Replace lets a later view take an earlier one's place.
    void Created() override { container->GetParent()->Replace<View>(*this); }
};

class Probe final : public Component {
public:
    static void Describe(TypeBuilder<Probe>& type) { type.Inject(&Probe::container); }
    Injected<Container> container;
};

class SceneContainersTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        application.Bind<Sounds>();
        application.Start();
        scenes.Installing.Add(this, [](Scene& scene, Container& container) {
            if (scene.GetName() == "Level") {
                container.Bind<Score>();
                container.Bind<LevelService>();
                journal.emplace_back("installed");
            }
        });
    }

    /// A scene that is not open yet, with one root that holds a T.
    template <class T>
    std::pair<Scene*, T*> BeginScene(std::string name) {
        // The scene is only begun here, so Created of T waits for ActivateScene; by then the
        // scene's container is installed and its services are initialised.
        Scene& scene = app.world.BeginScene(std::move(name));
        Object& root = app.world.Adopt(app.world.CreateTemplateObject("Root"), scene, nullptr);
        return {&scene, &root.AddComponent<T>()};
    }

    // The order matters: scenes refers to the two members above it, so it is built last and
    // destroyed first.
    Testing::TestWorld app;
    Container application;
    SceneContainers scenes{app.world, application};
};

TEST_F(SceneContainersTest, ASceneContainerInjectsItsSceneFromItsOwnBindingsAndTheApplicationsAndGoesWithIt) {
    auto [level, player] = BeginScene<Player>("Level");
    app.world.ActivateScene(*level);
    app.Frames();
    EXPECT_EQ(journal, (std::vector<std::string>{"installed", "initialise service", "created injected", "start"}));

    Container* container = scenes.Find(*level);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(player->container.Get(), container);
    EXPECT_EQ(container->GetParent(), &application);
    EXPECT_EQ(player->sounds.Get(), &application.Resolve<Sounds>());
    EXPECT_EQ(player->score.Get(), &container->Resolve<Score>());
    // Lookup climbs from the scene to the application and not down again: the player gets the
    // application's Sounds, but the application cannot see the scene's Score.
    EXPECT_EQ(application.TryResolve<Score>(), nullptr);

    Object& kept = CreateObject("Kept");
    app.world.KeepAcrossLoads(kept);
    const std::unique_ptr<Object> original = app.world.CreateTemplateObject("Template");
    original->AddComponent<Probe>();
    // The parent decides the container: below an object kept across loads it is the application's,
    // even while Level is open.
    const Object& instance = Instantiate(*original, {.parent = &kept});
    EXPECT_EQ(instance.GetComponent<Probe>()->container.Get(), &application) << "what is kept across loads";

    journal.clear();
    app.world.UnloadScene(*level);
    EXPECT_EQ(journal, std::vector<std::string>{"dispose service"});
    EXPECT_EQ(scenes.Find(*level), nullptr);
}

TEST_F(SceneContainersTest, AViewPublishedAboveItsSceneIsTheLatestOneAndGoesStaleWithIt) {
    auto [first, firstView] = BeginScene<View>("First");
    auto [second, secondView] = BeginScene<View>("Second");
    app.world.ActivateScene(*first);
    app.world.ActivateScene(*second);
    EXPECT_EQ(&application.Resolve<View>(), secondView);

    app.world.UnloadScene(*second);
    // The first view is still alive, but the second one replaced its binding, so the lookup throws
    // and does not fall back.
    EXPECT_THROW(application.Resolve<View>(), StaleReferenceError);
    EXPECT_NE(scenes.Find(*first), nullptr);
}

}  // namespace
}  // namespace Engine
