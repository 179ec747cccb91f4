/*
 * Picks the quality level to run with and logs how it was reached. The choice starts from the
 * current level, is replaced by the configured default and then by the target for weak devices,
 * each only when its name is known to the engine. With levels Low, Medium and High and Medium
 * current, a default of High gives index 2, and a weak device with the target Low ends at 0.
 */
#include "game/levels/graphics/graphics_quality.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/quality.h"
#include "framework/tools/extensions.h"
#include "sdk/device/device.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The index of the name, or none, with the error that says so.
int FindLevel(const std::vector<std::string>& names, const std::string& name, std::string_view purpose) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) {
        // The text is passed as an argument, not as the format, so that braces in a configured
        // name are not read as placeholders.
        Engine::Log::Error("{0}", "Target quality level name `" + name + "` for `" + std::string(purpose) +
                                      "` wasn't present in available quality settings names list.");
        return -1;
    }
    return static_cast<int>(found - names.begin());
}

}  // namespace

bool LowPerformanceDevicesConfig::Contains(std::string_view deviceName, bool useFullMatching) const {
    if (!ApplyDevicesList) {
        return false;
    }
    return std::ranges::any_of(LowPerformanceDevices, [deviceName, useFullMatching](const std::string& entry) {
        // Without full matching it is enough that the entry contains the device name: the entry
        // "Alpha 10 Lite" matches the device "Alpha 10".
        return useFullMatching ? entry == deviceName : entry.find(deviceName) != std::string::npos;
    });
}

void AdjustGraphicsQualityCommand::Run() {
    int index = Engine::QualityLevels::GetCurrent();
    const std::vector<std::string> names = Engine::QualityLevels::GetNames();
    // An index outside the list gives an empty name, so that the report can be written even
    // without any levels.
    const auto nameOf = [&names](int i) {
        return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string();
    };
    const std::string deviceName = Device->GetModel();
    std::string report = Framework::ToYellow("Graphics quality adjustment report:\n");
    report += "Device name: " + deviceName + ".\n";
    report += Engine::Format("Base quality level: `{0}`({1}).\n", nameOf(index), index);

    const int configured =
        FindLevel(names, GraphicsConfigsProvider->GetGeneralConfig().DefaultQualityLevelName, "Default quality level");
    if (configured >= 0) {
        index = configured;
        report += Engine::Format("Configured default quality level: `{0}`({1}).\n", nameOf(index), index);
    }
    const Game::LowPerformanceDevicesConfig& weak = GraphicsConfigsProvider->LowPerformanceDevicesConfig;
    // Comes after the default, so that it wins over it. The target is taken by name and not
    // compared with the level chosen so far.
    if (weak.Contains(deviceName, false)) {
        const int lowered = FindLevel(names, weak.TargetQualityLevelName, "Low performance devices");
        if (lowered >= 0) {
            index = lowered;
            report += Engine::Format("Low performance based quality level: `{0}`({1}).\n", nameOf(index), index);
        }
    }
    report += Framework::ToYellow(Engine::Format("Resulting quality level: `{0}`({1}).\n", nameOf(index), index));
    Engine::Log::Info("{0}", report);
    // Without any levels there is no index to set; the report is logged all the same.
    if (!names.empty()) {
        Engine::QualityLevels::SetCurrent(index);
    }
}

}  // namespace Kestrova::Vortane::Game
