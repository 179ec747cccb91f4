/*
 * Turns the attribution SDK's calls into journal entries under "adjust". Each method copies the
 * fields of its argument into a JSON object and hands that to the journal. The two tracking calls
 * can then fail on purpose through AnalyticsFailures, while Start does not look at `failing`.
 */
#include "sdk/analytics/adjust.h"

#include "engine/core/json.h"
#include "sdk/analytics/failures.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

void AdjustStandIn::Start(const AdjustConfig& config) {
    Engine::Json args = Engine::Json::Object();
    args.Set("appToken", config.appToken);
    args.Set("environment", config.environment == AdjustEnvironment::Production ? "production" : "sandbox");
    args.Set("externalDeviceId", config.externalDeviceId);
    journal.Record("adjust", "start", std::move(args));
}

void AdjustStandIn::TrackEvent(const AdjustEvent& event) {
    // The callback parameters get an object of their own, so one named "token" cannot clash with
    // the event's token.
    Engine::Json parameters = Engine::Json::Object();
    for (const auto& [name, value] : event.callbackParameters) {
        parameters.Set(name, value);
    }
    Engine::Json args = Engine::Json::Object();
    args.Set("token", event.token);
    args.Set("callbackParameters", std::move(parameters));
    journal.Record("adjust", "trackEvent", std::move(args));
    // Checked after the record, so the journal shows the attempt even though the caller gets an
    // exception.
    if (failing) {
        AnalyticsFailures::Fail("adjust", "trackEvent");
    }
}

void AdjustStandIn::TrackAdRevenue(const AdjustAdRevenue& revenue) {
    Engine::Json args = Engine::Json::Object();
    args.Set("source", revenue.source);
    args.Set("revenue", revenue.revenue);
    args.Set("currency", revenue.currency);
    args.Set("network", revenue.network);
    args.Set("adUnit", revenue.adUnit);
    args.Set("placement", revenue.placement);
    journal.Record("adjust", "trackAdRevenue", std::move(args));
    if (failing) {
        AnalyticsFailures::Fail("adjust", "trackAdRevenue");
    }
}

}  // namespace Kestrova::Vortane::Sdk
