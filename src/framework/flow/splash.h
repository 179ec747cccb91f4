#pragma once

#include <functional>

#include "engine/async/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"

namespace Kestrova::Vortane::Sdk {
class ICrashReports;
}

namespace Kestrova::Vortane::Framework {

/// What covers the screen while the game starts, until the game removes it on arriving home.
class SplashView : public Engine::Component {
public:
    virtual void Init() = 0;
    /// `onComplete` may be empty; `duration` is in seconds.
    virtual void Show(std::function<void()> onComplete, float duration) = 0;
    virtual void Remove(std::function<void()> onComplete, float duration) = 0;
};

/// A splash that appears and goes at once, with its object.
class SimpleSplash final : public SplashView {
public:
    static void Describe(Engine::TypeBuilder<SimpleSplash>& type) { type.Base<SplashView>(); }

    void Init() override {}
    void Show(std::function<void()> onComplete, float duration) override;
    void Remove(std::function<void()> onComplete, float duration) override;
};

class ISplash {
public:
    virtual ~ISplash() = default;
    virtual void Init() = 0;
    virtual void Show(std::function<void()> onComplete, float duration) = 0;
    virtual void Remove(std::function<void()> onComplete, float duration) = 0;
    void Show(float duration) { Show({}, duration); }
    void Remove(float duration) { Remove({}, duration); }
};

/// The splash service: the first active view among the open scenes, found once by Init.
class Splash final : public ISplash {
public:
    /// An Error when no view is open.
    void Init() override;
    void Show(std::function<void()> onComplete, float duration) override;
    void Remove(std::function<void()> onComplete, float duration) override;

private:
    SplashView& GetView() const;

    Engine::Ref<SplashView> view;
};

/// The first scene's start: it sends unhandled errors to the crash reports, waits a frame, opens "Loader" beside
/// itself and then unloads its own scene.
class InitialSplash final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<InitialSplash>& type) { type.Inject(&InitialSplash::crashReports); }

private:
    void Start() override { Open(); }
    Engine::Routine Open();

    Engine::Injected<Sdk::ICrashReports> crashReports;
};

}  // namespace Kestrova::Vortane::Framework
