/*
 * Builds the results of module checks and runs the fixed steps around a module's own code. Install
 * stores the container and then lets the derived class bind into it; Verify flattens the results
 * of FindModuleErrors into one. The factories for a single severity meet in Of, which ends in
 * FromMessages.
 */
#include "framework/core/module_installer.h"

#include "engine/core/errors.h"

namespace Kestrova::Vortane::Framework {

ModuleVerificationResult ModuleVerificationResult::FromMessages(std::vector<VerificationMessage> messages) {
    ModuleVerificationResult result;
    result.messages = std::move(messages);
    return result;
}

ModuleVerificationResult ModuleVerificationResult::Of(MessageSeverity severity, std::vector<std::string> texts) {
    std::vector<VerificationMessage> messages;
    messages.reserve(texts.size());
    for (std::string& text : texts) {
        messages.push_back({severity, std::move(text)});
    }
    return FromMessages(std::move(messages));
}

ModuleVerificationResult ModuleVerificationResult::Logs(std::vector<std::string> texts) {
    return Of(MessageSeverity::Log, std::move(texts));
}

ModuleVerificationResult ModuleVerificationResult::Warnings(std::vector<std::string> texts) {
    return Of(MessageSeverity::Warning, std::move(texts));
}

ModuleVerificationResult ModuleVerificationResult::HasErrors(std::vector<std::string> texts) {
    return Of(MessageSeverity::Error, std::move(texts));
}

// Logs and warnings pass, and so does an empty list, for which none_of is true.
bool ModuleVerificationResult::IsVerified() const {
    return std::ranges::none_of(
        messages, [](const VerificationMessage& each) { return each.severity == MessageSeverity::Error; });
}

void ContainerInstaller::Install(Engine::Container& into) {
    // Stored before InstallBindings, whose overrides reach it through GetContainer. The pointer
    // doesn't own the container, which must outlive later uses.
    container = &into;
    InstallBindings();
}

Engine::Container& ContainerInstaller::GetContainer() const {
    if (container == nullptr) {
        throw Engine::Error("An installer's container was asked for before it was installed.");
    }
    return *container;
}

ModuleVerificationResult ModuleInstaller::Verify() {
    std::vector<VerificationMessage> messages;
    // The default checks clear the mark again.
    ownChecks = true;
    // The mark has to be set before this call: the base FindModuleErrors clears it, while an
    // override that calls no base leaves it true for HasOwnChecks.
    for (const ModuleVerificationResult& result : FindModuleErrors()) {
        messages.insert(messages.end(), result.GetMessages().begin(), result.GetMessages().end());
    }
    return messages.empty() ? ModuleVerificationResult::Valid() : ModuleVerificationResult::FromMessages(messages);
}

}  // namespace Kestrova::Vortane::Framework
