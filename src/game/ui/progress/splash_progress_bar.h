#pragma once

#include <optional>
#include <vector>

#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Game {

/// The colour of the splash bar's fill from a progress on.
struct ProgressValueColor {
    static void Describe(Engine::TypeBuilder<ProgressValueColor>& type) {
        type.Field("minRequiredValue", &ProgressValueColor::minRequiredValue)
            .Field("color", &ProgressValueColor::color);
    }

    float minRequiredValue = 0.0F;
    Engine::Color color = Engine::Color::White();
};

/// The splash window's loading bar: a fill whose width is a share of its frame's, coloured by the step that the
/// progress has reached.
class SplashProgressBar final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SplashProgressBar>& type);

    /// Animates from the progress shown to `value` over `duration` seconds; the task ends when the animation
    /// finishes or a later one replaces it.
    Engine::Task<> UpdateProgressTo(float value, float duration);
    Engine::Task<> UpdateProgressTo(float value) { return UpdateProgressTo(value, progressDuration); }
    /// Shows a progress at once.
    void SetCurrentProgressTo(float value);
    float CurrentProgress() const { return currentProgress; }

    /// The frame: its width is the fill's full width.
    Engine::Ref<Engine::RectTransform> body;
    /// The fill, whose width is set.
    Engine::Ref<Engine::RectTransform> fillTransform;
    Engine::Ref<Engine::Image> fillImage;
    /// In ascending order of their values.
    std::vector<ProgressValueColor> progressColor;
    /// The fill's share of the frame at progress 0.
    float initialViewValue = 0.07F;
    /// The fill's share of the frame at progress 1.
    float maximumViewValue = 1.0F;
    float progressDuration = 0.5F;
    Engine::Ease progressEase = Engine::Ease::InOutQuad;

protected:
    void Created() override { UpdateProgressTo(0.0F, 0.0F); }
    void Destroyed() override { running.Kill(); }

private:
    float currentProgress = 0.0F;
    Engine::Tween running;
    /// The step whose colour the fill has, by its place in the list.
    std::optional<std::size_t> appliedColor;
};

}  // namespace Kestrova::Vortane::Game
