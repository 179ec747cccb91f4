/*
 * Checks how settings are kept as text under "local:" keys, first through PlayerPrefsStoredValue
 * directly and then through the EnableSwitcher component. The first fixture needs just a settings
 * file in a temporary folder: constructing a value reads the stored text or writes the default,
 * and SetValue writes again. The second runs a headless application in which MakeSwitcher creates
 * a switcher, a frame brings it to its stored state and clicks on its button change that state.
 */
#include "framework/settings/stored_value.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "framework/settings/enable_switcher.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

// The numbers matter as well as the names, because stored text may hold either.
enum class Tab : std::int32_t { Weapons = 0, Skins = 1 };

class StoredValueTest : public testing::Test {
protected:
    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    // Its initializer uses the folder, which must therefore be declared above it.
    Engine::StoredSettings settings{folder / "settings.json"};
};

TEST_F(StoredValueTest, AFirstRunWritesTheDefaultAndEveryValueReachesTheCallbackAndTheText) {
    std::vector<bool> heard;
    PlayerPrefsStoredValue<bool> music(settings, "music", [&heard](bool on) { heard.push_back(on); }, true);
    EXPECT_EQ(settings.GetString("local:music"), "True");
    EXPECT_EQ(music.GetFullKey(), "local:music");
    music.SetValue(false);
    music.SetValue(false);
    // The first true comes from the constructor, which passes the default to the callback. The two
    // calls to SetValue add the rest.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false})) << "the same value is written and heard again";
    EXPECT_EQ(settings.GetString("local:music"), "False");

    PlayerPrefsStoredValue<Tab> tab(settings, "shop_tab", Tab::Weapons);
    tab.SetValue(Tab::Skins);
    // An enum is written by the name of its enumerator, not by its number.
    EXPECT_EQ(settings.GetString("local:shop_tab"), "Skins");
}

TEST_F(StoredValueTest, StoredTextReadsBackInTheFormsThatItMayTake) {
    const struct {
        std::string text;
        // Case and surrounding white space do not matter for a bool.
        bool value;
    } booleans[] = {{"false", false}, {" TRUE\n", true}, {"False", false}};
    for (const auto& test : booleans) {
        settings.SetString("local:sound", test.text);
        // The default is the opposite of the expected value, so falling back to it would fail the
        // check.
        EXPECT_EQ(PlayerPrefsStoredValue<bool>(settings, "sound", !test.value).GetValue(), test.value) << test.text;
        EXPECT_EQ(settings.GetString("local:sound"), test.text) << "reading writes nothing";
    }
    // An enum reads from its name or from its number, here with spaces around it.
    for (const auto& [text, value] : {std::pair{"Skins", Tab::Skins}, std::pair{" 0 ", Tab::Weapons}}) {
        settings.SetString("local:tab", text);
        EXPECT_EQ(PlayerPrefsStoredValue<Tab>(settings, "tab", Tab::Skins).GetValue(), value) << text;
    }
}

TEST_F(StoredValueTest, TextThatDoesNotReadFailsWithTheLoggedErrorAndStays) {
    // A bool does not take a number, and an enumerator's name must match in case, unlike the words
    // for a bool.
    for (const std::string text : {"1", "skins"}) {
        settings.SetString("local:flag", text);
        // Drops the previous pass's error, so that the check below sees the message of this one.
        log.Clear();
        try {
            if (text == "1") {
                PlayerPrefsStoredValue<bool>(settings, "flag", true);
            } else {
                PlayerPrefsStoredValue<Tab>(settings, "flag", Tab::Weapons);
            }
            // Reached if the constructor, which does the reading, throws nothing.
            ADD_FAILURE() << text << " was read";
        } catch (const Engine::Error& error) {
            // The message carries the type's full scope, so moving Tab or renaming a namespace
            // changes the expected text.
            const std::string type = text == "1" ? "bool" : "Kestrova::Vortane::Framework::(anonymous namespace)::Tab";
            EXPECT_EQ(error.what(), type + " is not supported in PlayerPrefsStoredValue");
            EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Failed to convert type " + type + " to string"));
        }
        // The default must not replace text that failed to read.
        EXPECT_EQ(settings.GetString("local:flag"), text);
    }
}

/// A headless application whose only scene holds a switcher with a button and two panels.
class EnableSwitcherTest : public testing::Test {
protected:
    // Can run twice in a test over the same data folder, so the second application sees the
    // settings that the first one stored.
    void Build(Engine::Identity identity) {
        Engine::WriteFile(folder / "content" / "scene.json", "{}");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = identity,
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddSettingsTypes,
        });
    }

    // Call it after Build and before the frame that is to start the switcher. The fields are
    // filled in after AddComponent has returned, so the switcher can take them up no earlier than
    // that.
    EnableSwitcher& MakeSwitcher(std::string id, bool onlyInDebug, int panels) {
        Engine::Object& object = Engine::CreateObject("Switch");
        button = &object.AddComponent<Engine::Button>();
        auto& switcher = object.AddComponent<EnableSwitcher>();
        switcher.id = std::move(id);
        switcher.onlyInDebug = onlyInDebug;
        for (int i = 0; i < panels; ++i) {
            switcher.listToSwitch.emplace_back(Engine::CreateObject("Panel"));
        }
        return switcher;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    // The button of the switcher made last. Its object owns it, so the pointer is of no use once
    // the application is reset.
    Engine::Button* button = nullptr;
};

TEST_F(EnableSwitcherTest, AClickTurnsTheFirstPanelsOwnStateAndTheChoiceIsStored) {
    Build(Engine::Identity::Player());
    // The key is "local:Switcher" followed by the switcher's id. Storing it first makes this a
    // later run, not a first one.
    application->GetSettings().SetString("local:SwitcherDebug", "False");
    EnableSwitcher& switcher = MakeSwitcher("Debug", false, 2);
    application->RunFrame();
    EXPECT_FALSE(switcher.listToSwitch[0]->IsActiveSelf()) << "the stored state";
    EXPECT_FALSE(switcher.listToSwitch[1]->IsActiveSelf());

    // Something else shows the first panel; the click hides both, whatever was stored.
    switcher.listToSwitch[0]->SetActive(true);
    // The new state is the opposite of the first panel's own: it is shown, so both go off and
    // "False" is stored. Flipping the stored "False" instead would have shown them.
    button->onClick.Invoke();
    EXPECT_FALSE(switcher.listToSwitch[0]->IsActiveSelf());
    EXPECT_EQ(application->GetSettings().GetString("local:SwitcherDebug"), "False");
    button->onClick.Invoke();
    EXPECT_TRUE(switcher.listToSwitch[1]->IsActiveSelf());
    EXPECT_EQ(application->GetSettings().GetString("local:SwitcherDebug"), "True");
}

TEST_F(EnableSwitcherTest, AnEmptyOrDebugOnlySwitcherStoresNothing) {
    Build(Engine::Identity::Player());
    // With no panels there is no first one to take a state from, and the object itself stays
    // active.
    EnableSwitcher& empty = MakeSwitcher("Empty", false, 0);
    EnableSwitcher& debug = MakeSwitcher("Debug", true, 1);
    application->RunFrame();
    EXPECT_FALSE(application->GetSettings().HasKey("local:SwitcherEmpty"));
    EXPECT_FALSE(application->GetSettings().HasKey("local:SwitcherDebug"));
    EXPECT_TRUE(empty.GetObject().IsActiveSelf());
    EXPECT_FALSE(debug.GetObject().IsActiveSelf()) << "a release build hides it";
    EXPECT_FALSE(debug.listToSwitch[0]->IsActiveSelf());
    // The references to both switchers end here with their application.
    application.reset();

    Build(Engine::Identity::Developer());
    EnableSwitcher& shown = MakeSwitcher("Debug", true, 1);
    application->RunFrame();
    EXPECT_TRUE(shown.GetObject().IsActiveSelf()) << "the developer's build uses it";
    // The player's run left no key behind, so this value is the default of a first run: on.
    EXPECT_EQ(application->GetSettings().GetString("local:SwitcherDebug"), "True");
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
