/*
 * Draws a progress value as the width and colour of a fill. UpdateProgressTo runs a tween whose
 * ticks call SetCurrentProgressTo, which stores the value and applies both; at most one tween is
 * kept at a time, in `running`.
 */
#include "game/ui/progress/splash_progress_bar.h"

#include "engine/async/task.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Game {

void SplashProgressBar::Describe(Engine::TypeBuilder<SplashProgressBar>& type) {
    type.Field("body", &SplashProgressBar::body)
        .Field("fillTransform", &SplashProgressBar::fillTransform)
        .Field("fillImage", &SplashProgressBar::fillImage)
        .Field("progressColor", &SplashProgressBar::progressColor)
        .Field("initialViewValue", &SplashProgressBar::initialViewValue)
        .Field("maximumViewValue", &SplashProgressBar::maximumViewValue)
        .Field("progressDuration", &SplashProgressBar::progressDuration)
        .Field("progressEase", &SplashProgressBar::progressEase);
}

Engine::Task<> SplashProgressBar::UpdateProgressTo(float value, float duration) {
    // Killing the earlier tween ends its task through OnKill, so code awaiting it is not left
    // waiting. The new tween starts from currentProgress, so the fill goes on from where it
    // stands.
    running.Kill();
    Engine::CompletionSource<> ended;
    running = Engine::Tween::Value(currentProgress, value, duration,
                                   [this](float progress) { SetCurrentProgressTo(progress); })
                  .SetEase(progressEase)
                  .SetTarget(*this)
                  .OnKill([ended]() mutable { ended.SetResult(); });
    return ended.GetTask();
}

void SplashProgressBar::SetCurrentProgressTo(float value) {
    currentProgress = value;
    if (Engine::RectTransform* fill = fillTransform.Get(); fill != nullptr && body.Get() != nullptr) {
        // Maps progress to a share of the frame: with the defaults, 0.65 gives 0.07 + 0.93 * 0.65
        // = 0.6745, so 269.8 in a frame 400 wide. The value is not clamped.
        const float share = initialViewValue + (maximumViewValue - initialViewValue) * value;
        fill->SetSizeDelta({body->GetRect().width * share, fill->GetSizeDelta().y});
    }
    // The last step whose minimum is reached wins, hence the ascending order: with minimums 0, 0.5
    // and 0.8, progress 0.65 takes the second. Below the first minimum the colour stays as it is.
    std::optional<std::size_t> step;
    for (std::size_t i = 0; i < progressColor.size(); ++i) {
        if (progressColor[i].minRequiredValue <= currentProgress) {
            step = i;
        }
    }
    // Ticks within the same step leave the image's colour alone.
    if (step && step != appliedColor) {
        appliedColor = step;
        if (Engine::Image* image = fillImage.Get()) {
            image->SetColor(progressColor[*step].color);
        }
    }
}

}  // namespace Kestrova::Vortane::Game
