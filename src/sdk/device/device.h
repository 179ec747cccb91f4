#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

/// What the game asks of the phone it runs on.
class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string GetModel() const = 0;
    /// Whether the phone reports any internet reachability, by the mobile network or a local one.
    virtual bool IsReachable() const = 0;
    /// A system setting by name, none when the system has no such setting.
    virtual std::optional<std::string> GetSystemSetting(std::string_view name) const = 0;
    /// Hands the address to the phone's browser.
    virtual void OpenUrl(std::string_view url) = 0;
};

/// The local stand-in, scripted by the "device" member of the services' script: `name` (the model, "Desktop"),
/// `online` (true) and `testLab` (false), which sets the system setting "firebase.test.lab" to "true". It opens no
/// browser: an address to open is logged and written to the journal as the call "openUrl" of "device".
class DeviceStandIn final : public IDevice {
public:
    /// Throws DataError naming "--services" and the member for a value it cannot use; `journal` must outlive the
    /// stand-in.
    DeviceStandIn(const Engine::Json& script, Journal& journal);

    std::string GetModel() const override { return model; }
    bool IsReachable() const override { return online; }
    std::optional<std::string> GetSystemSetting(std::string_view name) const override;
    void OpenUrl(std::string_view url) override;

private:
    Journal& journal;
    std::string model = "Desktop";
    bool online = true;
    bool testLab = false;
};

}  // namespace Kestrova::Vortane::Sdk
