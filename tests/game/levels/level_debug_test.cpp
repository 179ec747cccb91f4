/*
 * Builds the level debug components from JSON templates in a temporary content folder and runs
 * them in an application with a virtual clock. The components reach a Provider that only notes the
 * moves asked of it, and the fixture counts the LevelRestarting signals. Make loads a template,
 * instantiates it and runs one frame, after which a test calls the component and reads its texts,
 * sizes and stored settings.
 */
#include "game/levels/debug/level_debug.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "game/common/level_signals.h"
#include "game/levels/level_types.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

/// Level 4 of a config with three specifications; notes where it is moved to.
class Provider final : public ILevelProvider {
public:
    Provider() {
        config.LevelId = "level_four";
        config.Specifications = {LevelSpecifications::Boss, LevelSpecifications::Chest, LevelSpecifications::None};
    }

    int GetCurrentLevelNumber() const override { return level.LevelNumber; }
    const Level& GetCurrentLevel() const override { return level; }
    Level& GetCurrentLevel() override { return level; }
    // Goes through MoveTo, so from level 4 it is noted as 5.
    void MoveToNext() override { MoveTo(level.LevelNumber + 1); }
    // Only the number is noted: the current level stays 4 however often a test moves.
    void MoveTo(int levelNumber) override { moves.push_back(levelNumber); }
    // The same config serves whatever number is asked for, and the caller owns the new level.
    std::unique_ptr<Level> GetLevelByNumber(int levelNumber) override {
        return std::make_unique<Level>(levelNumber, config);
    }

    // Declared before the level because the level is constructed from it.
    LevelConfig config;
    Level level{4, config};
    std::vector<int> moves;
};

/// The level's debug components in a headless application, over a field and a label, and the restarts they fire.
class LevelDebugTest : public testing::Test {
protected:
    LevelDebugTest() {
        // A "#" reference names the id of an object or component in the same template: "#field" is
        // the InputField's object and "#label" the one with the Text.
        Write("Chooser.json", R"({"name": "Chooser", "components": [
            {"type": "ChooseLevelDebug", "field": "#field", "currentLevelNumber": "#label"}],
          "children": [{"name": "Field", "id": "field", "components": [{"type": "InputField"}]},
                       {"name": "Label", "id": "label", "components": [{"type": "Text"}]}]})");
        // The line starts 10 high while a text line counts as 20, so a height left at the
        // template's value would show in the test.
        Write("Line.json",
              R"({"name": "Line", "id": "line", "components": [{"type": "RectTransform", "sizeDelta": [300, 10]},
            {"type": "Text", "id": "text"},
            {"type": "LevelConfigElement", "rectTransform": "#line", "lineHeight": 20, "configInscription": "#text"}]})");
        // "Line" has no "#": it names the template above, which is instantiated for each listed
        // property.
        Write("Config.json", R"({"name": "Config", "id": "config", "components": [
            {"type": "RectTransform", "sizeDelta": [300, 50]},
            {"type": "LevelConfigDebug", "element": "Line", "panelRect": "#config"}]})");
        // The fixed seed and the virtual clock make runs repeatable, and a data folder of its own
        // keeps a stored level number from reaching another test.
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = [](Engine::TypeRegistry& registry) { AddLevelTypes(registry); },
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        // The fixture keeps the provider, so tests can read its moves directly.
        container.Bind<ILevelProvider>().FromInstance(provider);
        container.Start();
        auto& bus = container.Resolve<Engine::SignalBus>();
        // The signal is declared before anything subscribes to it or fires it.
        bus.DeclareSignal<LevelRestarting>();
        bus.Subscribe<LevelRestarting>([this] { ++restarts; });
    }

    void Write(const std::string& path, std::string_view text) { Engine::WriteFile(folder / "content" / path, text); }
    template <class T>
    T& Make(const std::string& path) {
        T& made = Engine::Resources::LoadTemplate<T>(path).Instantiate();
        application->RunFrame();
        return made;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    Provider provider;
    // Declared after the folder and the provider, so it is destroyed before them and never
    // outlives what it was given.
    std::unique_ptr<Engine::Application> application;
    int restarts = 0;
};

TEST_F(LevelDebugTest, TheChosenLevelIsAtLeastOneIsKeptForTheNextStartAndRefusesTextThatIsNoNumber) {
    auto& chooser = Make<ChooseLevelDebug>("Chooser");
    // The field starts at 2 although the provider stands at 4: the chosen number is separate from
    // the current level, which only the label shows.
    EXPECT_EQ(chooser.GetCurrentLevel(), 2) << "without a stored number";
    EXPECT_EQ(chooser.field->GetText(), "2");
    EXPECT_EQ(chooser.currentLevelNumber->GetText(), "Lvl: <b>4</b>");

    struct Case {
        std::string typed;
        int kept;
    };
    // Numbers below 1 are raised to 1, so "0" and "-5" both keep 1. The 7 comes last, and the
    // refusals below expect it to be still there.
    for (const Case& each : {Case{"0", 1}, Case{"-5", 1}, Case{"1", 1}, Case{"7", 7}}) {
        chooser.OnEndEdit(each.typed);
        EXPECT_EQ(chooser.GetCurrentLevel(), each.kept) << each.typed;
        EXPECT_EQ(chooser.field->GetText(), std::to_string(each.kept)) << each.typed;
        // The number is stored as soon as editing ends, not when the application closes.
        EXPECT_EQ(application->GetSettings().GetInt("debug_level"), each.kept) << each.typed;
    }
    // "3.5" is refused rather than read as 3, and "99999999999" is beyond a 32-bit int, whose
    // largest value is 2147483647. The throw comes before the kept or the stored number is
    // touched.
    for (const std::string typed : {"abc", "", "3.5", "99999999999"}) {
        EXPECT_THROW(chooser.OnEndEdit(typed), Engine::Error) << typed;
        EXPECT_EQ(chooser.GetCurrentLevel(), 7) << typed;
        EXPECT_EQ(application->GetSettings().GetInt("debug_level"), 7) << typed;
    }

    auto& later = Make<ChooseLevelDebug>("Chooser");
    EXPECT_EQ(later.field->GetText(), "7") << "a later start shows the stored number";
    // Moves the provider to the kept number and fires one restart.
    later.MoveTo();
    EXPECT_EQ(provider.moves, std::vector<int>{7});
    EXPECT_EQ(restarts, 1);
}

TEST_F(LevelDebugTest, TheConfigIsListedAPropertyALineEachAsTallAsItsIndentedJson) {
    const std::vector<std::string> lines = LevelConfigDebug::DescribeConfig(provider.config);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "LevelId: <b>\"level_four\"</b>");

    auto& list = Make<LevelConfigDebug>("Config");
    // One element is made for each described line, so the description also gives the expected
    // count.
    ASSERT_EQ(list.GetElements().size(), lines.size());
    float total = 0.0F;
    for (const Engine::Ref<LevelConfigElement>& element : list.GetElements()) {
        total += element->GetCalculatedHeight();
    }
    const auto specifications = std::ranges::find_if(list.GetElements(), [](const auto& element) {
        return element->configInscription->GetText().starts_with("Specifications");
    });
    ASSERT_NE(specifications, list.GetElements().end());
    EXPECT_EQ((*specifications)->configInscription->GetText(),
              "Specifications: <b>[\n  \"Boss\",\n  \"Chest\",\n  \"None\"\n]</b>");
    // The opening line with its bracket, three names and the closing bracket make five lines, and
    // 5 x 20 = 100 replaces the template's 10.
    EXPECT_FLOAT_EQ((*specifications)->GetCalculatedHeight(), 100.0F) << "five lines of 20";
    EXPECT_FLOAT_EQ((*specifications)->rectTransform->GetSizeDelta().x, 300.0F) << "the width stays";
    // The panel keeps its own 50 from the template and grows by the sum of the element heights.
    EXPECT_FLOAT_EQ(list.panelRect->GetSizeDelta().y, 50.0F + total);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
