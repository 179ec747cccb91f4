/*
 * Turns the linear progress of a tween into eased progress. Evaluate settles both ends first and
 * then picks one formula per ease, so the formulas only have to hold strictly between 0 and 1. The
 * helpers above it carry the shapes that several eases share, with the power or a mirrored
 * progress as their input. Nothing here keeps state: the result depends on the arguments alone.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
/// How far Back pulls away before it goes: about 10 % of the change.
constexpr float backPull = 1.70158F;
// InOutBack plays each half at half size, so it needs a stronger pull, about 2.595, to dip by the
// same 10 % of the whole change.
constexpr float backPullInOut = backPull * 1.525F;

float InPower(float t, float power) {
    return std::pow(t, power);
}

float OutPower(float t, float power) {
    return 1.0F - std::pow(1.0F - t, power);
}

float InOutPower(float t, float power) {
    // The factor 2^(power - 1) makes the halves meet at 0.5. For power 3 at t = 0.5 the first
    // gives 4 * 0.125 = 0.5 and the second 1 - 1 / 2 = 0.5.
    return t < 0.5F ? std::pow(2.0F, power - 1.0F) * std::pow(t, power)
                    : 1.0F - std::pow(2.0F - 2.0F * t, power) / 2.0F;
}

float OutBounce(float t) {
    // Four arcs of a ball falling onto the floor, each lower than the one before.
    constexpr float strength = 7.5625F;
    constexpr float span = 2.75F;
    // The strength is the span squared, so the first arc reaches exactly 1 at t = 1 / 2.75.
    if (t < 1.0F / span) {
        return strength * t * t;
    }
    if (t < 2.0F / span) {
        // Centring t on the arc puts its lowest point at 0.75. At either edge t is 0.5 / 2.75
        // away, which adds 0.25 and so joins the neighbours at 1.
        t -= 1.5F / span;
        return strength * t * t + 0.75F;
    }
    if (t < 2.5F / span) {
        t -= 2.25F / span;
        return strength * t * t + 0.9375F;
    }
    t -= 2.625F / span;
    return strength * t * t + 0.984375F;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at 0. This also keeps the square roots of the Circ eases from going negative.
    if (t <= 0.0F) {
        return 0.0F;
    }
    if (t >= 1.0F) {
        return 1.0F;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0F - std::cos(t * pi / 2.0F);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0F);
        case Ease::InOutSine:
            return (1.0F - std::cos(pi * t)) / 2.0F;
        case Ease::InQuad:
            return InPower(t, 2.0F);
        case Ease::OutQuad:
            return OutPower(t, 2.0F);
        case Ease::InOutQuad:
            return InOutPower(t, 2.0F);
        case Ease::InCubic:
            return InPower(t, 3.0F);
        case Ease::OutCubic:
            return OutPower(t, 3.0F);
        case Ease::InOutCubic:
            return InOutPower(t, 3.0F);
        case Ease::InQuart:
            return InPower(t, 4.0F);
        case Ease::OutQuart:
            return OutPower(t, 4.0F);
        case Ease::InOutQuart:
            return InOutPower(t, 4.0F);
        case Ease::InQuint:
            return InPower(t, 5.0F);
        case Ease::OutQuint:
            return OutPower(t, 5.0F);
        case Ease::InOutQuint:
            return InOutPower(t, 5.0F);
        case Ease::InExpo:
            return std::exp2(10.0F * t - 10.0F);
        case Ease::OutExpo:
            return 1.0F - std::exp2(-10.0F * t);
        case Ease::InOutExpo:
            return t < 0.5F ? std::exp2(20.0F * t - 10.0F) / 2.0F : (2.0F - std::exp2(10.0F - 20.0F * t)) / 2.0F;
        case Ease::InCirc:
            return 1.0F - std::sqrt(1.0F - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0F - (t - 1.0F) * (t - 1.0F));
        case Ease::InOutCirc:
            return t < 0.5F ? (1.0F - std::sqrt(1.0F - 4.0F * t * t)) / 2.0F
                            : (std::sqrt(1.0F - (2.0F - 2.0F * t) * (2.0F - 2.0F * t)) + 1.0F) / 2.0F;
        case Ease::InBack:
            return (backPull + 1.0F) * t * t * t - backPull * t * t;
        case Ease::OutBack: {
            // Measured from the end, u runs from -1 to 0, which mirrors InBack.
            const float u = t - 1.0F;
            return 1.0F + (backPull + 1.0F) * u * u * u + backPull * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0F * t;
            return t < 0.5F ? u * u * ((backPullInOut + 1.0F) * u - backPullInOut) / 2.0F
                            : ((u - 2.0F) * (u - 2.0F) * ((backPullInOut + 1.0F) * (u - 2.0F) + backPullInOut) + 2.0F) /
                                  2.0F;
        }
        case Ease::InElastic:
            return -std::exp2(10.0F * t - 10.0F) * std::sin((10.0F * t - 10.75F) * 2.0F * pi / 3.0F);
        case Ease::OutElastic:
            return std::exp2(-10.0F * t) * std::sin((10.0F * t - 0.75F) * 2.0F * pi / 3.0F) + 1.0F;
        case Ease::InOutElastic: {
            // Both halves share this wave. At t = 0.5 it is sin(-pi / 2) = -1, so each half gives
            // 0.5 and they join.
            const float wave = std::sin((20.0F * t - 11.125F) * 2.0F * pi / 4.5F);
            return t < 0.5F ? -std::exp2(20.0F * t - 10.0F) * wave / 2.0F
                            : std::exp2(10.0F - 20.0F * t) * wave / 2.0F + 1.0F;
        }
        case Ease::InBounce:
            // An In curve is its Out curve turned about the centre: progress and result are both
            // subtracted from 1.
            return 1.0F - OutBounce(1.0F - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5F ? (1.0F - OutBounce(1.0F - 2.0F * t)) / 2.0F : (1.0F + OutBounce(2.0F * t - 1.0F)) / 2.0F;
    }
    // Reached only by a value that is no enumerator of Ease; it then runs linearly.
    return t;
}

}  // namespace Engine
