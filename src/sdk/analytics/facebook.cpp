/*
 * Records the social SDK's calls in the journal and imitates its delayed start. Init writes its
 * entry at once, then CompleteInit waits a frame before it marks the SDK ready and calls back. The
 * event calls do not check for that readiness.
 */
#include "sdk/analytics/facebook.h"

#include "engine/async/waits.h"
#include "engine/core/json.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {
namespace {

Engine::Json ToJson(const IFacebook::Parameters& parameters) {
    Engine::Json values = Engine::Json::Object();
    for (const auto& [name, value] : parameters) {
        // Each alternative of the variant becomes JSON of its own type, so true stays a boolean.
        values.Set(name, std::visit([](const auto& held) { return Engine::Json(held); }, value));
    }
    return values;
}

}  // namespace

void FacebookStandIn::Init(std::function<void()> completed) {
    journal.Record("facebook", "init", {});
    CompleteInit(std::move(completed));
}

// The callback is held by value so that it lives on across the wait, after Init has returned.
Engine::FireAndForget FacebookStandIn::CompleteInit(std::function<void()> completed) {
    co_await Engine::NextFrame();
    // Set before the callback, which may ask IsInitialized.
    initialized = true;
    if (completed) {
        completed();
    }
}

void FacebookStandIn::ActivateApp() {
    journal.Record("facebook", "activateApp", {});
}

void FacebookStandIn::LogAppEvent(std::string_view name, std::optional<float> value, const Parameters& parameters) {
    Engine::Json args = Engine::Json::Object();
    args.Set("name", name);
    // No value is written as null, distinct from a real 0.
    args.Set("value", value ? Engine::Json(*value) : Engine::Json(nullptr));
    args.Set("parameters", ToJson(parameters));
    journal.Record("facebook", "logAppEvent", std::move(args));
}

void FacebookStandIn::LogPurchase(float amount, std::string_view currency, const Parameters& parameters) {
    Engine::Json args = Engine::Json::Object();
    args.Set("amount", amount);
    args.Set("currency", currency);
    args.Set("parameters", ToJson(parameters));
    journal.Record("facebook", "logPurchase", std::move(args));
}

}  // namespace Kestrova::Vortane::Sdk
