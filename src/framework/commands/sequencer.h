#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/inject/container.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"

namespace Kestrova::Vortane::Framework {

/// One type of step in a chain: its full name, for messages, and how a firing makes it.
struct CommandType {
    std::string_view name;
    /// A new command with its members injected from the container, and the fired signal in the member of the
    /// signal's type.
    std::unique_ptr<ICommand> (*create)(Engine::Container& container, std::span<const Engine::InjectionArgument> extra);

    template <class T>
        requires std::derived_from<T, ICommand>
    static CommandType Of() {
        return {Engine::TypeName<T>(),
                [](Engine::Container& container,
                   std::span<const Engine::InjectionArgument> extra) -> std::unique_ptr<ICommand> {
                    auto made = std::make_unique<T>();
                    Engine::ArgumentSource source(container, extra);
                    Engine::TypeOf<T>().Inject(made.get(), source);
                    return made;
                }};
    }
};

using CommandList = std::vector<CommandType>;

/// Runs one firing of a chain: each step is made through the container, handed the signal and awaited before the
/// next. It owns a copy of the signal and the running command until the step ends, so that neither goes away under
/// a step that waits. Steps that complete at once run inside the firing call.
class Sequencer final : public std::enable_shared_from_this<Sequencer> {
public:
    /// `signal` is the chain's own copy of the fired signal, of the type that `signalKey` names.
    Sequencer(Engine::Container& container, std::shared_ptr<const CommandList> commands, std::shared_ptr<void> signal,
              Engine::TypeKey signalKey);

    /// Starts the first step; nothing for an empty chain.
    void Execute();
    /// The full names of the steps after the current one, a line each; empty after the last.
    std::string GetLeftCommandNames() const;

private:
    static Engine::FireAndForget RunStep(std::shared_ptr<Sequencer> self);
    std::unique_ptr<ICommand> CreateCommand(const CommandType& type);
    void ExecuteNext();

    Engine::Container& container;
    std::shared_ptr<const CommandList> commands;
    std::shared_ptr<void> signal;
    Engine::TypeKey signalKey;
    std::size_t currentCommandIndex = 0;
};

}  // namespace Kestrova::Vortane::Framework
