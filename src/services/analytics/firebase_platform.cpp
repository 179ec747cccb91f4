/*
 * Sends analytics events to Firebase and sets up the SDK's user data at start-up. The installer
 * binds the platform and hands out an Initializer, whose Prepare sets the user id and a build
 * property and then logs the app-open event. Game events go to LogEvent, their parameters
 * converted one by one by ToParameter. Both paths work through the injected Firebase interface.
 */
#include "services/analytics/firebase_platform.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "sdk/analytics/firebase.h"
#include "services/device/resettable_device_id.h"

namespace Kestrova::Vortane::Services {
namespace {

Sdk::FirebaseParameter ToParameter(const std::string& name, const AnalyticsValue& value) {
    // The visitor is instantiated for every type the variant can hold, so a new alternative
    // without a branch of its own falls to ToText and needs an overload there.
    return std::visit(
        [&name](const auto& held) -> Sdk::FirebaseParameter {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>) {
                return {.name = name, .value = static_cast<std::int64_t>(held)};
            } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
                return {.name = name, .value = static_cast<double>(held)};
            } else if constexpr (std::same_as<T, std::string>) {
                return {.name = name, .value = held};
            } else {
                return {.name = name, .value = ToText(held)};
            }
        },
        value);
}

class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) {
        type.Inject(&Initializer::resettableDeviceId).Inject(&Initializer::sdk);
    }

    // The user id and the property are set before the app-open event, so that they are in place
    // when it is logged. A std::exception at any step is logged and skips the steps after it, but
    // does not reach the caller.
    void Prepare() override {
        try {
            sdk->SetUserId(resettableDeviceId->GetValue());
            // Firebase user properties are text, so the flag is sent as "True" or "False".
            sdk->SetUserProperty("build_is_debug",
                                 Engine::Application::Current().GetIdentity().IsDebug() ? "True" : "False");
            sdk->LogEvent(Sdk::IFirebaseAnalytics::appOpenEvent);
        } catch (const std::exception& exception) {
            Engine::Log::Exception(exception);
        }
    }

private:
    Engine::Injected<ResettableDeviceId> resettableDeviceId;
    Engine::Injected<Sdk::IFirebaseAnalytics> sdk;
};

}  // namespace

void FirebaseAnalyticsPlatform::TrackGameEvent(std::string_view eventName) {
    sdk->LogEvent(eventName);
}

void FirebaseAnalyticsPlatform::TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    std::vector<Sdk::FirebaseParameter> converted;
    converted.reserve(parameters.size());
    // The order of the parameters is kept, and an empty set still logs the event, with an empty
    // list.
    for (const auto& [name, value] : parameters) {
        converted.push_back(ToParameter(name, value));
    }
    sdk->LogEvent(eventName, converted);
}

std::unique_ptr<Framework::IModuleInitializer> FirebaseAnalyticsInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

void FirebaseAnalyticsInstaller::InstallBindings() {
    GetContainer().Bind<IAnalyticsPlatform>().To<FirebaseAnalyticsPlatform>();
}

std::vector<Framework::ModuleVerificationResult> FirebaseAnalyticsInstaller::FindModuleErrors() {
    // Only the presence of the resource is tested; its content is not examined here.
    if (!Engine::Resources::LoadText(configurationFile)) {
        return {Framework::ModuleVerificationResult::HasError(
            "Firebase configuration file is missing. Firebase will not work properly")};
    }
    return {};
}

}  // namespace Kestrova::Vortane::Services
