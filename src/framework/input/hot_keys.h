#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/inject/container.h"
#include "engine/inject/contracts.h"
#include "engine/input/key.h"
#include "engine/scene/injected.h"

namespace Kestrova::Vortane::Framework {

/// A developer's shortcut: a test of the keyboard or the mouse and what to do when it holds.
class DebugAction {
public:
    virtual ~DebugAction() = default;
    /// Whether its keys or buttons say so in this frame.
    virtual bool IsTriggered() const = 0;
    virtual std::function<void()> GetAction() const = 0;
};

/// Alt, Ctrl and its key, the key going down in this frame.
class KeyboardAction : public DebugAction {
public:
    bool IsTriggered() const override;

protected:
    virtual Engine::Key GetKey() const = 0;
};

/// A press of the mouse in this frame while every one of its keys is held; with no keys the press alone.
class MouseClickAction : public DebugAction {
public:
    bool IsTriggered() const override;

protected:
    virtual std::vector<Engine::Key> GetKeys() const { return {}; }
};

/// As a mouse click, with the left button.
class LeftMouseClickAction : public MouseClickAction {
public:
    bool IsTriggered() const override;
};

/// Takes the debug actions of other modules.
class IHotKeyDebug {
public:
    virtual ~IHotKeyDebug() = default;

    /// Fills the action's injected members from the application's container, then keeps it; the same action may
    /// be kept twice.
    template <class T>
        requires std::derived_from<T, DebugAction>
    void RegisterAction(std::shared_ptr<T> action) {
        T* described = action.get();
        Register(std::move(action), [described](Engine::Container& container) { container.Inject(*described); });
    }

protected:
    virtual void Register(std::shared_ptr<DebugAction> action,
                          const std::function<void(Engine::Container&)>& inject) = 0;
};

/// The registry of hot keys. Only a debug build tests their triggers, once a frame; a release build keeps them and
/// never fires one.
class HotKeyDebug final : public IHotKeyDebug, public Engine::IInitializable, public Engine::ITickable {
public:
    static void Describe(Engine::TypeBuilder<HotKeyDebug>& type) { type.Inject(&HotKeyDebug::container); }

    void Initialize() override {}
    void Tick() override;

    std::size_t CountActions() const { return actions.size(); }

protected:
    void Register(std::shared_ptr<DebugAction> action, const std::function<void(Engine::Container&)>& inject) override;

private:
    /// Fires every triggered action; one that a callback adds is tested in the same pass.
    void UpdateActions();

    Engine::Injected<Engine::Container> container;
    std::vector<std::shared_ptr<DebugAction>> actions;
};

}  // namespace Kestrova::Vortane::Framework
