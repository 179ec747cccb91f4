#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/core/json.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

/// Where the attribution SDK delivers what it learned of the install, each as the SDK's JSON text.
class IAppsFlyerConversionReceiver {
public:
    virtual ~IAppsFlyerConversionReceiver() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The attribution SDK that tells which campaign brought the player.
class IAppsFlyer {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    virtual ~IAppsFlyer() = default;
    virtual void SetIsDebug(bool debug) = 0;
    /// `receiver` must outlive the SDK's use of it, or be taken back with ClearReceiver.
    virtual void InitSdk(std::string_view devKey, std::string_view appId, IAppsFlyerConversionReceiver* receiver) = 0;
    virtual void ClearReceiver(const IAppsFlyerConversionReceiver* receiver) = 0;
    virtual void SetCustomerUserId(std::string_view userId) = 0;
    virtual void StartSdk() = 0;
    virtual void SendEvent(std::string_view name, const Values& values) = 0;
    virtual void SetCurrencyCode(std::string_view currency) = 0;
    /// A line of the SDK's own log.
    virtual void Log(std::string_view method, std::string_view text) = 0;
};

/// The local stand-in: each call goes to the journal as a call of "appsflyer". After its start it hands the
/// receiver, on a later frame, the text of the services' script member `attribution.conversionData`, unread, when the
/// script has one.
class AppsFlyerStandIn final : public IAppsFlyer {
public:
    AppsFlyerStandIn(const Engine::Json& script, Journal& journal);

    void SetIsDebug(bool debug) override;
    void InitSdk(std::string_view devKey, std::string_view appId, IAppsFlyerConversionReceiver* receiver) override;
    void ClearReceiver(const IAppsFlyerConversionReceiver* receiver) override;
    void SetCustomerUserId(std::string_view userId) override;
    void StartSdk() override;
    void SendEvent(std::string_view name, const Values& values) override;
    void SetCurrencyCode(std::string_view currency) override;
    void Log(std::string_view method, std::string_view text) override;

private:
    Engine::FireAndForget DeliverConversionData();

    Journal& journal;
    std::optional<std::string> conversionData;
    IAppsFlyerConversionReceiver* receiver = nullptr;
};

}  // namespace Kestrova::Vortane::Sdk
