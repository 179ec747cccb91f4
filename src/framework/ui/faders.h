#pragma once

#include <functional>
#include <string>

#include "engine/async/fire_and_forget.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class CanvasGroup;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// What a window calls when the animation of its showing or hiding has ended; empty for nobody.
using FadeFinished = std::function<void()>;

/// Animates a window in and out. The window calls FadeIn as it shows and FadeOut as it hides or closes, and goes on
/// with its own work only when the fader calls back, once, at the end of the animation.
class UiFader : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<UiFader>& /*type*/) {}

    virtual void FadeIn(FadeFinished onFinished) = 0;
    virtual void FadeOut(FadeFinished onFinished) = 0;
};

/// Shows and hides at once: the callback runs inside the call.
class DefaultFader final : public UiFader {
public:
    static void Describe(Engine::TypeBuilder<DefaultFader>& type) { type.Base<UiFader>(); }

    void FadeIn(FadeFinished onFinished) override;
    void FadeOut(FadeFinished onFinished) override;
};

/// Slides the window in from `delta` units along one local axis and out by as much. Unless inverted, a positive
/// designer delta comes from below (or the left) and leaves that way.
class SlideFader : public UiFader {
public:
    static void Describe(Engine::TypeBuilder<SlideFader>& type) {
        type.Base<UiFader>()
            .Field("invert", &SlideFader::invert)
            .Field("duration", &SlideFader::duration)
            .Field("delta", &SlideFader::delta);
    }

    void FadeIn(FadeFinished onFinished) override;
    /// Puts the window back where it stood once it has slid out, so that a later fade-in starts from there.
    void FadeOut(FadeFinished onFinished) override;

    bool invert = false;
    /// Seconds.
    float duration = 0.2F;
    /// Canvas units; its sign is fixed once, when the fader is created.
    int delta = 0;

protected:
    /// 0 for the horizontal axis, 1 for the vertical.
    explicit SlideFader(int slideAxis) : axis(slideAxis) {}

    void Created() override;

private:
    int axis;
};

/// Slides along the local vertical axis.
class BottomUpFader final : public SlideFader {
public:
    static void Describe(Engine::TypeBuilder<BottomUpFader>& type) { type.Base<SlideFader>(); }
    BottomUpFader() : SlideFader(1) {}
};

/// Slides along the local horizontal axis.
class RightLeftFader final : public SlideFader {
public:
    static void Describe(Engine::TypeBuilder<RightLeftFader>& type) { type.Base<SlideFader>(); }
    RightLeftFader() : SlideFader(0) {}
};

/// Grows from `scale` with an overshoot while its canvas group fades in; shrinks a little while it fades out.
class BumpCrossFader final : public UiFader {
public:
    static void Describe(Engine::TypeBuilder<BumpCrossFader>& type) {
        type.Base<UiFader>().Field("scale", &BumpCrossFader::scale).Field("time", &BumpCrossFader::time);
    }

    void FadeIn(FadeFinished onFinished) override;
    /// Does nothing at all once the fader's object is being destroyed.
    void FadeOut(FadeFinished onFinished) override;

    /// The uniform scale that a fade-in starts from, as a fraction of the window's own.
    float scale = 0.8F;
    /// Seconds that a fade-in grows for.
    float time = 0.2F;
    /// Found or added on the fader's object when it is created.
    Engine::Ref<Engine::CanvasGroup> cg;

protected:
    void Created() override;

private:
    /// The scale the window has at rest, which every fade-in grows back to.
    Engine::Vector3 restScale{1.0F};
};

/// Switches a boolean of the animator on its object that the scene's clouds animation follows.
class CloudsTransition final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CloudsTransition>& type) {
        type.Field("key", &CloudsTransition::key)
            .Method("Show", &CloudsTransition::Show)
            .Method("Hide", &CloudsTransition::Hide);
    }

    void Show();
    void Hide();

    std::string key = "CloudTransitionFX";

private:
    void SetShown(bool shown);
};

/// Covers the screen with the scene's clouds for `duration` seconds of real time, and shows or hides the window
/// behind them. Without clouds in the scene it acts at once, as the default fader does.
class CloudsFader final : public UiFader {
public:
    static void Describe(Engine::TypeBuilder<CloudsFader>& type) {
        type.Base<UiFader>().Field("duration", &CloudsFader::duration);
    }

    void FadeIn(FadeFinished onFinished) override;
    void FadeOut(FadeFinished onFinished) override;

    /// Seconds of real time.
    float duration = 1.0F;
    /// The one clouds transition of the loaded scenes, found when the fader is created.
    Engine::Ref<CloudsTransition> clouds;

protected:
    void Created() override;

private:
    Engine::FireAndForget Cover(bool showing, FadeFinished onFinished);
};

}  // namespace Kestrova::Vortane::Framework
