/*
 * Answers questions about the phone from values read once from the script, and records addresses
 * to open instead of opening them.
 */
#include "sdk/device/device.h"

#include "engine/core/data.h"
#include "engine/core/log.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

DeviceStandIn::DeviceStandIn(const Engine::Json& script, Journal& journal) : journal(journal) {
    const Engine::DataSource source("--services");
    const Engine::DataNode device = Engine::DataNode(script, source)["device"];
    device.AllowOnly({"name", "online", "testLab"});
    // Each member is optional, and a missing one keeps the default given in the class.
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
    // With `testLab` false the setting is absent, not "false", so callers must treat no value as
    // off, as they do for names unknown here.
    if (name == "firebase.test.lab" && testLab) {
        return "true";
    }
    return std::nullopt;
}

void DeviceStandIn::OpenUrl(std::string_view url) {
    Engine::Log::Info("Opening {0}", url);
    Engine::Json args = Engine::Json::Object();
    args.Set("url", url);
    journal.Record("device", "openUrl", std::move(args));
}

}  // namespace Kestrova::Vortane::Sdk
