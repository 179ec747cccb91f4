/*
 * Records each attribution call in the journal and plays back one scripted install result. The
 * constructor reads the optional text, InitSdk stores the receiver, and StartSdk begins a delivery
 * that reaches the receiver a frame later. InitSdk therefore has to run before that frame, or the
 * text is dropped.
 */
#include "sdk/analytics/appsflyer.h"

#include "engine/async/waits.h"
#include "engine/core/data.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

AppsFlyerStandIn::AppsFlyerStandIn(const Engine::Json& script, Journal& journal) : journal(journal) {
    const Engine::DataSource source("--services");
    const Engine::DataNode attribution = Engine::DataNode(script, source)["attribution"];
    attribution.AllowOnly({"conversionData"});
    // Without the member the optional stays empty, and StartSdk then only records its call.
    if (attribution.Has("conversionData")) {
        conversionData = attribution["conversionData"].As<std::string>();
    }
}

void AppsFlyerStandIn::SetIsDebug(bool debug) {
    Engine::Json args = Engine::Json::Object();
    args.Set("debug", debug);
    journal.Record("appsflyer", "setIsDebug", std::move(args));
}

void AppsFlyerStandIn::InitSdk(std::string_view devKey, std::string_view appId,
                               IAppsFlyerConversionReceiver* conversionReceiver) {
    Engine::Json args = Engine::Json::Object();
    args.Set("devKey", devKey);
    args.Set("appId", appId);
    journal.Record("appsflyer", "initSdk", std::move(args));
    receiver = conversionReceiver;
}

void AppsFlyerStandIn::ClearReceiver(const IAppsFlyerConversionReceiver* conversionReceiver) {
    // Only the current receiver can be taken back: if InitSdk registered A and later B, clearing A
    // leaves B in place.
    if (receiver == conversionReceiver) {
        receiver = nullptr;
    }
}

void AppsFlyerStandIn::SetCustomerUserId(std::string_view userId) {
    Engine::Json args = Engine::Json::Object();
    args.Set("userId", userId);
    journal.Record("appsflyer", "setCustomerUserId", std::move(args));
}

void AppsFlyerStandIn::StartSdk() {
    journal.Record("appsflyer", "startSdk", {});
    // Each start begins its own delivery, so two starts hand over the text twice.
    if (conversionData) {
        DeliverConversionData();
    }
}

Engine::FireAndForget AppsFlyerStandIn::DeliverConversionData() {
    co_await Engine::NextFrame();
    if (receiver != nullptr) {
        receiver->OnConversionDataSuccess(*conversionData);
    }
}

void AppsFlyerStandIn::SendEvent(std::string_view name, const Values& values) {
    Engine::Json parameters = Engine::Json::Object();
    for (const auto& [key, value] : values) {
        parameters.Set(key, value);
    }
    Engine::Json args = Engine::Json::Object();
    args.Set("name", name);
    args.Set("values", std::move(parameters));
    journal.Record("appsflyer", "sendEvent", std::move(args));
}

void AppsFlyerStandIn::SetCurrencyCode(std::string_view currency) {
    Engine::Json args = Engine::Json::Object();
    args.Set("currency", currency);
    journal.Record("appsflyer", "setCurrencyCode", std::move(args));
}

void AppsFlyerStandIn::Log(std::string_view method, std::string_view text) {
    Engine::Json args = Engine::Json::Object();
    args.Set("method", method);
    args.Set("text", text);
    journal.Record("appsflyer", "log", std::move(args));
}

}  // namespace Kestrova::Vortane::Sdk
