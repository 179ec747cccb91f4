#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrova::Vortane::Sdk {

class Journal;

enum class AdjustEnvironment : std::int32_t { Sandbox = 0, Production = 1 };

/// One event of the attribution SDK: a token from its dashboard and text callback parameters.
struct AdjustEvent {
    explicit AdjustEvent(std::string token) : token(std::move(token)) {}
    void AddCallbackParameter(std::string name, std::string value) {
        callbackParameters.emplace_back(std::move(name), std::move(value));
    }

    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

/// One paid ad impression for the attribution SDK.
struct AdjustAdRevenue {
    explicit AdjustAdRevenue(std::string source) : source(std::move(source)) {}
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }

    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

/// How the attribution SDK starts.
struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Sandbox;
    std::string externalDeviceId;
};

/// The attribution SDK that names events by token.
class IAdjust {
public:
    virtual ~IAdjust() = default;
    virtual void Start(const AdjustConfig& config) = 0;
    virtual void TrackEvent(const AdjustEvent& event) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
};

/// The local stand-in: each call goes to the journal as a call of "adjust".
class AdjustStandIn final : public IAdjust {
public:
    /// With `failing`, every event and revenue report throws once written.
    explicit AdjustStandIn(Journal& journal, bool failing = false) : journal(journal), failing(failing) {}

    void Start(const AdjustConfig& config) override;
    void TrackEvent(const AdjustEvent& event) override;
    void TrackAdRevenue(const AdjustAdRevenue& revenue) override;

private:
    Journal& journal;
    bool failing;
};

}  // namespace Kestrova::Vortane::Sdk
