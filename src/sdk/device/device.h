#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace Kestrova::Vortane::Sdk {

/// What the game asks of the phone it runs on.
class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string GetModel() const = 0;
    /// Whether the phone reports any internet reachability, by the mobile network or a local one.
    virtual bool IsReachable() const = 0;
    /// A system setting by name, none when the system has no such setting.
    virtual std::optional<std::string> GetSystemSetting(std::string_view name) const = 0;
};

/// The local stand-in, scripted by the "device" member of the services' script: `name` (the model, "Desktop"),
/// `online` (true) and `testLab` (false), which sets the system setting "firebase.test.lab" to "true".
class DeviceStandIn final : public IDevice {
public:
    /// Throws DataError naming "--services" and the member for a value it cannot use.
    explicit DeviceStandIn(const Engine::Json& script);

    std::string GetModel() const override { return model; }
    bool IsReachable() const override { return online; }
    std::optional<std::string> GetSystemSetting(std::string_view name) const override;

private:
    std::string model = "Desktop";
    bool online = true;
    bool testLab = false;
};

}  // namespace Kestrova::Vortane::Sdk
