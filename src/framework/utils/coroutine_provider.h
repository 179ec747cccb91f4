#pragma once

#include <functional>

#include "engine/async/event.h"
#include "engine/async/routine.h"
#include "engine/scene/component.h"

namespace Kestrova::Vortane::Framework {

/// Runs routines for plain objects, which have no scene presence of their own. A routine is a coroutine whose first
/// parameter is the owner it is started for:
///
///     Engine::Routine Switch(Engine::CoroutineOwner& owner, std::string scene);
///     coroutines->StartCoroutine([scene](Engine::CoroutineOwner& owner) { return Switch(owner, scene); });
class ICoroutineProvider {
public:
    virtual ~ICoroutineProvider() = default;
    virtual Engine::Routine StartCoroutine(const std::function<Engine::Routine(Engine::CoroutineOwner&)>& routine) = 0;
    /// Harmless for an empty or finished handle.
    virtual void StopCoroutine(Engine::Routine& routine) = 0;
};

/// Runs every routine on its own object, which lives for the whole run, so that routines survive the scenes of
/// whoever started them.
class CoroutineProvider final : public Engine::Component, public ICoroutineProvider {
public:
    Engine::Routine StartCoroutine(const std::function<Engine::Routine(Engine::CoroutineOwner&)>& routine) override {
        return routine(*this);
    }
    void StopCoroutine(Engine::Routine& routine) override { routine.Stop(); }
};

/// The application's pause, focus and quit, for plain objects.
class IApplicationEventsTracker {
public:
    virtual ~IApplicationEventsTracker() = default;
    /// True when paused.
    Engine::Event<bool> ApplicationPause;
    Engine::Event<> ApplicationQuitting;
    /// True when the application has the focus.
    Engine::Event<bool> ApplicationFocus;
};

/// Logs each of the application's events and raises it again.
class ApplicationEventsTracker final : public Engine::Component, public IApplicationEventsTracker {
private:
    void Created() override;
    void Destroyed() override;
};

}  // namespace Kestrova::Vortane::Framework
