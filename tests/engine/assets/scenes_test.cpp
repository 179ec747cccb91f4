/*
 * Tests how a SceneLoader brings scenes from files into the world and takes them out again. A
 * request returns at once, the work is done in later frames, and its task reports success or
 * failure. With deferred activation a load stops when it is ready and creates no objects until it
 * is allowed to go on. The fixture records loads and unloads in one list, so their order can be
 * checked.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/assets/scene_loader.h"
#include "support/log_capture.h"

namespace Engine::Testing {
namespace {

class Scenes : public ContentTest {
protected:
    Scenes() {
        Write("Props/Barrel.json", R"({"name": "Barrel", "children": [{"name": "Lid", "id": "lid"}]})");
        Write("Scenes/Menu.json", R"({"roots": [{"name": "Title"}]})");
        // The references reach forward. The chest names an object that a later root contains, and
        // "#barrel/lid" goes through the id given here to an id inside the extended template, so
        // they can be resolved only once all roots are known.
        Write("Scenes/Arena.json", R"({"roots": [
            {"name": "Chest", "components": [{"type": "Coffer", "spawner": "#drop", "lid": "#barrel/lid"}]},
            {"name": "Dropper", "children": [{"name": "Drop", "id": "drop", "components": [{"type": "CoinSpawner"}]}]},
            {"extends": "Props/Barrel", "id": "barrel"}]})");
        app.world.SceneLoaded.Add(static_cast<void*>(nullptr),
                                  [this](Scene& scene) { events.push_back("+" + scene.GetName()); });
        app.world.SceneUnloaded.Add(static_cast<void*>(nullptr),
                                    [this](Scene& scene) { events.push_back("-" + scene.GetName()); });
    }

    SceneLoader loader{content, app.world};
    std::vector<std::string> events;
};

TEST_F(Scenes, LoadsCompleteInALaterFrameAndDeferredActivationMakesNothingBeforeItIsAllowed) {
    const SceneLoading menuLoad = loader.LoadScene("Menu");
    EXPECT_FALSE(menuLoad.IsDone());
    EXPECT_EQ(app.world.FindScene("Menu"), nullptr);
    app.Frames();
    ASSERT_TRUE(menuLoad.GetTask().IsSucceeded());
    Scene& menu = *menuLoad.GetTask().GetResult();
    EXPECT_TRUE(menu.IsLoaded());
    EXPECT_EQ(menu.GetRoot(0).GetName(), "Title");
    const Ref<Object> keeper(CreateObject("Keeper"));
    // The next load replaces the open scenes, and without this the object would go with them.
    app.world.KeepAcrossLoads(*keeper);

    SceneLoading arenaLoad = loader.LoadScene("Arena", {.additive = false, .activate = false});
    // Counted after the request, so any object made while the load waits would show up as a
    // difference.
    const std::int64_t objects = Object::CountLive();
    app.Frames(3);
    EXPECT_TRUE(arenaLoad.IsReadyToActivate());
    EXPECT_FALSE(arenaLoad.IsDone());
    EXPECT_EQ(Object::CountLive(), objects);
    EXPECT_EQ(app.world.GetScenes(), std::vector<Scene*>{&menu});

    arenaLoad.AllowActivation();
    // Permission alone does nothing yet. The scene is made in the next frame.
    EXPECT_FALSE(arenaLoad.IsDone());
    app.Frames();
    ASSERT_TRUE(arenaLoad.GetTask().IsSucceeded());
    Scene& arena = *arenaLoad.GetTask().GetResult();
    EXPECT_EQ(app.world.GetScenes(), std::vector<Scene*>{&arena});
    EXPECT_TRUE(keeper);
    ASSERT_EQ(arena.GetRootCount(), 3U);
    const Coffer& coffer = *arena.GetRoot(0).GetComponent<Coffer>();
    // The id names an object, but the field holds the CoinSpawner found on it.
    EXPECT_EQ(coffer.spawner.Get(), arena.GetRoot(1).FindChild("Drop")->GetComponent<CoinSpawner>());
    EXPECT_EQ(coffer.lid.Get(), arena.GetRoot(2).FindChild("Lid"));
    EXPECT_TRUE(arena.GetRoot(2).IsActive());

    const Task<> unload = loader.UnloadScene(arena);
    EXPECT_FALSE(unload.IsCompleted());
    // The scene stays loaded until a frame has run, so code in the same frame can still use it.
    EXPECT_TRUE(arena.IsLoaded());
    app.Frames();
    EXPECT_TRUE(unload.IsSucceeded());
    EXPECT_TRUE(app.world.GetScenes().empty());
    // Menu is unloaded before Arena is announced, so listeners do not hear of the new scene while
    // the old one is still counted as loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"+Menu", "-Menu", "+Arena", "-Arena"}));
}

TEST_F(Scenes, ABadOrMissingSceneFailsItsLoadAndSaysWhy) {
    Write("Scenes/Broken.json", R"({"roots": [{"components": [{"type": "Coffer", "spawner": "#gone"}]}]})");
    const LogCapture log;
    const SceneLoading missing = loader.LoadScene("Nowhere");
    const SceneLoading broken = loader.LoadScene("Broken");
    // Both loads fail in the same frame, and the first failure does not keep the second from being
    // reported.
    app.Frames();
    EXPECT_TRUE(missing.GetTask().IsFaulted());
    EXPECT_TRUE(broken.GetTask().IsFaulted());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "There is no scene \"Nowhere\""));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Broken.json: roots[0].components[0].spawner:"));
    // The broken scene leaves nothing half made in the world.
    EXPECT_TRUE(app.world.GetScenes().empty());
}

}  // namespace
}  // namespace Engine::Testing
