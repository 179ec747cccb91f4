/*
 * Turns a progress into a view value, hands that to the subclass to show, then raises the events.
 * Immediate and animated updates both pass through SetProgress, which keeps the raw progress that
 * the next animation starts from.
 */
#include "toolkit/progress/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Toolkit {

float ProgressBar::GetViewValue(float normalizedProgress) const {
    // Guards both divisions below.
    if (maximumViewValue == 0.0F) {
        return 0.0F;
    }
    const float minimum = std::clamp(initialViewValue / maximumViewValue, 0.0F, 1.0F);
    const float share = std::clamp(normalizedProgress / maximumViewValue, 0.0F, 1.0F);
    // With the defaults 0.07 and 1, a progress of 0.5 gives 0.07 + 0.5 * 0.93 = 0.535.
    return minimum + share * (1.0F - minimum);
}

void ProgressBar::SetProgress(float progress) {
    currentProgress = progress;
    const float view = GetViewValue(progress);
    UpdateView(view);
    OnProgressUpdated.Raise(currentProgress);
    // The tolerance absorbs float rounding. Progress beyond the maximum clamps to a full view, so
    // each further update there raises the event again.
    if (std::abs(view - 1.0F) < 1e-4F) {
        OnProgressFulfilled.Raise();
    }
}

Engine::Task<bool> ProgressBar::UpdateProgressTo(float normalizedProgress, float duration) {
    // Stops the earlier tween first, so that two never drive currentProgress at once.
    runningUpdate.Kill();
    Engine::CompletionSource<bool> ended;
    runningUpdate = Engine::Tween::Value(currentProgress, normalizedProgress, duration,
                                         [this](float progress) { SetProgress(progress); })
                        .SetEase(progressEase)
                        .SetTarget(*this)
                        .OnKill([ended]() mutable { ended.SetResult(true); });
    return ended.GetTask();
}

void ImageFillProgressBar::UpdateView(float normalizedViewValue) {
    fillImage->SetFillAmount(normalizedViewValue);
}

void SizeDeltaProgressBar::UpdateView(float normalizedViewValue) {
    const Engine::Vector2 size = fillTransform->GetSizeDelta();
    fillTransform->SetSizeDelta({body->GetRect().width * normalizedViewValue, size.y});
}

}  // namespace Kestrova::Vortane::Toolkit
