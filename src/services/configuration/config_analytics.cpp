/*
 * Reports applied configuration values that belong to an A/B test to Firebase. The router finds
 * the value's meta, drops values without a test name, and passes the rest to the wrapper, which
 * turns the text pairs into Firebase parameters.
 */
#include "services/configuration/config_analytics.h"

#include "engine/core/log.h"
#include "sdk/analytics/firebase.h"
#include "services/configuration/config_cache.h"

namespace Kestrova::Vortane::Services {

void AnalyticsWrapper::SendEvent(std::string_view eventName,
                                 const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<Sdk::FirebaseParameter> values;
    values.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        values.push_back({.name = name, .value = value});
    }
    analytics->LogEvent(eventName, values);
}

std::optional<ConfigMeta> ConfigAnalyticsRouter::GetMeta(std::string_view key, bool useMultiConfig,
                                                         std::string_view config) {
    // The cache's entry wins over the passed text, which is parsed only when GetConfig gives
    // nothing. GetConfig can itself fetch and store an entry, so this lookup may change the cache.
    if (const std::optional<Config> cached = configCache->GetConfig(key, useMultiConfig)) {
        return cached->meta;
    }
    try {
        return metaExtractor->SplitConfig(config).meta;
    } catch (const std::exception& error) {
        Engine::Log::Error("Failed to parse config for analytics: " + std::string(config));
        Engine::Log::Exception(error);
        return std::nullopt;
    }
}

void ConfigAnalyticsRouter::SendEventAboutAppliedConfig(std::string_view key, bool useMultiConfig,
                                                        std::string_view config) {
    const std::optional<ConfigMeta> meta = GetMeta(key, useMultiConfig, config);
    // Text that cannot be parsed is logged in GetMeta and again here, and no event is sent.
    if (!meta) {
        Engine::Log::Error("Failed to get meta for config: " + std::string(key) + "\n" + std::string(config));
        return;
    }
    // This check must come before the event is built, because the test name is dereferenced there
    // without another test. A missing variant is sent as empty text instead.
    if (!ShouldSendEvent(*meta)) {
        return;
    }
    analyticsWrapper->SendEvent(EventName, {{"config_name", std::string(key)},
                                            {"ab_test_name", *meta->abTestName},
                                            {"variant", meta->abVariant.value_or("")}});
}

}  // namespace Kestrova::Vortane::Services
