/*
 * Follows the debug panel from its button to the page it shows, and then the list that reports the
 * checks of each module. Open writes the settings, templates and scene, installs the panel's
 * module, starts the container and loads the scene; component templates go into "DebugPanel"
 * before that call. The button makes the panel, a tab picks the components for its id, and the
 * page heads each one with a text that PageHeaders collects. Frames are run between an action and
 * its check, so that objects made or removed have settled.
 */
#include "framework/debug/debug_panel.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/core/app_context.h"
#include "framework/core/modules_verifier.h"
#include "framework/debug/debug_application.h"
#include "framework/debug/debug_components.h"
#include "framework/debug/debug_options.h"
#include "framework/debug/debug_panel_installer.h"
#include "framework/debug/module_validation.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// A module whose own checks say what it is given, or one with the default checks.
class CheckedModule final : public ModuleInstaller {
public:
    CheckedModule(std::string name, std::optional<std::vector<ModuleVerificationResult>> checks)
        : name(std::move(name)), checks(std::move(checks)) {}

    std::string GetName() const override { return name; }

protected:
    void InstallBindings() override {}
    std::vector<ModuleVerificationResult> FindModuleErrors() override {
        return checks ? *checks : ModuleInstaller::FindModuleErrors();
    }

private:
    std::string name;
    // No value means the default checks, which differs from a list holding one valid result: the
    // module list leaves the first kind out and keeps the second.
    std::optional<std::vector<ModuleVerificationResult>> checks;
};

/// A component template of the folder "DebugPanel": its tab, place and whether it shows.
std::string Component(std::string_view name, std::string_view tab, int priority, bool show = true) {
    // Doubled braces come out as single ones, so only the numbered places are filled. The priority
    // and the flag go in without quotes, as a JSON number and a JSON boolean.
    return Engine::Format(R"({{"name": "{0}", "components": [{{"type": "RectTransform"}},
        {{"type": "DebugComponent", "tabId": "{1}", "priority": {2}, "needToShow": {3}}}]}})",
                          name, tab, priority, show ? "true" : "false");
}

/// The panel module's services in a headless application of either build, over a panel of four tabs and a scene
/// with the panel's root.
class DebugPanelTest : public testing::Test {
protected:
    void Open(Engine::Identity identity) {
        // Three ids for the four tabs made below, which leaves the last tab without one.
        Write("Settings/DebugTabSettings.json",
              R"({"type": "DebugTabSettings", "ids": ["Options", "Level", "Wallet"]})");
        Write("Header.json", R"({"name": "Header", "components": [{"type": "RectTransform"},
            {"type": "DebugComponentHeader", "header": "#label"}],
          "children": [{"name": "Label", "id": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        std::string tabs;
        for (const std::string name : {"A", "B", "C", "D"}) {
            // The comma goes before each tab but the first, as the text is empty only then. The
            // letter makes the ids of each tab its own, such as "buttonA" and "backA", because all
            // four tabs end up in one template file.
            tabs += Engine::Format(R"({0}{{"name": "Tab{1}", "id": "Tab{1}", "components": [
                {{"type": "Image", "id": "back{1}"}}, {{"type": "Button", "id": "button{1}"}},
                {{"type": "DebugTab", "TabButton": "#button{1}", "background": "#back{1}", "activeColor": "#FF0000",
                 "disabledColor": "#0000FF"}}]}})",
                                   tabs.empty() ? "" : ",", name);
        }
        // The joined tabs go in as an argument and are not formatted a second time, so their
        // single braces stay as they are.
        Write("Debug Panel.json", Engine::Format(R"({{"name": "Debug Panel", "components": [
            {{"type": "CanvasGroup", "id": "group"}},
            {{"type": "DebugPanel", "tabs": ["#TabA", "#TabB", "#TabC", "#TabD"], "debugPage": "#page",
             "canvasGroup": "#group"}}],
          "children": [{0}, {{"name": "Page", "components": [{{"type": "DebugPage", "id": "page",
            "headerPrefab": "Header", "content": "#content"}}],
            "children": [{{"name": "Content", "id": "content"}}]}}]}})",
                                                 tabs));
        // The root has two children, "Below" at 0 and "Button" at 1, so a panel added after them
        // lies at 2.
        Write("Scenes/Debug.json", R"({"roots": [{"name": "Root", "components": [{"type": "DebugPanelRoot"}],
          "children": [{"name": "Below"}, {"name": "Button", "components": [{"type": "CanvasGroup", "id": "group"},
            {"type": "DebugButton", "canvasGroup": "#group"}]}]}]})");
        application = MakeDebugApplication(folder, identity);
        Engine::Container& container = application->GetContainer();
        container.Bind<ContextInstallersHolder>();
        container.Bind<ModulesVerifier>();
        DebugPanelInstaller installer;
        installer.Install(container);
        container.Start();
        const Engine::SceneLoading loading = application->GetSceneLoader().LoadScene("Debug");
        while (!loading.IsDone()) {
            application->RunFrame();
        }
        // One more frame after loading lets the scene's components do their first work; the
        // player's test expects the button to be gone by the time this returns.
        application->RunFrame();
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }
    DebugButton* FindButton() { return application->GetWorld().FindComponent<DebugButton>(); }
    // The texts come in the order in which the world finds the headers, and the tests compare that
    // order with the priorities.
    std::vector<std::string> PageHeaders() {
        std::vector<std::string> texts;
        for (const DebugComponentHeader* header : application->GetWorld().FindComponents<DebugComponentHeader>()) {
            texts.push_back(header->header->GetText());
        }
        return texts;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(DebugPanelTest, ThePlayersBuildLosesItsDebugButtonAtOnceSoNoPanelEverOpens) {
    // There is a component to show, so the missing panel is due to the build and not to an empty
    // page.
    Write("DebugPanel/Version.json", Component("VersionDebugComponent", "Options", 0));
    Open(Engine::Identity::Player());
    EXPECT_EQ(FindButton(), nullptr);
    EXPECT_EQ(application->GetWorld().FindComponent<DebugPanel>(), nullptr);
}

TEST_F(DebugPanelTest, TheButtonOpensOnePanelOverTheRootsOtherChildrenAndTheLastTabComesBack) {
    Write("DebugPanel/Version.json", Component("VersionDebugComponent", "Options", 0));
    Write("DebugPanel/Level.json", Component("LevelDebugComponent", "Level", 0));
    Open(Engine::Identity::Developer());
    DebugButton* button = FindButton();
    ASSERT_NE(button, nullptr);
    button->ShowDebugPanel();
    // Called again before any frame has run, so the button has to know of its panel from the first
    // call on.
    button->ShowDebugPanel();
    application->RunFrame();
    EXPECT_EQ(application->GetWorld().FindComponents<DebugPanel>().size(), 1U) << "a second open makes nothing";
    DebugPanel& panel = *button->GetPanel();
    EXPECT_EQ(panel.GetObject().GetSiblingIndex(), 2) << "drawn over the root's other children";
    // The heading is the template's name without its "DebugComponent" ending.
    EXPECT_EQ(PageHeaders(), std::vector<std::string>{"Version"});
    EXPECT_EQ(panel.tabs[0]->background->color, Engine::Color::Red()) << "the open tab in the active colour";
    EXPECT_EQ(panel.tabs[1]->background->color, Engine::Color::Blue());

    // Goes through the button's click event, as a press would, and not through ActivateTab. The
    // second tab has the second id, "Level".
    panel.tabs[1]->TabButton->onClick.Invoke();
    application->RunFrame();
    EXPECT_EQ(PageHeaders(), std::vector<std::string>{"Level"});
    EXPECT_EQ(application->GetSettings().GetInt("DebugLastTabIndex"), 1);

    // The closed panel gets a frame to disappear before the next one opens, so the headers found
    // afterwards belong to the new panel alone.
    panel.Close();
    application->RunFrame();
    button->ShowDebugPanel();
    application->RunFrame();
    EXPECT_EQ(PageHeaders(), std::vector<std::string>{"Level"}) << "it opens on the tab last shown";
}

TEST_F(DebugPanelTest, TabsTakeTheirShownComponentsByPriorityAndTheLastTakesEveryComponentOfNoListedTab) {
    // File order and priority disagree on purpose: A.json has 5 and B.json has 1, so a page sorted
    // by file would show "Second" first.
    Write("DebugPanel/A.json", Component("SecondDebugComponent", "Options", 5));
    Write("DebugPanel/B.json", Component("FirstDebugComponent", "Options", 1));
    Write("DebugPanel/C.json", Component("HiddenDebugComponent", "Options", 0, false));
    // Its tab id is not listed in the settings and it is marked as not to be shown, yet the last
    // tab takes it; the same mark keeps "Hidden" off its listed tab.
    Write("DebugPanel/D.json", Component("StrayDebugComponent", "Elsewhere", 9, false));
    // An empty tab id counts as an unlisted one.
    Write("DebugPanel/E.json", Component("Other StrayDebugComponent", "", 2));
    Open(Engine::Identity::Developer());
    FindButton()->ShowDebugPanel();
    application->RunFrame();
    DebugPanel& panel = *FindButton()->GetPanel();
    // Lower priorities come first, 1 before 5. "Hidden" has 0 and would lead the page if it were
    // let in.
    EXPECT_EQ(PageHeaders(), (std::vector<std::string>{"First", "Second"}));

    // Tabs are counted from zero, so this is the fourth.
    panel.ActivateTab(3);
    application->RunFrame();
    // Priority 2 comes before 9. Only the ending is cut from a name, so the space inside "Other
    // Stray" stays.
    EXPECT_EQ(PageHeaders(), (std::vector<std::string>{"Other Stray", "Stray"}))
        << "the fourth tab has no id of its own here, so it holds only the strays";
    EXPECT_EQ(DebugPage::HeaderOf("WalletDebugComponent"), "Wallet");
}

TEST_F(DebugPanelTest, TheModulesListKeepsModulesWithChecksOfTheirOwnThoseWithMessagesFirst) {
    Open(Engine::Identity::Developer());
    std::vector<std::unique_ptr<IModuleInstaller>> modules;
    modules.push_back(std::make_unique<CheckedModule>("Nimbrel.Quiet", std::vector{ModuleVerificationResult::Valid()}));
    modules.push_back(std::make_unique<CheckedModule>("Nimbrel.Plain", std::nullopt));
    modules.push_back(std::make_unique<CheckedModule>(
        "Nimbrel.Analytics.Firebase",
        std::vector{ModuleVerificationResult::Warning("No key"), ModuleVerificationResult::HasError("No file")}));
    ModulesVerifier results;
    // Verify fills the results that ConvertToVerification reads below for the same modules, so it
    // has to run first. The single error among the results is enough for it to return false.
    EXPECT_FALSE(results.Verify(modules));

    DebugModuleVerifier verifier;
    verifier.ConvertToVerification(modules, results);
    EXPECT_FALSE(verifier.AreModulesValid());
    const std::vector<Verification>& listed = verifier.GetVerifications();
    ASSERT_EQ(listed.size(), 2U) << "a module with the default checks is left out";
    // Added last but listed first, because it has messages and the quiet module has none.
    EXPECT_EQ(listed[0].module, "Nimbrel.Analytics.Firebase");
    // A module takes the gravest severity of its messages: a warning and an error together make
    // Error.
    EXPECT_EQ(listed[0].GetSeverity(), MessageSeverity::Error);
    EXPECT_EQ(listed[1].module, "Nimbrel.Quiet");
    EXPECT_FALSE(listed[1].HasMessages());
    // Without messages the severity falls back to Log.
    EXPECT_EQ(listed[1].GetSeverity(), MessageSeverity::Log);

    // The row has images for Log and Error but none for Warning, and colours for Warning and Error
    // but none for Log. It is written after Open and still found, since the template is loaded by
    // name further down.
    Write("Row.json", R"({"name": "Row", "components": [{"type": "VerificationView", "nameText": "#name",
        "messageText": "#messages", "images": [{"severity": "Log", "image": "#log"}, {"severity": "Error", "image": "#error"}],
        "colors": [{"severity": "Warning", "color": "#FFFF00"}, {"severity": "Error", "color": "#FF0000"}]}],
      "children": [{"name": "Log", "id": "log", "components": [{"type": "Image"}]},
                   {"name": "Error", "id": "error", "components": [{"type": "Image"}]},
                   {"name": "Name", "id": "name", "components": [{"type": "Text"}]},
                   {"name": "Messages", "id": "messages", "components": [{"type": "Text"}]}]})");
    auto& row = Engine::Resources::LoadTemplate<VerificationView>("Row").Instantiate();
    row.Init(listed[0]);
    // The row shows only the part after the last dot of the module's name.
    EXPECT_EQ(row.nameText->GetText(), "Firebase");
    EXPECT_EQ(row.nameText->color, Engine::Color::Red());
    // Each message is coloured by its own severity, while the name above takes the colour of the
    // whole module.
    EXPECT_EQ(row.messageText->GetText(), "<color=#FFFF00>No key\n<color=#FF0000>No file");
    // Only the image whose severity equals the module's is left active.
    EXPECT_FALSE(row.images[0].image->GetObject().IsActiveSelf());
    EXPECT_TRUE(row.images[1].image->GetObject().IsActiveSelf());
}

/// The list refits its page a frame after it starts, by taking itself out and back: it keeps its place between its
/// header and its separation line.
TEST_F(DebugPanelTest, TheModulesListKeepsItsPlaceOnThePageWhenItRefits) {
    Open(Engine::Identity::Developer());
    Write("Row.json", R"({"name": "Row", "components": [{"type": "RectTransform"}, {"type": "VerificationView"}]})");
    Write("Page.json", R"({"name": "Page", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Content", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Header", "components": [{"type": "RectTransform"}]},
          {"name": "List", "id": "list", "components": [{"type": "RectTransform"},
            {"type": "ModuleValidation", "verificationViewPrefab": "Row", "panelRect": "#list"}]},
          {"name": "Line", "components": [{"type": "RectTransform"}]}]}]})");
    Engine::Object& page = Engine::Resources::LoadTemplate<>("Page").Instantiate();
    // Three frames cover the start of the list and the refit that follows a frame later, so the
    // checks see the page with the list back in it.
    application->RunFrame();
    application->RunFrame();
    application->RunFrame();
    const Engine::Object& content = page.GetChild(0);
    // A list that was put back at the end would give the same count but the order Header, Line,
    // List, so the names are checked one by one.
    ASSERT_EQ(content.GetChildCount(), 3U);
    EXPECT_EQ(content.GetChild(0).GetName(), "Header");
    EXPECT_EQ(content.GetChild(1).GetName(), "List");
    EXPECT_EQ(content.GetChild(2).GetName(), "Line");
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
