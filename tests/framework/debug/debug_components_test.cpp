/*
 * Runs two debug dropdowns, one for quality levels and one for haptic presets, in a headless
 * application, and checks what they list, where they start and what they log or play. The fixture
 * writes its content files, makes the application over them, binds the services and then starts
 * the container. Each test gets its component from Make, moves the dropdown with SetValue and
 * reads the outcome from the captured log or from the sounds object.
 */
#include "framework/debug/debug_components.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "framework/debug/debug_application.h"
#include "framework/sound/quiet_sounds.h"
#include "framework/sound/sound_module.h"
#include "framework/sound/sounds.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

class TestSounds final : public GameSounds {
public:
    static void Describe(Engine::TypeBuilder<TestSounds>& type) { type.Base<GameSounds>(); }
};

/// A headless application whose content has three quality levels, High by default.
class DebugComponentsTest : public testing::Test {
protected:
    DebugComponentsTest() {
        Engine::WriteFile(folder / "content" / "Settings" / "Quality.json",
                          R"({"type": "QualitySettings", "defaultLevel": "High", "levels": [
                              {"name": "Low"}, {"name": "Medium"}, {"name": "High"}]})");
        Engine::WriteFile(folder / "content" / "Settings" / "SoundSettings.json", R"({"type": "SoundSettings"})");
        application = MakeDebugApplication(folder, {}, AddSoundTypes);
        Engine::Container& container = application->GetContainer();
        // The fixture's own object is bound under both interfaces, so a test can read in it what
        // the tester played.
        container.Bind<ISounds, IVibrations>().FromInstance(sounds);
        container.Bind<const SoundSettings>().FromResource("Settings/SoundSettings");
        container.Bind<TestSounds, GameSounds>();
        container.Start();
    }

    /// A dropdown and, on the same object, a T wired to it, created together.
    template <class T>
    T& Make() {
        Engine::Object& object = Engine::CreateObject("Debug");
        // The object stays inactive until the dropdown is wired and the services are injected, so
        // nothing that runs on activation finds them unset.
        object.SetActive(false);
        auto& dropdown = object.AddComponent<Engine::Dropdown>();
        T& made = object.AddComponent<T>();
        made.dropdownList = &dropdown;
        application->GetContainer().Inject(made);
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

    // Members are destroyed in reverse order: the application goes first, while the sounds bound
    // in it and the folder it was opened over still exist.
    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    Testing::QuietSounds sounds;
    std::unique_ptr<Engine::Application> application;
};

TEST_F(DebugComponentsTest, TheQualityDropdownListsTheLevelsWithTheOneInForceChosenAndLogsEachChange) {
    // Drops whatever was logged while the fixture was built, so the empty-log check below covers
    // the making of the selector alone.
    log.Clear();
    auto& selector = Make<QualitySettingsDropdownSelector>();
    Engine::Dropdown& dropdown = *selector.dropdownList;
    EXPECT_EQ(Options(dropdown), (std::vector<std::string>{"Low", "Medium", "High"}));
    // Counted from zero, Low is 0, Medium 1 and High 2, so the default level of Quality.json is
    // entry 2.
    EXPECT_EQ(dropdown.GetValue(), 2);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Log).empty()) << "the first choice raises nothing";

    dropdown.SetValue(0);
    EXPECT_EQ(
        log.GetTexts(Engine::Log::Level::Log),
        std::vector<std::string>{"<color=green>Changing quality settings: </color>from: \"High\"(2) to: \"Low\"(0)"});
    EXPECT_EQ(selector.GetCurrentQualityIndex(), 0);
    EXPECT_EQ(QualitySettingsDropdownSelector::GetQualityNameByIndex(1), "Medium");
}

TEST_F(DebugComponentsTest, TheHapticTesterListsEveryPresetInOrderStartsOnNoneAndPlaysTheChosenOne) {
    auto& tester = Make<VibrationsTesterComponent>();
    EXPECT_EQ(Options(*tester.dropdownList),
              (std::vector<std::string>{"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                                        "HeavyImpact", "RigidImpact", "SoftImpact", "None"}));
    // Ten entries are listed and "None" is the last of them, hence 9.
    EXPECT_EQ(tester.dropdownList->GetValue(), 9);

    log.Clear();
    tester.InvokeSelectedHaptic();
    // Entry 4 is LightImpact. Moving the dropdown plays nothing by itself: the two invocations
    // leave exactly two presets in the list.
    tester.dropdownList->SetValue(4);
    tester.InvokeSelectedHaptic();
    EXPECT_EQ(sounds.played, (std::vector<HapticTypes>{HapticTypes::None, HapticTypes::LightImpact}))
        << "None passes unchanged";
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Log),
              (std::vector<std::string>{"<color=green>Debug:</color> Invoking HapticType: None",
                                        "<color=green>Debug:</color> Invoking HapticType: LightImpact"}));
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
