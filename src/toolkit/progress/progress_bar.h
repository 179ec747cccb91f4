#pragma once

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Toolkit {

/// Shows a progress as a view value from a visible minimum to full, at once or animated with an ease.
class ProgressBar : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProgressBar>& type) {
        type.Field("initialViewValue", &ProgressBar::initialViewValue)
            .Field("maximumViewValue", &ProgressBar::maximumViewValue)
            .Field("progressDuration", &ProgressBar::progressDuration)
            .Field("progressEase", &ProgressBar::progressEase);
    }

    /// Sets the progress at once.
    void Init(float initialNormalizedProgress) { SetProgress(initialNormalizedProgress); }
    /// Animates from the current progress over progressDuration; the task gives true once the animation has
    /// ended, finished or stopped by a later update, which starts from where this one stood.
    Engine::Task<bool> UpdateProgressTo(float normalizedProgress) {
        return UpdateProgressTo(normalizedProgress, progressDuration);
    }
    Engine::Task<bool> UpdateProgressTo(float normalizedProgress, float duration);

    /// The last progress set, unclamped.
    float GetCurrentProgress() const { return currentProgress; }

    /// The view value at progress 0, in units of maximumViewValue.
    float initialViewValue = 0.07F;
    /// The progress that fills the view; 0 keeps the view empty.
    float maximumViewValue = 1.0F;
    /// Seconds of game time of an animated update.
    float progressDuration = 0.5F;
    Engine::Ease progressEase = Engine::Ease::InOutQuad;

    /// With the progress, at every change.
    Engine::Event<float> OnProgressUpdated;
    /// Whenever the view is full.
    Engine::Event<> OnProgressFulfilled;

protected:
    /// Shows a view value from 0 to 1.
    virtual void UpdateView(float normalizedViewValue) = 0;
    /// The minimum plus the clamped share of the progress in what lies above it.
    float GetViewValue(float normalizedProgress) const;

private:
    void SetProgress(float progress);

    float currentProgress = 0.0F;
    Engine::Tween runningUpdate;
};

/// Shows the view value as the fill amount of an image.
class ImageFillProgressBar final : public ProgressBar {
public:
    static void Describe(Engine::TypeBuilder<ImageFillProgressBar>& type) {
        type.Base<ProgressBar>().Field("fillImage", &ImageFillProgressBar::fillImage);
    }

    Engine::Ref<Engine::Image> fillImage;

protected:
    void UpdateView(float normalizedViewValue) override;
};

/// Shows the view value as the width of the filled rectangle, a share of the body's width.
class SizeDeltaProgressBar final : public ProgressBar {
public:
    static void Describe(Engine::TypeBuilder<SizeDeltaProgressBar>& type) {
        type.Base<ProgressBar>()
            .Field("body", &SizeDeltaProgressBar::body)
            .Field("fillTransform", &SizeDeltaProgressBar::fillTransform);
    }

    Engine::Ref<Engine::RectTransform> body;
    Engine::Ref<Engine::RectTransform> fillTransform;

protected:
    void UpdateView(float normalizedViewValue) override;
};

}  // namespace Kestrova::Vortane::Toolkit
