#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/injected.h"
#include "engine/scene/layers.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/commands/command.h"
#include "framework/commands/injectable_view.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// Covers the screen while the game switches between home and a level, so that loads and the building of a level
/// happen out of sight: an iris closes over the screen and an emblem rolls on the cover, and while the screen is
/// covered every camera draws nothing and physics stands still. Uncovering gives the cameras their masks back and
/// opens the iris again. Times in seconds; positions and sizes in canvas units.
///
/// Requests that overlap are served so that every caller hears once and the last request decides whether the screen
/// ends covered: a fade-in asked for while one runs ends with it; a fade-out waits for a running fade-in to end, and a
/// second one ends with the first; a fade-in stops a fade-out where it has got to and covers from there, calling back
/// for both. The masks recorded when the screen became covered stay the record until they are given back, so that a
/// second cover before the screen opens cannot take the blank masks for the cameras' own.
class Fader final : public Framework::InjectableView<Fader> {
public:
    /// The iris's size when open: larger than any screen.
    static constexpr float openMaskSize = 42000.0F;
    /// Seconds that the emblem takes to grow in.
    static constexpr float innerAppearTime = 0.8F;

    static void Describe(Engine::TypeBuilder<Fader>& type);

    /// Calls `onEnd` once the screen is covered and the emblem has appeared.
    void FadeIn(std::function<void()> onEnd);
    /// Uncovers the screen, no sooner than `minTimeBetweenFadeInAndOut` after the last fade-in began, counted in whole
    /// seconds of game time; calls `onEnd` when the iris is open.
    void FadeOut(std::function<void()> onEnd);

    /// Whether the cameras are blank and physics stands still.
    bool IsCovered() const { return covered; }
    /// Whether any of it shows: from the start of a fade-in until the cover has faded out at the end of the fade-out.
    bool IsShowing() const;

    /// The iris: a rectangle whose image an inverted mask cuts out of the cover.
    Engine::Ref<Engine::RectTransform> mask;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float fadeInTime = 0.0F;
    Engine::Ease fadeInEase = Engine::Ease::OutQuad;
    /// The iris's anchored position when covered.
    Engine::Vector2 fadeInRectPos{0.0F};
    float alphaInTime = 0.0F;
    Engine::Ease alphaInEase = Engine::Ease::OutCirc;
    /// Scaled in and out around the emblem.
    Engine::Ref<Engine::RectTransform> innerAnimationRoot;
    /// The emblem, which rolls and pulses.
    Engine::Ref<Engine::RectTransform> innerAnimationTarget;
    float innerRollDuration = 2.0F;
    Engine::Vector3 bumpScale{0.25F};
    float fadeOutTime = 0.0F;
    /// How long the emblem takes to shrink away.
    float fadeOutScaleTime = 0.0F;
    Engine::Ease fadeOutEase = Engine::Ease::OutQuad;
    /// The iris's anchored position when open.
    Engine::Vector2 fadeOutRectPos{0.0F};
    float alphaOutTime = 0.0F;
    Engine::Ease alphaOutEase = Engine::Ease::OutCirc;
    /// From the start of a fade-in to the start of the next fade-out's animation.
    float minTimeBetweenFadeInAndOut = 0.0F;

protected:
    void Created() override;

private:
    /// Calls back, once, everyone who waits.
    static void Finish(std::vector<std::function<void()>>& waiting);
    void Cover();
    void Uncover();
    void StartInnerAnimation();
    Engine::Routine FadeOutAfter(float wait);
    Engine::Tween MaskSize(float size, float duration, Engine::Ease ease);
    Engine::Tween MaskPosition(Engine::Vector2 position, float duration, Engine::Ease ease);
    Engine::Tween Alpha(float alpha, float duration, Engine::Ease ease);

    /// The looping roll and pulse of the emblem, while it runs.
    Engine::Tween innerAnimation;
    /// Who waits for the fade-in and the fade-out under way; a fade runs while someone waits for it.
    std::vector<std::function<void()>> fadeInWaiting;
    std::vector<std::function<void()>> fadeOutWaiting;
    bool fadingIn = false;
    bool fadingOut = false;
    /// The parts of the fade-out under way, which a fade-in stops.
    std::vector<Engine::Tween> fadeOutParts;
    Engine::Routine fadeOut;
    /// Game time when the last fade-in began.
    double fadeInMoment = 0.0;
    /// Each camera's own mask, recorded when the screen became covered.
    std::vector<std::pair<Engine::Ref<Engine::Camera>, Engine::LayerMask>> camerasCullingMasks;
    bool covered = false;
};

/// Covers and uncovers the screen in turn for as long as it is active, so that the fader can be watched in its test
/// scene. Seconds of game time.
class FaderTestScript final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FaderTestScript>& type) {
        type.Field("fader", &FaderTestScript::fader)
            .Field("openSeconds", &FaderTestScript::openSeconds)
            .Field("coveredSeconds", &FaderTestScript::coveredSeconds);
    }

    Engine::Ref<Fader> fader;
    float openSeconds = 1.5F;
    float coveredSeconds = 2.0F;

private:
    void Start() override { Run(); }
    Engine::Routine Run();
};

/// Covers the screen and holds its chain until the emblem shows.
class FadeInCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<FadeInCommand>& type) { type.Inject(&FadeInCommand::fader); }

protected:
    void Run() override;

private:
    Engine::Injected<Fader> fader;
};

/// Uncovers the screen and holds its chain until the iris is open.
class FadeOutCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<FadeOutCommand>& type) { type.Inject(&FadeOutCommand::fader); }

protected:
    void Run() override;

private:
    Engine::Injected<Fader> fader;
};

}  // namespace Kestrova::Vortane::Game
