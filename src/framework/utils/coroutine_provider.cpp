/*
 * Relays the application's pause, focus and quit to plain objects as events of the tracker's own,
 * logging each one before raising it. The handlers are added when the component is created and
 * taken off when it is destroyed, with the tracker's address as the key both times.
 */
#include "framework/utils/coroutine_provider.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace Kestrova::Vortane::Framework {

void ApplicationEventsTracker::Created() {
    Engine::Application& application = Engine::Application::Current();
    application.Paused.Add(this, [this](bool paused) {
        Engine::Log::Info("Application paused <color=blue>{0}</color>", paused);
        ApplicationPause.Raise(paused);
    });
    application.FocusChanged.Add(this, [this](bool focused) {
        Engine::Log::Info("Application has focus {0}", focused);
        ApplicationFocus.Raise(focused);
    });
    application.Quitting.Add(this, [this] {
        Engine::Log::Info("Application quitting");
        ApplicationQuitting.Raise();
    });
}

void ApplicationEventsTracker::Destroyed() {
    // The handlers capture this, so they must not outlast the tracker. Without a current
    // application there is nothing to take them off.
    if (Engine::Application* application = Engine::Application::TryCurrent()) {
        application->Paused.RemoveAll(this);
        application->FocusChanged.RemoveAll(this);
        application->Quitting.RemoveAll(this);
    }
}

}  // namespace Kestrova::Vortane::Framework
