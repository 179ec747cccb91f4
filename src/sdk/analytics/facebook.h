#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/fire_and_forget.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

/// The social SDK, as an app-event and install-attribution service.
class IFacebook {
public:
    using Value = std::variant<std::int64_t, double, bool, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    virtual ~IFacebook() = default;
    virtual bool HasValidAppId() const = 0;
    virtual bool IsInitialized() const = 0;
    /// `completed` runs on a later frame.
    virtual void Init(std::function<void()> completed) = 0;
    virtual void ActivateApp() = 0;
    /// The user id of the current access token, none without a token.
    virtual std::optional<std::string> GetAccessTokenUserId() const = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> value, const Parameters& parameters) = 0;
    virtual void LogPurchase(float amount, std::string_view currency, const Parameters& parameters) = 0;
};

/// The local stand-in, with a valid application id and no access token: each call goes to the journal as a call of
/// "facebook".
class FacebookStandIn final : public IFacebook {
public:
    explicit FacebookStandIn(Journal& journal) : journal(journal) {}

    bool HasValidAppId() const override { return true; }
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> completed) override;
    void ActivateApp() override;
    std::optional<std::string> GetAccessTokenUserId() const override { return std::nullopt; }
    void LogAppEvent(std::string_view name, std::optional<float> value, const Parameters& parameters) override;
    void LogPurchase(float amount, std::string_view currency, const Parameters& parameters) override;

private:
    Engine::FireAndForget CompleteInit(std::function<void()> completed);

    Journal& journal;
    bool initialized = false;
};

}  // namespace Kestrova::Vortane::Sdk
