#pragma once

#include <string_view>

#include "engine/core/json.h"

namespace Kestrova::Vortane::Sdk {

/// The analytics SDKs whose stand-ins fail on every event, as an SDK in trouble does: the "analytics" member of the
/// services' script, `{"throwing": ["firebase", "adjust"]}`. A failing call is still written to the journal, and
/// then throws.
struct AnalyticsFailures {
    /// Throws DataError naming "--services" and the member for a name it does not know.
    static AnalyticsFailures Read(const Engine::Json& script);
    /// Throws the error of a failing SDK.
    [[noreturn]] static void Fail(std::string_view sdk, std::string_view call);

    bool firebase = false;
    bool adjust = false;
};

}  // namespace Kestrova::Vortane::Sdk
