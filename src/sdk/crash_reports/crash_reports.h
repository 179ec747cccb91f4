#pragma once

#include <exception>

#include "engine/inject/contracts.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

/// The crash-report service: errors that nothing handled, for the developers to read later.
class ICrashReports {
public:
    virtual ~ICrashReports() = default;
    /// Takes an empty pointer too (a report without an error object). Safe from any thread.
    virtual void LogError(std::exception_ptr error) = 0;
};

/// The local stand-in: it sends nothing anywhere and writes each report to the journal as a "logException" call of
/// "firebase". The process's unhandled-error hook may hand errors to it, so it takes the hook down as it goes.
class CrashReportsStandIn final : public ICrashReports, public Engine::IDisposable {
public:
    explicit CrashReportsStandIn(Journal& journal) : journal(journal) {}

    void LogError(std::exception_ptr error) override;
    void Dispose() override;

private:
    Journal& journal;
};

}  // namespace Kestrova::Vortane::Sdk
