/*
 * Walks a command list one step at a time. Execute starts RunStep, which creates a command, awaits
 * it and calls ExecuteNext, which advances the index and starts the next RunStep. A cancelled or
 * throwing step never reaches ExecuteNext, and that ends the chain.
 */
#include "framework/commands/sequencer.h"

#include <array>

#include "engine/core/log.h"

namespace Kestrova::Vortane::Framework {

Sequencer::Sequencer(Engine::Container& container, std::shared_ptr<const CommandList> commands,
                     std::shared_ptr<void> signal, Engine::TypeKey signalKey)
    : container(container), commands(std::move(commands)), signal(std::move(signal)), signalKey(signalKey) {}

void Sequencer::Execute() {
    if (!commands->empty()) {
        // shared_from_this needs a shared_ptr owner, so a sequencer must be made with make_shared.
        RunStep(shared_from_this());
    }
}

std::string Sequencer::GetLeftCommandNames() const {
    std::string names;
    // With three commands and index 0, this joins the names at 1 and 2 with one newline.
    for (std::size_t i = currentCommandIndex + 1; i < commands->size(); ++i) {
        if (!names.empty()) {
            names += '\n';
        }
        names += (*commands)[i].name;
    }
    return names;
}

std::unique_ptr<ICommand> Sequencer::CreateCommand(const CommandType& type) {
    // The command gets a raw pointer to the signal, valid as long as this sequencer lives.
    const std::array<Engine::InjectionArgument, 1> extra{Engine::InjectionArgument{signalKey, signal.get()}};
    return type.create(container, extra);
}

void Sequencer::ExecuteNext() {
    ++currentCommandIndex;
    if (currentCommandIndex < commands->size()) {
        RunStep(shared_from_this());
    }
}

// Taking self by value keeps the sequencer in the coroutine's frame; the firing's own pointer is
// gone once a step suspends.
Engine::FireAndForget Sequencer::RunStep(std::shared_ptr<Sequencer> self) {
    try {
        const CommandType& type = (*self->commands)[self->currentCommandIndex];
        const std::unique_ptr<ICommand> command = self->CreateCommand(type);
        co_await command->Execute();
        // Read before the index advances, so the log lists exactly the skipped steps.
        if (command->IsCanceled()) {
            Engine::Log::Warning("Command: {0} was canceled. Commands:\n{1}\nwere skipped", type.name,
                                 self->GetLeftCommandNames());
            co_return;
        }
        self->ExecuteNext();
    } catch (...) {
        Engine::Log::Error("Error occurred while processing command for signal: {0}. See next log for more details",
                           self->signalKey.name);
        Engine::Log::Exception(std::current_exception());
        // The step is fire-and-forget: the error goes on to the unhandled-error report, and this chain ends here.
        throw;
    }
}

}  // namespace Kestrova::Vortane::Framework
