/*
 * Drives a Catalogue over a small content folder that is written anew for each test. A test calls
 * Start to have the index read, asks for loads by path, bare name, reference or label, and lets
 * Settle run frames until a handle is done. It then checks status, result, reference counts and
 * the number of files parsed, and gives handles back to see when assets unload. Files that a test
 * adds are written before Start, because the index is read there.
 */
#include "engine/assets/catalogue.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "support/log_capture.h"

namespace Engine::Testing {
namespace {

// Wraps a handle in a coroutine, so that a test can see what awaiting it gives. The handle is
// taken by value, so the coroutine frame keeps its own copy while it is suspended.
template <class T>
Task<T> Await(LoadHandle<T> handle) {
    co_return co_await handle;
}

class Catalogues : public ContentTest {
protected:
    // The files depend on each other's details. PW_Meteor takes its Coffer, with sinkDelay 3, from
    // Weapons/Base, so loading it parses two files. Three templates carry EnemyCommon but only
    // Ogre carries LevelCommon, and only PW_Meteor of the three has a Coffer. Changing labels or
    // components here changes the counts that the tests expect.
    Catalogues() {
        Write("Weapons/Base.json", R"({"components": [{"type": "Coffer", "sinkDelay": 3}]})");
        Write("Weapons/PW_Meteor.json", R"({"extends": "Weapons/Base", "labels": ["EnemyCommon"]})");
        Write("Enemies/Imp.json", R"({"labels": ["EnemyCommon", "Small"], "components": [{"type": "CoinSpawner"}]})");
        Write("Enemies/Boss/Ogre.json", R"({"labels": ["LevelCommon", "EnemyCommon"]})");
        Write("Settings/Cache.json", R"({"type": "CacheSettings", "size": 4})");
        Write("Texts/Credits.txt", "Made by hand.");
        Write("Scenes/Arena.json", R"({"roots": [{"name": "Floor"}]})");
        Write("Scenes/Menu.json", R"({"roots": [{"name": "Title"}]})");
    }

    /// Reads the index, which a pool thread does in its own time.
    void Start() {
        // The loop sleeps as well as running frames, because the index is read on another thread
        // in real time and frames alone could run out first. It gives up after 2000 turns, which
        // is at least two seconds.
        const Task<> ready = catalogue.Initialize();
        for (int i = 0; i < 2000 && !ready.IsCompleted(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.Frames();
        }
        // A failed assertion returns from this function only, so the calling test still goes on to
        // its next line.
        ASSERT_TRUE(ready.IsSucceeded());
    }

    // Runs frames for at most ten rounds and returns without complaint if the handle is still not
    // done, so callers check the status themselves. Tests usually settle the handle they asked for
    // last and expect the earlier ones to be done by then. Scene handles are passed here too, so
    // their type has to deduce to a LoadHandle.
    template <class T>
    void Settle(const LoadHandle<T>& handle) {
        for (int i = 0; i < 10 && !handle.IsDone(); ++i) {
            app.Frames();
        }
    }

    // The loader stands before the catalogue, which is constructed with it. Members are destroyed
    // in reverse order, so the catalogue goes first.
    SceneLoader loader{content, app.world};
    Catalogue catalogue{content, loader};
};

TEST_F(Catalogues, EveryHandleCountsAReferenceAndTheLastReleaseUnloadsInEitherOrder) {
    Start();
    // Each pass ends with nothing held, so the second starts from an unloaded template as the
    // first did. The parse count only grows, which is why each pass takes its own starting value.
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "released in load order" : "released in reverse order");
        const std::int64_t parsedBefore = content.CountFilesParsed();
        const LoadHandle<Template<Coffer>> first = catalogue.LoadTemplate<Coffer>("Weapons/PW_Meteor");
        // The bare file name and the full path lead to the same asset, so both loads count on one
        // entry.
        const LoadHandle<Template<Coffer>> second = catalogue.LoadTemplate<Coffer>("PW_Meteor");
        Settle(second);
        ASSERT_EQ(first.GetStatus(), LoadStatus::Succeeded);
        ASSERT_EQ(second.GetStatus(), LoadStatus::Succeeded);
        EXPECT_EQ(first.GetResult(), second.GetResult());
        EXPECT_EQ(first.GetResult()->sinkDelay, 3.0F);
        EXPECT_EQ(content.CountFilesParsed(), parsedBefore + 2) << "the template and its base, once";
        EXPECT_EQ(catalogue.CountReferences("Weapons/PW_Meteor"), 2);
        // This copy is no handle and adds nothing to the count. It keeps the old template at hand
        // for comparison after the catalogue has unloaded it.
        const Template<Coffer> kept = first.GetResult();
        Coffer& instance = kept.Instantiate();

        // The same handle is released twice on purpose: the count goes from 2 to 1 and stays
        // there, because each handle can give back only its own reference.
        catalogue.Release(firstGoesFirst ? first : second);
        catalogue.Release(firstGoesFirst ? first : second);
        EXPECT_EQ(catalogue.CountReferences("Weapons/PW_Meteor"), 1) << "a second release gives nothing back";
        // One reference is still out, so this load finds the template in memory and parses
        // nothing. The count goes 1, 2, back to 1 with the release of cached, and to 0 with the
        // remaining handle.
        const LoadHandle<Template<Coffer>> cached = catalogue.LoadTemplate<Coffer>("PW_Meteor");
        Settle(cached);
        EXPECT_EQ(cached.GetResult(), kept);
        EXPECT_EQ(content.CountFilesParsed(), parsedBefore + 2);
        catalogue.Release(cached);
        catalogue.Release(firstGoesFirst ? second : first);
        EXPECT_EQ(catalogue.CountReferences("Weapons/PW_Meteor"), 0);

        const LoadHandle<Template<Coffer>> again = catalogue.LoadTemplate<Coffer>("PW_Meteor");
        Settle(again);
        EXPECT_NE(again.GetResult(), kept) << "unloaded, so read afresh";
        // The first load parsed PW_Meteor and Base, and this one parses both again, which makes 2
        // + 2 = 4. A count of 3 would mean that the base had stayed loaded.
        EXPECT_EQ(content.CountFilesParsed(), parsedBefore + 4) << "its base was unloaded with it";
        EXPECT_EQ(instance.sinkDelay, 3.0F);
        EXPECT_EQ(kept.Instantiate().sinkDelay, 3.0F) << "a template outlives its unloading for those who hold it";
        catalogue.Release(again);
    }
}

TEST_F(Catalogues, ReleasingAKeyGivesBackTheOldestLoadOfThatKeyAloneAndReferencesLoadLikeTheirKey) {
    Start();
    const LoadHandle<Template<Coffer>> byReference =
        catalogue.LoadTemplate(AssetReference<Coffer>("Weapons/PW_Meteor"));
    // A load by label takes a reference on each template that it finds. PW_Meteor therefore stands
    // at 2: one from the reference above and one from here.
    const LoadHandle<std::vector<Template<>>> byLabel = catalogue.LoadTemplatesWithLabel("EnemyCommon");
    const LoadHandle<std::string> credits = catalogue.LoadText("Credits");
    Settle(credits);
    ASSERT_EQ(byReference.GetStatus(), LoadStatus::Succeeded);
    EXPECT_EQ(byReference.GetResult()->sinkDelay, 3.0F);
    EXPECT_EQ(catalogue.CountReferences("Weapons/PW_Meteor"), 2);

    // The key gives back the load made through byReference, although that one used the full path
    // and this call the bare name. The count falls from 2 to 1.
    EXPECT_TRUE(catalogue.ReleaseKey("PW_Meteor"));
    EXPECT_EQ(catalogue.CountReferences("Weapons/PW_Meteor"), 1);
    catalogue.Release(byReference);
    EXPECT_EQ(catalogue.CountReferences("Weapons/PW_Meteor"), 1) << "its handle gives back nothing more";
    // The reference that is left belongs to the list loaded by label, which only its own handle
    // can give back, so there is no load of this key to release.
    EXPECT_FALSE(catalogue.ReleaseKey("PW_Meteor")) << "a load by label is not released by one of its keys";
    EXPECT_TRUE(catalogue.ReleaseKey("Texts/Credits"));
    EXPECT_EQ(catalogue.CountReferences("Texts/Credits"), 0);
    EXPECT_FALSE(catalogue.ReleaseKey("Nothing/Here"));
    // A key of a refused form throws, whereas a well-formed key that nothing was loaded under
    // merely returns false.
    EXPECT_THROW((void)catalogue.ReleaseKey("/etc/passwd"), Error);
    // An empty reference is an error at the call itself and does not come back as a failed handle.
    EXPECT_THROW((void)catalogue.LoadTemplate(AssetReference<Coffer>()), Error);
    catalogue.Release(byLabel);
}

TEST_F(Catalogues, FailureIsAStatusThatSaysWhy) {
    Write("Enemies/Broken.json", R"({"components": [{"type": "Gobbler"}]})");
    // A second file called Imp makes the bare name ambiguous. It then counts as absent, while the
    // full path Enemies/Imp still works.
    Write("Misc/Imp.json", R"({"name": "Second imp"})");
    Write("Props/Tagged.json", R"({"labels": "EnemyCommon"})");
    Start();
    const LogCapture log;
    // Handles of different types are kept here as closures that release them. Their references
    // stay held until the end of the test, so the cases run with earlier loads still in place.
    std::vector<std::function<void()>> releases;
    /// Settles a load and gives its status and error, after checking that its task completes either way.
    const auto settle = [&](auto handle) {
        releases.push_back([this, handle] { catalogue.Release(handle); });
        Settle(handle);
        // The handle is done by now, so the coroutine is expected to run to its end within this
        // call. Awaiting a failed load does not throw: it yields a default value, and the reason
        // stays on the handle.
        const auto awaited = Await(handle);
        EXPECT_TRUE(awaited.IsSucceeded());
        if (handle.GetStatus() == LoadStatus::Failed) {
            EXPECT_EQ(awaited.GetResult(), decltype(awaited.GetResult()){}) << "a failed load gives none";
        }
        return std::pair(handle.GetStatus(), std::string(handle.GetError()));
    };
    using Outcome = std::pair<LoadStatus, std::string>;
    // Each load is wrapped in a function so that it runs inside the loop, under the trace with its
    // name. The expected error is compared as a prefix, so a row may stop at the file and field
    // and leave the rest of the message open.
    const std::vector<std::tuple<std::string_view, std::function<Outcome()>, LoadStatus, std::string_view>> cases = {
        {"absent key", [&] { return settle(catalogue.LoadTemplate("Weapons/PW_Comet")); }, LoadStatus::Failed,
         "The content has no key \"Weapons/PW_Comet\""},
        {"bare name of two files", [&] { return settle(catalogue.LoadTemplate("Imp")); }, LoadStatus::Failed,
         "The content has no key \"Imp\""},
        {"root without the component", [&] { return settle(catalogue.LoadTemplate<Coffer>("Enemies/Imp")); },
         LoadStatus::Failed, "The template \"Enemies/Imp\" has no Coffer on its root."},
        {"broken file", [&] { return settle(catalogue.LoadTemplate("Broken")); }, LoadStatus::Failed,
         "Enemies/Broken.json: components[0].type: There is no type \"Gobbler\""},
        {"labels that are no list", [&] { return settle(catalogue.LoadTemplate("Tagged")); }, LoadStatus::Failed,
         "Props/Tagged.json: labels:"},
        {"settings of another type", [&] { return settle(catalogue.Load<LootSettings>("Cache")); }, LoadStatus::Failed,
         "\"Settings/Cache\" is a CacheSettings, not a LootSettings."},
        {"a template as settings", [&] { return settle(catalogue.Load<CacheSettings>("Enemies/Imp")); },
         LoadStatus::Failed, "Enemies/Imp.json: type:"},
        {"a template as a scene", [&] { return settle(catalogue.LoadScene("Enemies/Imp")); }, LoadStatus::Failed,
         "\"Enemies/Imp\" is not a scene"},
        {"settings", [&] { return settle(catalogue.Load<CacheSettings>("Cache")); }, LoadStatus::Succeeded, ""},
        {"text", [&] { return settle(catalogue.LoadText("Credits")); }, LoadStatus::Succeeded, ""},
    };
    for (const auto& [name, load, status, error] : cases) {
        SCOPED_TRACE(name);
        const auto [actualStatus, actualError] = load();
        EXPECT_EQ(actualStatus, status);
        EXPECT_TRUE(actualError.starts_with(error)) << actualError;
    }
    EXPECT_TRUE(log.Contains(Log::Level::Error, "There is no type \"Gobbler\"")) << "a broken file is logged";
    EXPECT_FALSE(log.Contains(Log::Level::Error, "PW_Comet")) << "a missing key is not";
    // The text case above still holds Credits, and even so a new handle has no result until frames
    // have run.
    const LoadHandle<std::string> text = catalogue.LoadText("Credits");
    EXPECT_EQ(text.GetResult(), "") << "none before it has loaded";
    Settle(text);
    EXPECT_EQ(text.GetResult(), "Made by hand.");
    catalogue.Release(text);
    // Failed loads are released like the others. Enemies/Imp was asked for as a Coffer template,
    // as settings and as a scene, and none of these failures may leave a reference behind.
    for (const auto& release : releases) {
        release();
    }
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 0);
    EXPECT_EQ(catalogue.CountReferences("Settings/Cache"), 0);
}

TEST_F(Catalogues, LabelsLoadEveryTemplateThatCarriesThemInPathOrder) {
    Start();
    const LoadHandle<std::vector<Template<>>> common = catalogue.LoadTemplatesWithLabel("EnemyCommon");
    const LoadHandle<std::vector<Template<>>> level = catalogue.LoadTemplatesWithLabel("LevelCommon");
    // Ogre and Imp have no Coffer, and one template that does not fit fails the whole list, so
    // PW_Meteor is not handed out alone.
    const LoadHandle<std::vector<Template<Coffer>>> coffers = catalogue.LoadTemplatesWithLabel<Coffer>("EnemyCommon");
    // This is a valid key but not a label, and labels are not looked up among keys.
    const LoadHandle<std::vector<Template<>>> nothing = catalogue.LoadTemplatesWithLabel("Weapons/Base");
    Settle(nothing);
    ASSERT_EQ(common.GetStatus(), LoadStatus::Succeeded);
    std::vector<std::string_view> paths;
    for (const Template<>& loaded : common.GetResult()) {
        paths.push_back(loaded.GetPath());
    }
    EXPECT_EQ(paths, (std::vector<std::string_view>{"Enemies/Boss/Ogre", "Enemies/Imp", "Weapons/PW_Meteor"}));
    EXPECT_EQ(level.GetResult().front(), common.GetResult().front());
    EXPECT_EQ(coffers.GetStatus(), LoadStatus::Failed) << "Ogre has no Coffer";
    EXPECT_TRUE(coffers.GetResult().empty());
    EXPECT_EQ(nothing.GetError(), "No template carries the label \"Weapons/Base\".");
    // Ogre is counted by common, level and the failed coffers load, which makes 3. Imp lacks
    // LevelCommon and has 2. A failed load by label thus holds its references until its handle is
    // released.
    EXPECT_EQ(catalogue.CountReferences("Enemies/Boss/Ogre"), 3);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 2);

    // Imp goes from 2 to 0 with these two releases, and Ogre from 3 to 1, which is the reference
    // that level still holds.
    catalogue.Release(common);
    catalogue.Release(coffers);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Imp"), 0);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Boss/Ogre"), 1);
    catalogue.Release(level);
    EXPECT_EQ(catalogue.CountReferences("Enemies/Boss/Ogre"), 0);
}

TEST_F(Catalogues, KeysThatLeaveTheContentFolderAreRefusedByName) {
    const std::filesystem::path outside = MakeFolder();
    WriteFile(outside / "Imp.json", R"({"labels": ["EnemyCommon"]})");
    // One link leads to a folder and one to a file. Both exist before Start, so the reading of the
    // index meets them.
    std::filesystem::create_directory_symlink(outside, folder / "Escape");
    std::filesystem::create_symlink(outside / "Imp.json", folder / "Enemies" / "Link.json");
    Start();
    using namespace std::string_literals;
    // The keys climb out directly, start at the root, climb out after a valid folder, use a
    // backslash, or are empty. For each of them every kind of load must throw at the call and not
    // return a handle that fails later.
    for (const std::string& key : {"../Imp"s, "/etc/passwd"s, "Enemies/../../Imp"s, "Enemies\\Imp"s, ""s}) {
        for (const auto& load : std::initializer_list<std::function<void()>>{
                 [&] { catalogue.LoadTemplate(key); }, [&] { catalogue.Load<CacheSettings>(key); },
                 [&] { catalogue.LoadText(key); }, [&] { catalogue.LoadScene(key); }}) {
            try {
                load();
                ADD_FAILURE() << key << " was not refused";
            } catch (const Error& error) {
                EXPECT_NE(std::string(error.what()).find("\"" + key + "\" is refused"), std::string::npos)
                    << error.what();
            }
        }
    }
    // These keys are well formed, so they are not refused with an exception. They fail as absent
    // keys because the index does not take in what lies behind a link.
    for (const std::string_view key : {"Escape/Imp", "Enemies/Link", "Link"}) {
        const LoadHandle<Template<>> through = catalogue.LoadTemplate(key);
        Settle(through);
        EXPECT_EQ(through.GetStatus(), LoadStatus::Failed) << key << " is not in the index";
    }
    const LoadHandle<std::vector<Template<>>> common = catalogue.LoadTemplatesWithLabel("EnemyCommon");
    Settle(common);
    // Ogre, Imp and PW_Meteor make 3. The linked file carries the same label and would raise the
    // number if it were indexed.
    EXPECT_EQ(common.GetResult().size(), 3U) << "the file outside carries no label into the folder";
    // The fixture removes only its own folder, so the test clears this one away itself.
    std::filesystem::remove_all(outside);
}

TEST_F(Catalogues, LoadsNeverCompleteInTheFrameThatAskedAndEndWithTheCatalogue) {
    EXPECT_THROW(catalogue.LoadTemplate("Imp"), Error) << "before Initialize";
    // Start calls Initialize a second time below, so a repeated call must succeed as well, even
    // while the first may still be running.
    const Task<> ready = catalogue.Initialize();
    EXPECT_FALSE(ready.IsCompleted());
    const LoadHandle<Template<>> early = catalogue.LoadTemplate("Enemies/Imp");
    Start();
    EXPECT_EQ(early.GetStatus(), LoadStatus::Succeeded) << "a load asked before the index waits for it";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first load" : "cached");
        const LoadHandle<Template<>> load = catalogue.LoadTemplate("Enemies/Imp");
        // The coroutine is suspended on the load before any frame has run. One call of
        // app.Frames() must both finish the load and resume the coroutine, since its result is
        // read straight afterwards.
        const Task<Template<>> awaited = Await(load);
        EXPECT_FALSE(load.IsDone());
        EXPECT_FALSE(awaited.IsCompleted());
        app.Frames();
        EXPECT_EQ(load.GetStatus(), LoadStatus::Succeeded);
        EXPECT_EQ(awaited.GetResult(), early.GetResult());
    }

    // The optional lets the test destroy this second catalogue at a chosen moment, while its load
    // is still waiting.
    std::optional<Catalogue> closing(std::in_place, content, loader);
    closing->Initialize();
    const LoadHandle<Template<>> abandoned = closing->LoadTemplate("Enemies/Imp");
    closing.reset();
    // Destroying the catalogue cancels the load, which is not a failure: the status is None. The
    // handle can still be asked after its catalogue is gone.
    EXPECT_TRUE(abandoned.GetTask().IsCancelled());
    EXPECT_EQ(abandoned.GetStatus(), LoadStatus::None);
}

TEST_F(Catalogues, ScenesLoadByKeyInPriorityOrderWithDeferredActivationAndUnloadOnRelease) {
    Start();
    std::vector<std::string> loaded;
    app.world.SceneLoaded.Add(static_cast<void*>(nullptr),
                              [&loaded](Scene& scene) { loaded.push_back(scene.GetName()); });
    const SceneHandle menu = catalogue.LoadScene("Menu");
    // Menu was asked for first, but the higher priority puts Arena ahead of it, so the list reads
    // Arena, Menu.
    const SceneHandle arena = catalogue.LoadScene("Scenes/Arena", {.priority = 1});
    Settle(menu);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Arena", "Menu"}));
    ASSERT_EQ(menu.GetStatus(), LoadStatus::Succeeded);
    EXPECT_EQ(menu.GetResult()->GetRoot(0).GetName(), "Title");

    catalogue.Release(arena);
    SceneHandle deferred = catalogue.LoadScene("Arena", {.activate = false});
    // Four frames are enough to make the scene ready, and it must go no further without
    // permission. The null result below shows both that the released Arena is gone and that the
    // new one has not been made.
    app.Frames(4);
    EXPECT_EQ(app.world.FindScene("Arena"), nullptr) << "released, and the next not yet allowed";
    EXPECT_TRUE(deferred.IsReadyToActivate());
    EXPECT_FALSE(deferred.IsDone());
    deferred.AllowActivation();
    Settle(deferred);
    ASSERT_EQ(deferred.GetStatus(), LoadStatus::Succeeded);
    EXPECT_TRUE(deferred.GetResult()->IsLoaded());

    const SceneHandle never = catalogue.LoadScene("Menu", {.activate = false});
    app.Frames(4);
    // A scene that is released before it was allowed to activate ends as Failed. It never reaches
    // SceneLoaded, so Menu appears only once in the final list.
    catalogue.Release(never);
    catalogue.Release(menu);
    Settle(never);
    EXPECT_EQ(never.GetStatus(), LoadStatus::Failed);
    // One more frame lets the release of menu take effect before the scenes are compared.
    app.Frames();
    EXPECT_EQ(app.world.GetScenes(), std::vector<Scene*>{deferred.GetResult().Get()});
    EXPECT_EQ(loaded, (std::vector<std::string>{"Arena", "Menu", "Arena"}));
}

}  // namespace
}  // namespace Engine::Testing
