#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrova::Vortane::Sdk {

class Journal;

/// The analytics service of the outside SDK: events by name with text parameters. Safe from any thread.
class IEventAnalytics {
public:
    virtual ~IEventAnalytics() = default;
    /// The parameters in their order.
    virtual void LogEvent(std::string_view name,
                          const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
};

/// The local stand-in: it sends nothing and writes each event to the journal as a "logEvent" call of "firebase".
class EventAnalyticsStandIn final : public IEventAnalytics {
public:
    explicit EventAnalyticsStandIn(Journal& journal) : journal(journal) {}

    void LogEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters) override;

private:
    Journal& journal;
};

}  // namespace Kestrova::Vortane::Sdk
