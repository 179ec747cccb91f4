#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

/// How a tween's progress runs from 0 to 1. "In" starts slowly, "Out" ends slowly and "InOut" does both. Back
/// overshoots, Elastic springs and Bounce bounces, so their values leave [0, 1] on the way. Tweens default to OutQuad.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// An authored ease: progress in [0, 1] to eased progress. Authored curves plug in through it.
using EaseCurve = std::function<float(float)>;

/// The eased progress at `t`, exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace Engine
