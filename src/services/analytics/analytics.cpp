/*
 * Fans game events out to the analytics platforms. The installer builds the facade from the test
 * lab detector and the bound platforms, and `Initialize` empties the list on a test device, so
 * `Detect` has to run before it. The public tracking calls all meet in `Deliver`, which picks
 * platforms by tag. Routers sit above the facade and turn one event into none, one or several of
 * its calls. Parameters travel inside as a pointer, where null selects the overload without
 * parameters.
 */
#include "services/analytics/analytics.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/inject/container.h"
#include "sdk/device/device.h"

namespace Kestrova::Vortane::Services {

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            // The branch is chosen at compile time for each held type. Booleans need their own to
            // give "True" and "False"; the number types share the engine's conversion.
            if constexpr (std::same_as<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::same_as<T, std::string>) {
                return held;
            } else {
                return Engine::ToText(held);
            }
        },
        value);
}

void TestLabDetector::Detect() {
    const std::optional<std::string> setting = device->GetSystemSetting(settingName);
    Engine::Log::Info("Running in test lab = {0}", setting.value_or(""));
    // Only the exact text "true" counts: a missing setting, "True" or "1" gives false. If reading
    // the setting throws, the flag keeps its earlier value.
    runningInTestLab = setting == "true";
}

void Analytics::Initialize() {
    // The flag is read once, here; a detection that ends later no longer removes the platforms.
    // With the list empty, each event stops at the warning in `Deliver`.
    if (testLab.IsRunningInTestLab()) {
        platforms.clear();
    }
}

void Analytics::TrackGameEvent(std::string_view eventName) {
    // The empty tag stands for no filter, so a caller that passes an empty tag to the tagged calls
    // reaches every platform as well.
    Deliver({}, eventName, nullptr);
}

void Analytics::TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    Deliver({}, eventName, &parameters);
}

void Analytics::TrackGameEventWithTag(std::string_view tag, std::string_view eventName) {
    Deliver(tag, eventName, nullptr);
}

void Analytics::TrackGameEventWithTag(std::string_view tag, std::string_view eventName,
                                      const AnalyticsParameters& parameters) {
    Deliver(tag, eventName, &parameters);
}

void Analytics::Deliver(std::string_view tag, std::string_view eventName, const AnalyticsParameters* parameters) {
    if (platforms.empty()) {
        Engine::Log::Warning("No analytics platforms connected");
        return;
    }
    for (IAnalyticsPlatform* platform : platforms) {
        // The try block sits inside the loop, so a platform that throws from `GetTags` or from
        // tracking loses this event alone and the next platform still gets it.
        try {
            const std::vector<std::string> tags = platform->GetTags();
            // A platform tagged {"DebugLog", "dl"} is selected for any tag. One tagged {"shop"} is
            // selected for "shop" or no tag, but not for "Shop".
            const bool selected = tag.empty() || std::ranges::find(tags, tag) != tags.end() ||
                                  std::ranges::find(tags, "DebugLog") != tags.end();
            if (!selected) {
                continue;
            }
            if (parameters != nullptr) {
                platform->TrackGameEvent(eventName, *parameters);
            } else {
                platform->TrackGameEvent(eventName);
            }
        } catch (const std::exception& exception) {
            Engine::Log::Exception(exception);
        }
    }
}

void SpecificTagsEventsRouter::TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    Send(eventName, &parameters);
}

void SpecificTagsEventsRouter::TrackGameEvent(std::string_view eventName) {
    Send(eventName, nullptr);
}

// Mode `All` makes one untagged call. Mode `Specific` makes one call per listed tag, so a platform
// that holds two of the tags gets the event twice, and with three tags the debug log shows it
// three times.
void SpecificTagsEventsRouter::Send(std::string_view eventName, const AnalyticsParameters* parameters) {
    const AnalyticsTagsRouterMode mode = GetRouterMode();
    if (mode == AnalyticsTagsRouterMode::All) {
        if (parameters != nullptr) {
            analytics->TrackGameEvent(eventName, *parameters);
        } else {
            analytics->TrackGameEvent(eventName);
        }
        return;
    }
    const std::vector<std::string>* tags = GetSpecifiedTags();
    // Mode `None` ends here, and so does a null list, without a message. An empty list passes,
    // logs the warning and then sends nothing, as the loop has no tags.
    if (mode != AnalyticsTagsRouterMode::Specific || tags == nullptr) {
        return;
    }
    if (tags->empty()) {
        Engine::Log::Warning("Router mode set to {0}, but any tags were specified!", Engine::EnumName(mode));
    }
    for (const std::string& tag : *tags) {
        if (parameters != nullptr) {
            analytics->TrackGameEventWithTag(tag, eventName, *parameters);
        } else {
            analytics->TrackGameEventWithTag(tag, eventName);
        }
    }
}

void DebugLogAnalyticsPlatform::TrackGameEvent(std::string_view eventName) {
    Engine::Log::Info("Debug Analytics: <color=green>{0}</color>", eventName);
}

void DebugLogAnalyticsPlatform::TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    std::string text;
    // Two parameters come out as 'level' = '3','won' = 'True', in the order the caller gave them.
    for (const auto& [name, value] : parameters) {
        if (!text.empty()) {
            text += ",";
        }
        text += Engine::Format("'{0}' = '{1}'", name, ToText(value));
    }
    Engine::Log::Info("Debug Analytics: <color=green>{0}: ({1})</color>", eventName, text);
}

void AnalyticsInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<TestLabDetector>();
    // The platforms are collected inside the method and not during installation, so the bindings
    // that exist when the facade is made are the ones that count.
    container.Bind<Analytics, IAnalytics>().FromMethod([](Engine::Container& owner) {
        auto analytics = std::make_unique<Analytics>(owner.Resolve<TestLabDetector>());
        analytics->SetPlatforms(owner.ResolveAll<IAnalyticsPlatform>());
        return analytics;
    });
}

void DebugLogAnalyticsInstaller::InstallBindings() {
    // Bound under the interface, because that is the type the facade's installer resolves.
    GetContainer().Bind<IAnalyticsPlatform>().To<DebugLogAnalyticsPlatform>();
}

}  // namespace Kestrova::Vortane::Services
