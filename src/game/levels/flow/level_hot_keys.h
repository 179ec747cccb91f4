#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/inject/signal_bus.h"
#include "engine/input/key.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/input/hot_keys.h"

namespace Kestrova::Vortane::Game {

/// A developer's shortcut that moves the running level on by firing TSignal: Ctrl, Alt and its key. `name` names
/// the shortcut in the log.
template <class TSignal>
class LevelSignalHotKey final : public Framework::KeyboardAction {
public:
    static void Describe(Engine::TypeBuilder<LevelSignalHotKey>& type) { type.Inject(&LevelSignalHotKey::signalBus); }

    LevelSignalHotKey(Engine::Key key, std::string name) : key(key), name(std::move(name)) {}

    std::function<void()> GetAction() const override {
        return [this] {
            Engine::Log::Info("<color=cyan>HotKey '{0}': {1} </color>", Engine::EnumName(key), name);
            signalBus->Fire<TSignal>();
        };
    }

protected:
    Engine::Key GetKey() const override { return key; }

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    Engine::Key key;
    std::string name;
};

}  // namespace Kestrova::Vortane::Game
