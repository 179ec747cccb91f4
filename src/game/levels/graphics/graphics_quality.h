#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "services/configuration/configurable.h"

namespace Kestrova::Vortane::Sdk {
class IDevice;
}  // namespace Kestrova::Vortane::Sdk

namespace Kestrova::Vortane::Game {

/// The quality level that a platform starts with.
struct GeneralGraphicsConfig {
    static void Describe(Engine::TypeBuilder<GeneralGraphicsConfig>& type) {
        type.Field("DefaultQualityLevelName", &GeneralGraphicsConfig::DefaultQualityLevelName);
    }

    std::string DefaultQualityLevelName;
};

/// The phones that draw at a lower level.
struct LowPerformanceDevicesConfig {
    static void Describe(Engine::TypeBuilder<LowPerformanceDevicesConfig>& type) {
        type.Field("ApplyDevicesList", &LowPerformanceDevicesConfig::ApplyDevicesList)
            .Field("TargetQualityLevelName", &LowPerformanceDevicesConfig::TargetQualityLevelName)
            .Field("LowPerformanceDevices", &LowPerformanceDevicesConfig::LowPerformanceDevices);
    }

    /// False whenever the list is not applied. With full matching an entry must be the name itself; otherwise an
    /// entry that holds the name (case and all) is enough, so "Brand Model K2 Plus" holds "Model K2".
    bool Contains(std::string_view deviceName, bool useFullMatching) const;

    bool ApplyDevicesList = false;
    std::string TargetQualityLevelName;
    std::vector<std::string> LowPerformanceDevices;
};

/// The graphics' configuration: "graphics_general_android", "graphics_general_ios" and
/// "graphics_low_performance_devices".
class GraphicsConfigsProvider final {
public:
    static void DescribeConfig(Services::ConfigurableBuilder<GraphicsConfigsProvider>& type) {
        type.JsonProperty("AndroidGeneralConfig", &GraphicsConfigsProvider::AndroidGeneralConfig,
                          {.Key = "graphics_general_android"})
            .JsonProperty("IosGeneralConfig", &GraphicsConfigsProvider::IosGeneralConfig,
                          {.Key = "graphics_general_ios"})
            .JsonProperty("LowPerformanceDevicesConfig", &GraphicsConfigsProvider::LowPerformanceDevicesConfig,
                          {.Key = "graphics_low_performance_devices"});
    }

    /// The platform's: this build's is the Android one.
    const GeneralGraphicsConfig& GetGeneralConfig() const { return AndroidGeneralConfig; }

    GeneralGraphicsConfig AndroidGeneralConfig;
    GeneralGraphicsConfig IosGeneralConfig;
    Game::LowPerformanceDevicesConfig LowPerformanceDevicesConfig;
};

/// Chooses the graphics' quality level once the game scene has loaded: the configured default, or the weak
/// devices' level on a listed phone; a name that the graphics do not know changes nothing. It logs a report of
/// the choice and never holds its chain.
class AdjustGraphicsQualityCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<AdjustGraphicsQualityCommand>& type) {
        type.Inject(&AdjustGraphicsQualityCommand::GraphicsConfigsProvider)
            .Inject(&AdjustGraphicsQualityCommand::Device);
    }

    Engine::Injected<Game::GraphicsConfigsProvider> GraphicsConfigsProvider;
    Engine::Injected<Sdk::IDevice> Device;

protected:
    void Run() override;
};

}  // namespace Kestrova::Vortane::Game
