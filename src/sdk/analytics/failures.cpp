#include "sdk/analytics/failures.h"

#include <string>

#include "engine/core/data.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Sdk {

AnalyticsFailures AnalyticsFailures::Read(const Engine::Json& script) {
    const Engine::DataSource source("--services");
    const Engine::DataNode analytics = Engine::DataNode(script, source)["analytics"];
    analytics.AllowOnly({"throwing"});
    AnalyticsFailures failures;
    for (const Engine::DataNode& item : analytics["throwing"].GetItems()) {
        // Names must match exactly: "adjust" sets its flag, "Adjust" is refused. A repeated name
        // just sets the same flag again.
        const std::string name = item.As<std::string>();
        if (name == "firebase") {
            failures.firebase = true;
        } else if (name == "adjust") {
            failures.adjust = true;
        } else {
            item.Fail("The analytics SDKs that can be made to fail are \"firebase\" and \"adjust\", not \"{0}\".",
                      name);
        }
    }
    return failures;
}

void AnalyticsFailures::Fail(std::string_view sdk, std::string_view call) {
    throw Engine::Error(Engine::Format("The {0} SDK failed in {1}.", sdk, call));
}

}  // namespace Kestrova::Vortane::Sdk
