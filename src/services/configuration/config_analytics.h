#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/configuration/config_meta.h"

namespace Kestrova::Vortane::Sdk {
class IFirebaseAnalytics;
}

namespace Kestrova::Vortane::Services {

class IConfigCache;

/// Sends events straight to the outside analytics service, past the game's analytics platforms.
class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;
    /// The parameters in their order, each as text.
    virtual void SendEvent(std::string_view eventName,
                           const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
};

class AnalyticsWrapper final : public IAnalyticsWrapper {
public:
    static void Describe(Engine::TypeBuilder<AnalyticsWrapper>& type) { type.Inject(&AnalyticsWrapper::analytics); }
    void SendEvent(std::string_view eventName,
                   const std::vector<std::pair<std::string, std::string>>& parameters) override;

private:
    Engine::Injected<Sdk::IFirebaseAnalytics> analytics;
};

/// Reports a configuration value applied to a property whose meta names an A/B test.
class IConfigAnalyticsRouter {
public:
    virtual ~IConfigAnalyticsRouter() = default;
    virtual void SendEventAboutAppliedConfig(std::string_view key, bool useMultiConfig, std::string_view config) = 0;
};

/// The event "ab_test_config_applied" with "config_name", "ab_test_name" and "variant", for a value whose meta (the
/// cached entry's, else the value's own) has a test name.
class ConfigAnalyticsRouter final : public IConfigAnalyticsRouter {
public:
    static constexpr std::string_view EventName = "ab_test_config_applied";

    static void Describe(Engine::TypeBuilder<ConfigAnalyticsRouter>& type) {
        type.Inject(&ConfigAnalyticsRouter::metaExtractor)
            .Inject(&ConfigAnalyticsRouter::configCache)
            .Inject(&ConfigAnalyticsRouter::analyticsWrapper);
    }

    void SendEventAboutAppliedConfig(std::string_view key, bool useMultiConfig, std::string_view config) override;
    static bool ShouldSendEvent(const ConfigMeta& meta) { return meta.abTestName && !meta.abTestName->empty(); }

private:
    std::optional<ConfigMeta> GetMeta(std::string_view key, bool useMultiConfig, std::string_view config);

    Engine::Injected<IMetaExtractor> metaExtractor;
    Engine::Injected<IConfigCache> configCache;
    Engine::Injected<IAnalyticsWrapper> analyticsWrapper;
};

}  // namespace Kestrova::Vortane::Services
