#pragma once

#include <concepts>

#include "engine/async/task.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "framework/input/input_provider.h"
#include "framework/ui/ui_builder.h"
#include "framework/ui/window.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Game {

// Generic steps of the game's chains: opening and closing a window, switching touch control, asking for a save.
// None of them holds its chain.

/// Opens window T on the local UI root, unless one is open already.
template <std::derived_from<Framework::Window> T>
class WindowCreationWrapper final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<WindowCreationWrapper>& type) {
        type.Inject(&WindowCreationWrapper::uiBuilder);
    }

protected:
    void Run() override {
        for (const Engine::Ref<Framework::Window>& window : uiBuilder->GetCurrentWindows()) {
            if (dynamic_cast<T*>(window.Get()) != nullptr) {
                return;
            }
        }
        uiBuilder->CreateWindow<T>(Framework::UiRootType::Local);
    }

private:
    Engine::Injected<Framework::UiBuilder> uiBuilder;
};

/// Closes the first open window T, if there is one.
template <std::derived_from<Framework::Window> T>
class WindowCloseWrapper final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<WindowCloseWrapper>& type) { type.Inject(&WindowCloseWrapper::uiBuilder); }

protected:
    void Run() override {
        for (const Engine::Ref<Framework::Window>& window : uiBuilder->GetCurrentWindows()) {
            if (T* found = dynamic_cast<T*>(window.Get())) {
                found->Close();
                return;
            }
        }
    }

private:
    Engine::Injected<Framework::UiBuilder> uiBuilder;
};

/// Switches the reporting of touch input to the state of the derived step.
class SwitchControlStateCommand : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<SwitchControlStateCommand>& type) {
        type.Inject(&SwitchControlStateCommand::inputProvider);
    }

protected:
    virtual bool TargetStateIsEnabled() const = 0;
    void Run() override {
        if (TargetStateIsEnabled()) {
            inputProvider->Enable();
        } else {
            inputProvider->Disable();
        }
    }

private:
    Engine::Injected<Framework::IInputProvider> inputProvider;
};

class EnableControlCommand final : public SwitchControlStateCommand {
public:
    static void Describe(Engine::TypeBuilder<EnableControlCommand>& type) { type.Base<SwitchControlStateCommand>(); }

protected:
    bool TargetStateIsEnabled() const override { return true; }
};

class DisableControlCommand final : public SwitchControlStateCommand {
public:
    static void Describe(Engine::TypeBuilder<DisableControlCommand>& type) { type.Base<SwitchControlStateCommand>(); }

protected:
    bool TargetStateIsEnabled() const override { return false; }
};

/// Asks for a save, which is written at the next late update.
class SaveCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<SaveCommand>& type) { type.Inject(&SaveCommand::saveScheduler); }

    Engine::Task<> Execute() override {
        saveScheduler->ScheduleSave();
        return Engine::CompletedTask();
    }

private:
    Engine::Injected<Services::ISaveScheduler> saveScheduler;
};

}  // namespace Kestrova::Vortane::Game
