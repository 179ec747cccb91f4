#include "sdk/device/device.h"

#include "engine/core/data.h"

namespace Kestrova::Vortane::Sdk {

DeviceStandIn::DeviceStandIn(const Engine::Json& script) {
    const Engine::DataSource source("--services");
    const Engine::DataNode device = Engine::DataNode(script, source)["device"];
    device.AllowOnly({"name", "online", "testLab"});
    if (device.Has("name")) {
        model = device["name"].As<std::string>();
    }
    if (device.Has("online")) {
        online = device["online"].As<bool>();
    }
    if (device.Has("testLab")) {
        testLab = device["testLab"].As<bool>();
    }
}

std::optional<std::string> DeviceStandIn::GetSystemSetting(std::string_view name) const {
    if (name == "firebase.test.lab" && testLab) {
        return "true";
    }
    return std::nullopt;
}

}  // namespace Kestrova::Vortane::Sdk
