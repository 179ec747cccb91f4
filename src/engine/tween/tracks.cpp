/*
 * Works out the values that tracks write for jumps, punches and rotations. Begin settles the
 * start, then each Apply asks Compute for the value at that progress and hands it to the setter.
 * The From calls come before Begin: they write the start at once and keep it in fixedStart, which
 * Begin then prefers to the getter.
 */
#include "engine/tween/tracks.h"

#include <cmath>
#include <numbers>

#include "engine/core/errors.h"
#include "engine/scene/transform.h"

namespace Engine::Detail {
namespace {

[[noreturn]] void ThrowPunchFrom() {
    throw Error("A punch returns to where it started, so it cannot start from another value: drop From.");
}

}  // namespace

void ThrowStartMismatch(std::string_view kind) {
    throw Error(Format("This tween animates {0}, so From needs {0}.", kind));
}

JumpTrack::JumpTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float jumpHeight, int jumpCount)
    : ValueTrack(std::move(getter), std::move(setter), end), height(jumpHeight), count(std::max(jumpCount, 0)) {}

Vector3 JumpTrack::Compute(float progress, int increments) const {
    // Each hop is a parabola over its share of the progress, as a thrown body flies.
    const float hops = progress * static_cast<float>(count);
    // Only the fraction counts, so every hop begins and lands at lift 0. With height 2 and count
    // 2, progress 0.25 gives half a hop and the full lift of 2. A count of 0 leaves a straight
    // move.
    const float within = hops - std::floor(hops);
    const float lift = height * 4.0F * within * (1.0F - within);
    return ValueTrack::Compute(progress, increments) + Vector3(0.0F, lift, 0.0F);
}

// With vibrato 2 and elasticity 0.5 the peaks are 1 and -0.25. They fall at progress 1/3 and 2/3,
// and the swing is back at 0 at progress 1.
float PunchSwing(float progress, int vibrato, float elasticity) {
    // The swings peak at equal spacing, the first toward the punch; each peak is smaller than the one before, and
    // the ones away from the punch are scaled by the elasticity. Between peaks the motion eases in and out.
    const int peaks = std::max(vibrato, 1);
    const float bounce = Clamp01(elasticity);
    const auto peak = [peaks, bounce](int index) {
        if (index <= 0 || index > peaks) {
            return 0.0F;
        }
        const float size = static_cast<float>(peaks - index + 1) / static_cast<float>(peaks);
        return index % 2 == 1 ? size : -size * bounce;
    };
    const float along = Clamp01(progress) * static_cast<float>(peaks + 1);
    // At progress 1 `along` equals peaks + 1. Holding the segment at the last one makes `within`
    // 1, which lands on the closing 0.
    const int segment = std::min(static_cast<int>(along), peaks);
    const float within = along - static_cast<float>(segment);
    const float smooth = (1.0F - std::cos(std::numbers::pi_v<float> * within)) / 2.0F;
    return peak(segment) + (peak(segment + 1) - peak(segment)) * smooth;
}

PunchTrack::PunchTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punchOffset,
                       int swingCount, float swingElasticity)
    : ValueTrack(std::move(getter), std::move(setter), punchOffset),
      punch(punchOffset),
      vibrato(swingCount),
      elasticity(swingElasticity) {}

void PunchTrack::StartFromEnd(bool /*relative*/) {
    ThrowPunchFrom();
}

void PunchTrack::StartFrom(const TweenValue& /*value*/) {
    ThrowPunchFrom();
}

// The increments are ignored because a punch ends where it began and has no change to add up.
Vector3 PunchTrack::Compute(float progress, int /*increments*/) const {
    return GetStart() + punch * PunchSwing(progress, vibrato, elasticity);
}

void RotationTrack::Begin(bool relative) {
    start = fixedStart ? *fixedStart : get();
    applied = start;
    Prepare(relative);
}

void RotationTrack::Apply(float progress, int increments) {
    const Quaternion value = Compute(progress, increments);
    if (additive) {
        // The change since the previous step goes on the left of the current rotation, so turns
        // made by others in between survive. Normalizing keeps rounding errors from building up.
        const Quaternion change = value * glm::inverse(applied);
        set(glm::normalize(change * get()));
    } else {
        set(value);
    }
    applied = value;
}

void TurnTrack::Prepare(bool relative) {
    // After StartFromEnd the end is already a full rotation, and turning it by the start again
    // would spoil it.
    if (!endFixed && relative) {
        end = start * end;
    }
    Quaternion turn = glm::inverse(start) * end;
    // A quaternion and its negative are the same rotation, and w below 0 means more than half a
    // turn. A turn of 270 degrees has w = -0.71; negated, it becomes 90 degrees the other way.
    if (turn.w < 0.0F) {
        turn = -turn;
    }
    // Rounding can push w slightly past 1, where acos gives NaN.
    angle = 2.0F * std::acos(std::clamp(turn.w, -1.0F, 1.0F));
    const float sine = std::sqrt(std::max(1.0F - turn.w * turn.w, 0.0F));
    // With almost no turn the axis cannot be derived by division, and any unit axis serves.
    axis = sine > 1e-6F ? Vector3(turn.x, turn.y, turn.z) / sine : Vector3(0.0F, 1.0F, 0.0F);
}

Quaternion TurnTrack::Compute(float progress, int increments) const {
    return start * glm::angleAxis(angle * (progress + static_cast<float>(increments)), axis);
}

void TurnTrack::StartFromEnd(bool relative) {
    // Read before the setter runs, since this rotation becomes the end.
    const Quaternion current = get();
    fixedStart = relative ? current * end : end;
    end = current;
    endFixed = true;
    set(*fixedStart);
}

void TurnTrack::StartFrom(const TweenValue& value) {
    if (const auto* rotation = std::get_if<Quaternion>(&value)) {
        fixedStart = *rotation;
    } else if (const auto* degrees = std::get_if<Vector3>(&value)) {
        fixedStart = Euler(*degrees);
    } else {
        throw Error("A rotation starts from a rotation or from Euler angles in degrees.");
    }
    set(*fixedStart);
}

Quaternion SpinTrack::Turned(Quaternion from, Vector3 angles) const {
    // Multiplying on the left turns about the world's axes, on the right about the rotation's own.
    return space == Space::World ? Euler(angles) * from : from * Euler(angles);
}

Quaternion SpinTrack::Compute(float progress, int increments) const {
    // The angles are scaled before they become a rotation, so whole turns survive: 720 degrees at
    // 0.25 is half a turn.
    const float turned = progress + static_cast<float>(increments);
    return Turned(start, degrees * (backwards ? 1.0F - turned : turned));
}

void SpinTrack::StartFromEnd(bool /*relative*/) {
    const Quaternion current = get();
    // The fixed start is the unturned rotation, where a backwards spin ends: at progress 1 the
    // remaining angles are 0.
    fixedStart = current;
    backwards = true;
    set(Turned(current, degrees));
}

void SpinTrack::StartFrom(const TweenValue& /*value*/) {
    throw Error("A turn by angles starts where the rotation is: use Rotate to start from a given rotation.");
}

void PunchRotationTrack::StartFromEnd(bool /*relative*/) {
    ThrowPunchFrom();
}

void PunchRotationTrack::StartFrom(const TweenValue& /*value*/) {
    ThrowPunchFrom();
}

Quaternion PunchRotationTrack::Compute(float progress, int /*increments*/) const {
    return start * Euler(punch * PunchSwing(progress, vibrato, elasticity));
}

}  // namespace Engine::Detail
