#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kestrova::Vortane::Sdk {

class Journal;

/// One parameter of an analytics event: an integer, a floating-point number or a text.
struct FirebaseParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

/// The analytics service of the outside SDK. Safe from any thread.
class IFirebaseAnalytics {
public:
    /// The SDK's standard events and parameters.
    static constexpr std::string_view appOpenEvent = "app_open";
    static constexpr std::string_view campaignDetailsEvent = "campaign_details";
    static constexpr std::string_view campaignParameter = "campaign";
    static constexpr std::string_view sourceParameter = "source";

    virtual ~IFirebaseAnalytics() = default;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    /// The parameters in their order.
    virtual void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) = 0;
};

/// The local stand-in: it sends nothing and writes each call to the journal as a call of "firebase", parameters with
/// their own types.
class FirebaseAnalyticsStandIn final : public IFirebaseAnalytics {
public:
    /// With `failing`, every event throws once written.
    explicit FirebaseAnalyticsStandIn(Journal& journal, bool failing = false) : journal(journal), failing(failing) {}

    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) override;

private:
    Journal& journal;
    bool failing;
};

}  // namespace Kestrova::Vortane::Sdk
