/*
 * Writes the message of a reported error to the journal, and on disposal empties the process's
 * unhandled-error hook.
 */
#include "sdk/crash_reports/crash_reports.h"

#include "engine/core/log.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

void CrashReportsStandIn::LogError(std::exception_ptr error) {
    Engine::Json args = Engine::Json::Object();
    if (!error) {
        args.Set("message", nullptr);
    } else {
        // Rethrowing is how an exception_ptr is read; what does not derive from std::exception has
        // no message and gives null.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            args.Set("message", caught.what());
        } catch (...) {
            args.Set("message", nullptr);
        }
    }
    journal.Record("firebase", "logException", std::move(args));
}

void CrashReportsStandIn::Dispose() {
    Engine::Log::SetUnhandledErrorHook({});
}

}  // namespace Kestrova::Vortane::Sdk
