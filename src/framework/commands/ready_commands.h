#pragma once

#include "engine/async/waits.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"

namespace Kestrova::Vortane::Framework {

/// Hands over to the chain of another signal: fires a new T to its own subscribers, whose chain runs up to its
/// first wait before this chain goes on.
template <class T>
class SignalWrapper final : public Command {
public:
    static void Describe(Engine::TypeBuilder<SignalWrapper>& type) { type.Inject(&SignalWrapper::signalBus); }

    Engine::Task<> Execute() override {
        signalBus->Fire<T>();
        return Engine::CompletedTask();
    }

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// The same, fired to the subscribers of T's interfaces too.
template <class T>
class SignalWithInterfacesWrapper final : public Command {
public:
    static void Describe(Engine::TypeBuilder<SignalWithInterfacesWrapper>& type) {
        type.Inject(&SignalWithInterfacesWrapper::signalBus);
    }

    Engine::Task<> Execute() override {
        signalBus->FireWithInterfaces<T>();
        return Engine::CompletedTask();
    }

private:
    Engine::Injected<Engine::SignalBus> signalBus;
};

/// Holds the chain until the next frame.
class WaitFrameCommand final : public Command {
public:
    Engine::Task<> Execute() override;
};

}  // namespace Kestrova::Vortane::Framework
