#include "framework/debug/debug_components.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// A headless application whose content has three quality levels, High by default.
class DebugComponentsTest : public testing::Test {
protected:
    DebugComponentsTest() {
        Engine::WriteFile(folder / "content" / "Settings" / "Quality.json",
                          R"({"type": "QualitySettings", "defaultLevel": "High", "levels": [
                              {"name": "Low"}, {"name": "Medium"}, {"name": "High"}]})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddDebugTypes,
        });
    }

    /// A dropdown and, on the same object, a T wired to it, created together.
    template <class T>
    T& Make() {
        Engine::Object& object = Engine::CreateObject("Debug");
        object.SetActive(false);
        auto& dropdown = object.AddComponent<Engine::Dropdown>();
        T& made = object.AddComponent<T>();
        made.dropdownList = &dropdown;
        object.SetActive(true);
        return made;
    }
    static std::vector<std::string> Options(const Engine::Dropdown& dropdown) {
        std::vector<std::string> texts;
        for (const Engine::DropdownOption& option : dropdown.GetOptions()) {
            texts.push_back(option.text);
        }
        return texts;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(DebugComponentsTest, TheQualityDropdownListsTheLevelsWithTheOneInForceChosenAndLogsEachChange) {
    log.Clear();
    auto& selector = Make<QualitySettingsDropdownSelector>();
    Engine::Dropdown& dropdown = *selector.dropdownList;
    EXPECT_EQ(Options(dropdown), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(dropdown.GetValue(), 2);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Log).empty()) << "the first choice raises nothing";

    dropdown.SetValue(0);
    EXPECT_EQ(
        log.GetTexts(Engine::Log::Level::Log),
        std::vector<std::string>{"<color=green>Changing quality settings: </color>from: \"High\"(2) to: \"Low\"(0)"});
    EXPECT_EQ(selector.GetCurrentQualityIndex(), 0);
    EXPECT_EQ(QualitySettingsDropdownSelector::GetQualityNameByIndex(1), "Medium");
}

TEST_F(DebugComponentsTest, TheHapticTesterListsEveryPresetInOrderAndStartsOnNone) {
    auto& tester = Make<VibrationsTesterComponent>();
    EXPECT_EQ(Options(*tester.dropdownList),
              (std::vector<std::string>{"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                                        "HeavyImpact", "RigidImpact", "SoftImpact", "None"}));
    EXPECT_EQ(tester.dropdownList->GetValue(), 9);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
