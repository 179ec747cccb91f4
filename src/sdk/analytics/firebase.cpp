/*
 * Writes user data and events to the journal under "firebase". Both LogEvent overloads record
 * first and then throw when `failing` is set, so the attempt stays visible. The user calls do not
 * look at the flag.
 */
#include "sdk/analytics/firebase.h"

#include "engine/core/json.h"
#include "sdk/analytics/failures.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

void FirebaseAnalyticsStandIn::SetUserId(std::string_view userId) {
    Engine::Json args = Engine::Json::Object();
    args.Set("userId", userId);
    journal.Record("firebase", "setUserId", std::move(args));
}

void FirebaseAnalyticsStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    Engine::Json args = Engine::Json::Object();
    args.Set("name", name);
    args.Set("value", value);
    journal.Record("firebase", "setUserProperty", std::move(args));
}

// This overload leaves "parameters" out of the entry, while the other one given an empty list
// writes an empty object, so the journal tells the two apart.
void FirebaseAnalyticsStandIn::LogEvent(std::string_view name) {
    Engine::Json args = Engine::Json::Object();
    args.Set("name", name);
    journal.Record("firebase", "logEvent", std::move(args));
    if (failing) {
        AnalyticsFailures::Fail("firebase", "logEvent");
    }
}

void FirebaseAnalyticsStandIn::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) {
    Engine::Json values = Engine::Json::Object();
    for (const FirebaseParameter& parameter : parameters) {
        // The visit picks the JSON type from the held alternative: the integer 3 is written as a
        // number, the text "3" as a string.
        values.Set(parameter.name, std::visit([](const auto& value) { return Engine::Json(value); }, parameter.value));
    }
    Engine::Json args = Engine::Json::Object();
    args.Set("name", name);
    args.Set("parameters", std::move(values));
    journal.Record("firebase", "logEvent", std::move(args));
    if (failing) {
        AnalyticsFailures::Fail("firebase", "logEvent");
    }
}

}  // namespace Kestrova::Vortane::Sdk
