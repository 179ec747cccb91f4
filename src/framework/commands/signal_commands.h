#pragma once

#include <memory>

#include "engine/inject/container.h"
#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "framework/commands/sequencer.h"

namespace Kestrova::Vortane::Framework {

/// Runs the chain of one signal: every firing starts a sequencer of its own, so that firings are not queued and
/// two of them run side by side. The chain hears the signal after its other subscribers. It subscribes when the
/// container makes it and unsubscribes when the container is disposed.
template <class TSignal>
class SignalCommandWrapper final : public Engine::IDisposable {
public:
    SignalCommandWrapper(Engine::Container& container, Engine::SignalBus& signalBus,
                         std::shared_ptr<const CommandList> commands)
        : container(container),
          signalBus(signalBus),
          commands(std::move(commands)),
          subscription(signalBus.Subscribe<TSignal>([this](const TSignal& signal) { Fire(signal); },
                                                    {.tier = Engine::SignalTier::Chains})) {}
    SignalCommandWrapper(const SignalCommandWrapper&) = delete;
    SignalCommandWrapper& operator=(const SignalCommandWrapper&) = delete;

    void Dispose() override { signalBus.Unsubscribe(std::exchange(subscription, Engine::SignalSubscription::None)); }

private:
    void Fire(const TSignal& signal) {
        std::make_shared<Sequencer>(container, commands, std::make_shared<TSignal>(signal), Engine::KeyOf<TSignal>())
            ->Execute();
    }

    Engine::Container& container;
    Engine::SignalBus& signalBus;
    std::shared_ptr<const CommandList> commands;
    Engine::SignalSubscription subscription = Engine::SignalSubscription::None;
};

/// Binds a signal to its chain in an installer, one step at a time:
///
///     BindSignalToCommand<StartApp>(container).To<InitSplashCommand>().To<SwitchToGameCommand>();
///
/// One statement makes one chain, however many steps it names; a statement without a step binds nothing. The
/// signal itself is declared apart, on the signal bus.
template <class TSignal>
class BindSignalCommandToBinder {
public:
    explicit BindSignalCommandToBinder(Engine::Container& container) : container(container) {}

    template <class TCommand>
    BindSignalCommandToBinder& To() {
        return To(CommandType::Of<TCommand>());
    }
    /// A step given by its type record, for chains assembled from a list.
    BindSignalCommandToBinder& To(CommandType type) {
        if (!commands) {
            commands = std::make_shared<CommandList>();
            // The list is shared, so that the steps named after this call join the same chain.
            container.Bind<SignalCommandWrapper<TSignal>>()
                .FromMethod([commands = std::shared_ptr<const CommandList>(commands)](Engine::Container& owner) {
                    return std::make_unique<SignalCommandWrapper<TSignal>>(owner, owner.Resolve<Engine::SignalBus>(),
                                                                           commands);
                })
                .Eager();
        }
        commands->push_back(type);
        return *this;
    }

private:
    Engine::Container& container;
    std::shared_ptr<CommandList> commands;
};

template <class TSignal>
BindSignalCommandToBinder<TSignal> BindSignalToCommand(Engine::Container& container) {
    return BindSignalCommandToBinder<TSignal>(container);
}

}  // namespace Kestrova::Vortane::Framework
