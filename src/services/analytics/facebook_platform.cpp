/*
 * Turns game and purchase events into Facebook SDK calls and binds that translation into the
 * module's container. Each tracking method first asks the SDK whether it is initialized, and
 * returns without queuing anything when it is not. Game event parameters pass through
 * ToFacebookValue, while a purchase builds its two parameters directly. The installer also
 * declares the module's signals and checks the app id.
 */
#include "services/analytics/facebook_platform.h"

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "sdk/analytics/facebook.h"

namespace Kestrova::Vortane::Services {
namespace {

Sdk::IFacebook::Value ToFacebookValue(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> Sdk::IFacebook::Value {
            using T = std::decay_t<decltype(held)>;
            // Both integer widths widen to 64 bits and both floating-point widths to double, so an
            // int32 7 arrives as an int64 7. Any other held type must convert to the SDK's value
            // by itself, or the visit does not compile.
            if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>) {
                return static_cast<std::int64_t>(held);
            } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
                return static_cast<double>(held);
            } else {
                return held;
            }
        },
        value);
}

}  // namespace

void FacebookPlatform::TrackGameEvent(std::string_view eventName) {
    if (sdk->IsInitialized()) {
        sdk->LogAppEvent(eventName, std::nullopt, {});
    }
}

void FacebookPlatform::TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    if (!sdk->IsInitialized()) {
        return;
    }
    Sdk::IFacebook::Parameters copied;
    for (const auto& [name, value] : parameters) {
        copied.emplace_back(name, ToFacebookValue(value));
    }
    sdk->LogAppEvent(eventName, std::nullopt, copied);
}

void FacebookPlatform::TrackBusinessEvent(std::string_view currency, double amount, const SpendingInfo& spending,
                                          std::string_view transactionId) {
    if (sdk->IsInitialized()) {
        // The item type serves as the parameter's name and the item id as its value: type "skin"
        // with id "red_01" is sent as skin = red_01.
        sdk->LogPurchase(static_cast<float>(amount), currency,
                         {{spending.ItemType, spending.ItemId}, {"fb_transaction_id", std::string(transactionId)}});
    }
}

void AnalyticsFacebookPlatformInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<IAnalyticsPlatform>().To<FacebookPlatform>();
    auto& bus = container.Resolve<Engine::SignalBus>();
    bus.DeclareSignal<FacebookIdReceived>();
    bus.DeclareSignal<FacebookInitialized>();
}

std::vector<Framework::ModuleVerificationResult> AnalyticsFacebookPlatformInstaller::FindModuleErrors() {
    // A null SDK must be caught before its app id is asked for; both cases give the same error.
    auto* sdk = Engine::Application::Current().GetContainer().TryResolve<Sdk::IFacebook>();
    if (sdk == nullptr || !sdk->HasValidAppId()) {
        return {Framework::ModuleVerificationResult::HasError(
            "Facebook app id is missing. Facebook will not work properly")};
    }
    return {};
}

}  // namespace Kestrova::Vortane::Services
