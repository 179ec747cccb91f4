#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Framework {

/// Where the verification of the modules is written: the engine's log, or service messages of a build server on
/// the standard output.
enum class LogFormat : std::int32_t { EngineLog = 0, TeamCity = 1 };

/// The writer of one line of the verification in a format at a severity. Throws std::out_of_range naming
/// "format" for a value outside either enumeration.
std::function<void(std::string_view)> GetLogMethod(LogFormat format, MessageSeverity severity);

/// A text as a build server's service message quotes it: a bar before every bar, apostrophe and square bracket, and
/// line feeds and carriage returns as "|n" and "|r".
std::string EscapeForTeamCity(std::string_view text);

/// Runs every module's checks and writes what they found.
class ModulesVerifier {
public:
    /// Whether every module verified. An error thrown by a module's checks goes on to the caller.
    bool Verify(std::span<const std::unique_ptr<IModuleInstaller>> modules);
    void PrintMessages(LogFormat format) const;

    bool AreModulesValid() const { return valid; }
    /// By module name, in the order in which the names first came.
    const std::vector<std::pair<std::string, ModuleVerificationResult>>& GetModuleVerification() const {
        return verification;
    }

private:
    std::vector<std::pair<std::string, ModuleVerificationResult>> verification;
    bool valid = true;
};

}  // namespace Kestrova::Vortane::Framework
