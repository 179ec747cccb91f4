/*
 * Covers start-up with a splash and opens the scene that stays. InitialSplash installs the error
 * hook, loads "Loader" and then gives up its own scene. The Splash service looks for a view among
 * the open scenes in Init and passes Show and Remove on to it; both throw if Init has not run.
 */
#include "framework/flow/splash.h"

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "framework/flow/scenes.h"
#include "sdk/crash_reports/crash_reports.h"

namespace Kestrova::Vortane::Framework {

void SimpleSplash::Show(std::function<void()> onComplete, float /*duration*/) {
    GetObject().SetActive(true);
    if (onComplete) {
        onComplete();
    }
}

// The callback runs before this returns, so a caller that locks has to do so first, as
// RemoveSplashCommand does.
void SimpleSplash::Remove(std::function<void()> onComplete, float /*duration*/) {
    GetObject().SetActive(false);
    if (onComplete) {
        onComplete();
    }
}

void Splash::Init() {
    SplashView* found = Engine::World::Current().FindComponent<SplashView>();
    if (found == nullptr) {
        throw Engine::Error(
            "No splash view is open: put an active SplashView in the scene \"Loader\", which stays open for the "
            "whole run.");
    }
    view = Engine::Ref<SplashView>(*found);
    found->Init();
}

SplashView& Splash::GetView() const {
    if (view.IsEmpty()) {
        throw Engine::Error("The splash was used before it was initialised: run InitSplashCommand first.");
    }
    return *view;
}

void Splash::Show(std::function<void()> onComplete, float duration) {
    GetView().Show(std::move(onComplete), duration);
}

void Splash::Remove(std::function<void()> onComplete, float duration) {
    GetView().Remove(std::move(onComplete), duration);
}

Engine::Routine InitialSplash::Open() {
    // Taken out as a plain pointer so that the hook does not reach through this component, whose
    // scene is unloaded at the end of the routine.
    Sdk::ICrashReports* reports = crashReports.Get();
    Engine::Log::SetUnhandledErrorHook([reports](const std::exception_ptr& error) {
        Engine::Log::Info("Sending unhandled exception to crashlytics");
        try {
            // Rethrown only to learn its type: what doesn't derive from std::exception is reported
            // as a null error.
            std::rethrow_exception(error);
        } catch (const std::exception&) {
            reports->LogError(error);
        } catch (...) {
            reports->LogError(nullptr);
        }
    });
    co_await Engine::NextFrame();
    Engine::SceneLoader& loader = Engine::Application::Current().GetSceneLoader();
    // Awaited, so that "Loader" is open before this scene goes.
    co_await loader.LoadScene(std::string(Scenes::Loader), {.additive = true});
    (void)loader.UnloadScene(*GetObject().GetScene());
}

}  // namespace Kestrova::Vortane::Framework
