#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/inject/contracts.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Sdk {
class IDevice;
}

namespace Kestrova::Vortane::Services {

/// One parameter's value, of its own type; each platform converts it for its service.
using AnalyticsValue = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string>;
/// An event's parameters in their order.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The value as text: integers in decimal digits, numbers with a decimal point, booleans as "True" and "False".
std::string ToText(const AnalyticsValue& value);

/// What a purchase bought, for the platforms' purchase calls.
struct SpendingInfo {
    std::string ItemType;
    std::string ItemId;
};

/// One outside analytics service, reached through the facade by its tags.
class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;
    /// Fixed per platform, compared exactly.
    virtual std::vector<std::string> GetTags() const = 0;
    virtual void TrackGameEvent(std::string_view eventName) = 0;
    virtual void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

/// Hands an event to every platform whose tags hold the given tag (to every platform without a tag; the debug log
/// sees them all), keeping one platform's failure from the others.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void TrackGameEvent(std::string_view eventName) = 0;
    virtual void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
    virtual void TrackGameEventWithTag(std::string_view tag, std::string_view eventName) = 0;
    virtual void TrackGameEventWithTag(std::string_view tag, std::string_view eventName,
                                       const AnalyticsParameters& parameters) = 0;
};

/// Whether the game runs on a cloud test device, where no event may reach a service.
class TestLabDetector final {
public:
    static constexpr std::string_view settingName = "firebase.test.lab";

    static void Describe(Engine::TypeBuilder<TestLabDetector>& type) { type.Inject(&TestLabDetector::device); }

    /// For code that builds one by hand.
    void SetDevice(Sdk::IDevice& onDevice) { device.Set(&onDevice); }
    /// Reads the device's system setting; an error of the device's calls reaches the caller.
    void Detect();
    bool IsRunningInTestLab() const { return runningInTestLab; }

private:
    Engine::Injected<Sdk::IDevice> device;
    bool runningInTestLab = false;
};

class Analytics final : public IAnalytics, public Engine::IInitializable {
public:
    explicit Analytics(const TestLabDetector& testLab) : testLab(testLab) {}

    /// On a test device, forgets every platform.
    void Initialize() override;
    /// Every platform bound in the container, in binding order.
    void SetPlatforms(std::vector<IAnalyticsPlatform*> bound) { platforms = std::move(bound); }
    const std::vector<IAnalyticsPlatform*>& GetPlatforms() const { return platforms; }

    void TrackGameEvent(std::string_view eventName) override;
    void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void TrackGameEventWithTag(std::string_view tag, std::string_view eventName) override;
    void TrackGameEventWithTag(std::string_view tag, std::string_view eventName,
                               const AnalyticsParameters& parameters) override;

private:
    void Deliver(std::string_view tag, std::string_view eventName, const AnalyticsParameters* parameters);

    const TestLabDetector& testLab;
    std::vector<IAnalyticsPlatform*> platforms;
};

/// The base of the routers that turn the game's signals into events: they subscribe once, as the container starts.
class AnalyticEventsRouter : public Engine::IInitializable {
public:
    template <class T>
    static void DescribeRouter(Engine::TypeBuilder<T>& type) {
        type.Inject(&T::analytics);
    }

    void Initialize() override { Subscribe(); }
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

protected:
    Engine::Injected<IAnalytics> analytics;
};

enum class AnalyticsTagsRouterMode : std::int32_t { None = 0, Specific = 1, All = 2 };

/// A router that sends each event once per tag of its list, or to every platform.
class SpecificTagsEventsRouter : public AnalyticEventsRouter {
public:
    virtual AnalyticsTagsRouterMode GetRouterMode() const = 0;
    virtual const std::vector<std::string>* GetSpecifiedTags() const = 0;

protected:
    void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters);
    void TrackGameEvent(std::string_view eventName);

private:
    void Send(std::string_view eventName, const AnalyticsParameters* parameters);
};

/// Logs every event, in debug builds.
class DebugLogAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string> GetTags() const override { return {"DebugLog", "dl"}; }
    void TrackGameEvent(std::string_view eventName) override;
    void TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
};

/// The module "Nimbrel.Analytics": the facade, filled with every platform that the modules bound.
class AnalyticsInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Analytics"; }
    Framework::Priority GetPriority() const override { return Framework::Priority::High; }

protected:
    void InstallBindings() override;
};

/// The module "Nimbrel.Analytics.DebugLog", in debug builds.
class DebugLogAnalyticsInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Analytics.DebugLog"; }
    Framework::BuildType GetSupportedBuildType() const override { return Framework::BuildType::Debug; }

protected:
    void InstallBindings() override;
};

}  // namespace Kestrova::Vortane::Services
