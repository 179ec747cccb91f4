/*
 * Runs the modules' checks, keeps the results by module name and writes them as a report. Verify
 * fills the list and the overall verdict, and PrintMessages reads both, so Verify comes first.
 * Each line goes through a writer chosen by GetLogMethod, which sends it to the engine's log or,
 * escaped and flushed, to standard output.
 */
#include "framework/core/modules_verifier.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/log.h"

namespace Kestrova::Vortane::Framework {
namespace {

void WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

// One pass over the input, so the added bars aren't escaped again: "it's [ok]" becomes "it|'s
// |[ok|]".
std::string EscapeForTeamCity(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '|':
                escaped += "||";
                break;
            case '\'':
                escaped += "|'";
                break;
            case '\n':
                escaped += "|n";
                break;
            case '\r':
                escaped += "|r";
                break;
            case '[':
                escaped += "|[";
                break;
            case ']':
                escaped += "|]";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::function<void(std::string_view)> GetLogMethod(LogFormat format, MessageSeverity severity) {
    // A severity outside the enumeration matches no case here and falls through to the throw at
    // the end of the function.
    if (format == LogFormat::EngineLog) {
        switch (severity) {
            case MessageSeverity::Log:
                return [](std::string_view text) { Engine::Log::Info(std::string(text)); };
            case MessageSeverity::Warning:
                return [](std::string_view text) { Engine::Log::Warning(std::string(text)); };
            case MessageSeverity::Error:
                return
                    [](std::string_view text) { Engine::Log::Error("<color=red>" + std::string(text) + "</color>"); };
        }
    } else if (format == LogFormat::TeamCity) {
        std::string status;
        switch (severity) {
            case MessageSeverity::Log:
                break;
            case MessageSeverity::Warning:
                status = " status='WARNING'";
                break;
            case MessageSeverity::Error:
                status = " status='ERROR'";
                break;
            default:
                throw std::out_of_range("format");
        }
        // The status is captured by value, because the writer outlives this call. A plain log
        // message carries no status attribute.
        return [status](std::string_view text) {
            WriteLine("##teamcity[message text='" + EscapeForTeamCity(text) + "'" + status + "]");
        };
    }
    throw std::out_of_range("format");
}

bool ModulesVerifier::Verify(std::span<const std::unique_ptr<IModuleInstaller>> modules) {
    valid = true;
    for (const auto& module : modules) {
        ModuleVerificationResult result = module->GetVerifier().Verify();
        // Read before the result is moved into the list, after which its messages would be gone.
        const bool verified = result.IsVerified();
        const std::string name = module->GetName();
        const auto found =
            std::ranges::find(verification, name, &std::pair<std::string, ModuleVerificationResult>::first);
        // A name that is already listed keeps its place and gets the newer result. The verdict
        // still counts both: if the first of two modules with one name fails and the second
        // passes, valid stays false.
        if (found != verification.end()) {
            found->second = std::move(result);
        } else {
            verification.emplace_back(name, std::move(result));
        }
        valid = valid && verified;
    }
    return valid;
}

void ModulesVerifier::PrintMessages(LogFormat format) const {
    // The count covers all modules and decides only whether the opening line of a valid run points
    // to further messages.
    std::size_t count = 0;
    for (const auto& [name, result] : verification) {
        count += result.GetMessages().size();
    }
    if (valid) {
        GetLogMethod(format, MessageSeverity::Log)(std::string("Modules are valid. ") +
                                                   (count > 0 ? "See next logs for additional information" : ""));
    } else {
        GetLogMethod(
            format, MessageSeverity::Error)("Some modules weren't set up correctly. See next messages to find errors:");
    }
    for (const auto& [name, result] : verification) {
        const std::vector<VerificationMessage>& messages = result.GetMessages();
        if (messages.empty()) {
            continue;
        }
        // The module's heading is written at its most severe message's level: a log and a warning
        // give a warning heading. This relies on the MessageSeverity values rising with severity.
        MessageSeverity highest = MessageSeverity::Log;
        for (const VerificationMessage& message : messages) {
            highest = std::max(highest, message.severity);
        }
        GetLogMethod(format, highest)(name + ":");
        for (const VerificationMessage& message : messages) {
            GetLogMethod(format, message.severity)("\t" + message.message);
        }
    }
}

}  // namespace Kestrova::Vortane::Framework
