/*
 * Writes named events with text parameters to the journal, nesting the parameters in an object of
 * their own so that one called "name" cannot clash with the name of the event.
 */
#include "sdk/analytics/analytics.h"

#include "engine/core/json.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

void EventAnalyticsStandIn::LogEvent(std::string_view name,
                                     const std::vector<std::pair<std::string, std::string>>& parameters) {
    Engine::Json values = Engine::Json::Object();
    for (const auto& [key, value] : parameters) {
        values.Set(key, value);
    }
    Engine::Json args = Engine::Json::Object();
    args.Set("name", name);
    args.Set("parameters", std::move(values));
    journal.Record("firebase", "logEvent", std::move(args));
}

}  // namespace Kestrova::Vortane::Sdk
