/*
 * Runs the graphics quality command against a fake device, then checks the engine's current
 * quality level and the logged texts. Fixture tests fill `configs` and call Adjust, which executes
 * a new command and returns the messages of one log level. The quality level is static engine
 * state shared by the whole process, so the fixture resets it on both sides of a test. The
 * matching rule of the device list is checked separately, on a plain config value.
 */
#include "game/levels/graphics/graphics_quality.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/render/quality.h"
#include "engine/render/render_types.h"
#include "engine/scene/type_registry.h"
#include "sdk/device/device.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

class TestDevice final : public Sdk::IDevice {
public:
    std::string GetModel() const override { return model; }
    bool IsReachable() const override { return true; }
    std::optional<std::string> GetSystemSetting(std::string_view /*name*/) const override { return std::nullopt; }
    void OpenUrl(std::string_view /*url*/) override {}

    std::string model = "Model K2";
};

/// The shipped quality levels, Low, Medium and High, with the engine at High, as the game starts.
class GraphicsQuality : public ::testing::Test {
protected:
    GraphicsQuality() {
        Engine::AddRenderTypes(types);
        // Without the reset a level left by an earlier test would be the base level, and the tests
        // count on starting from High, index 2.
        Engine::QualityLevels::ResetCurrent();
    }
    ~GraphicsQuality() override { Engine::QualityLevels::ResetCurrent(); }

    /// The report and the errors that choosing logs.
    std::vector<std::string> Adjust(Engine::Log::Level level) {
        // A capture per call keeps the messages of an earlier Adjust out of the result, so a
        // second call in one test can be counted by itself.
        const Engine::Testing::LogCapture log;
        AdjustGraphicsQualityCommand command;
        // The command borrows both objects from the fixture, and they have to be set before
        // Execute runs.
        command.GraphicsConfigsProvider.Set(&configs);
        command.Device.Set(&device);
        const Engine::Task<> done = command.Execute();
        // The callers read the quality level right after this, so the command has to finish inside
        // Execute without waiting for a frame.
        EXPECT_TRUE(done.IsCompleted()) << "the choice holds its chain";
        return log.GetTexts(level);
    }

    Engine::Testing::TestWorld test;
    Engine::TypeRegistry types;
    Engine::Content content{VORTANE_CONTENT, types};
    GraphicsConfigsProvider configs;
    TestDevice device;
};

TEST_F(GraphicsQuality, TheConfiguredDefaultReplacesTheEnginesLevelAndTheReportSaysHow) {
    ASSERT_EQ(Engine::QualityLevels::GetNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
    ASSERT_EQ(Engine::QualityLevels::GetCurrent(), 2);
    configs.AndroidGeneralConfig.DefaultQualityLevelName = "Medium";
    // Low would give index 0, so the 1 expected below shows which of the two records was read.
    configs.IosGeneralConfig.DefaultQualityLevelName = "Low";
    const std::vector<std::string> report = Adjust(Engine::Log::Level::Log);
    EXPECT_EQ(Engine::QualityLevels::GetCurrent(), 1) << "the iOS record is never used";
    ASSERT_EQ(report.size(), 1U) << "the report is one message";
    EXPECT_EQ(report[0],
              "<color=#FFEB04>Graphics quality adjustment report:\n</color>Device name: Model K2.\n"
              "Base quality level: `High`(2).\nConfigured default quality level: `Medium`(1).\n"
              "<color=#FFEB04>Resulting quality level: `Medium`(1).\n</color>");
}

TEST_F(GraphicsQuality, AListedWeakDeviceTakesTheLowerLevelOnlyWhileTheListApplies) {
    configs.AndroidGeneralConfig.DefaultQualityLevelName = "Medium";
    // The entry is longer than the device's name, so this matches by containing it, not by
    // equality. The list's Low, 0, then wins over the configured Medium, 1.
    configs.LowPerformanceDevicesConfig = {
        .ApplyDevicesList = true, .TargetQualityLevelName = "Low", .LowPerformanceDevices = {"Brand Model K2 Plus"}};
    const std::vector<std::string> report = Adjust(Engine::Log::Level::Log);
    EXPECT_EQ(Engine::QualityLevels::GetCurrent(), 0);
    ASSERT_EQ(report.size(), 1U);
    EXPECT_NE(report[0].find("Low performance based quality level: `Low`(0).\n"), std::string::npos) << report[0];

    // The engine still stands at 0 from the run before, so the 1 below comes from applying the
    // configured default again.
    configs.LowPerformanceDevicesConfig.ApplyDevicesList = false;
    Adjust(Engine::Log::Level::Log);
    EXPECT_EQ(Engine::QualityLevels::GetCurrent(), 1) << "a list that does not apply is ignored";
}

TEST_F(GraphicsQuality, ANameThatTheEngineDoesNotListIsAnErrorAndChangesNothing) {
    configs.AndroidGeneralConfig.DefaultQualityLevelName = "Ultra";
    configs.LowPerformanceDevicesConfig = {
        .ApplyDevicesList = true, .TargetQualityLevelName = "Lowest", .LowPerformanceDevices = {"Model K2"}};
    // Both names are looked up even though the first fails, and the errors come in that order: the
    // default first, then the device list.
    EXPECT_EQ(Adjust(Engine::Log::Level::Error),
              (std::vector<std::string>{"Target quality level name `Ultra` for `Default quality level` wasn't present "
                                        "in available quality settings names list.",
                                        "Target quality level name `Lowest` for `Low performance devices` wasn't "
                                        "present in available quality settings names list."}));
    EXPECT_EQ(Engine::QualityLevels::GetCurrent(), 2);

    // One bad name is left, the default, hence one error. The device step runs all the same and
    // takes the engine from 2 to 0.
    configs.LowPerformanceDevicesConfig.TargetQualityLevelName = "Low";
    EXPECT_EQ(Adjust(Engine::Log::Level::Error).size(), 1U);
    EXPECT_EQ(Engine::QualityLevels::GetCurrent(), 0) << "the device list still applies";
}

TEST(LowPerformanceDevices, AnEntryHoldsTheNameOrWithFullMatchingIsIt) {
    LowPerformanceDevicesConfig list{.ApplyDevicesList = true, .LowPerformanceDevices = {"Brand Model K2 Plus"}};
    // The direction counts: the list entry has to contain the device's name, not the other way
    // round.
    EXPECT_TRUE(list.Contains("Model K2", false));
    EXPECT_FALSE(list.Contains("model k2", false)) << "case counts";
    EXPECT_FALSE(list.Contains("Model K2", true));
    EXPECT_TRUE(list.Contains("Brand Model K2 Plus", true));
    // Even an exact entry is refused now, so Contains checks the switch itself and callers need
    // not.
    list.ApplyDevicesList = false;
    EXPECT_FALSE(list.Contains("Brand Model K2 Plus", true));
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
