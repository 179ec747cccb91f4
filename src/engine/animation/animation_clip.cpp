/*
 * Reads keyed values at a given time and keeps a clip's events in order. Sample finds the two keys
 * around the time by binary search, which needs ascending times, and mixes them with the Blend
 * overload for the value's type.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace Engine {
namespace {

Vector3 Blend(Vector3 a, Vector3 b, float t) {
    return glm::mix(a, b, t);
}
float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}
Quaternion Blend(Quaternion a, Quaternion b, float t) {
    return Slerp(a, b, t);
}

template <class V>
float LastTime(const Keys<V>& keys) {
    return keys.IsEmpty() ? 0.0F : keys.times.back();
}

}  // namespace

template <class V>
V Keys<V>::Sample(float time) const {
    const std::size_t count = std::min(times.size(), values.size());
    if (count == 0) {
        return V{};
    }
    if (time <= times.front() || count == 1) {
        return values.front();
    }
    if (time >= times[count - 1]) {
        return values[count - 1];
    }
    // The first key later than the time. With keys at 0, 1 and 3 and a time of 2, `next` is 2 and
    // t is (2 - 1) / (3 - 1) = 0.5.
    const auto next =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.begin() + count, time) - times.begin());
    const std::size_t previous = next - 1;
    if (interpolation == Interpolation::Step) {
        return values[previous];
    }
    const float span = times[next] - times[previous];
    const float t = span > 0.0F ? (time - times[previous]) / span : 1.0F;
    return Blend(values[previous], values[next], t);
}

// Sample is defined here and not in the header, so a value type without an instance here would not
// link.
template struct Keys<Vector3>;
template struct Keys<Quaternion>;
template struct Keys<float>;

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound places an event behind those of equal time.
    const auto at = std::upper_bound(events.begin(), events.end(), event.time,
                                     [](float time, const AnimationEvent& other) { return time < other.time; });
    events.insert(at, std::move(event));
}

float AnimationClip::GetLastKeyTime() const {
    float last = 0.0F;
    for (const BoneTrack& track : bones) {
        last = std::max({last, LastTime(track.translation), LastTime(track.rotation), LastTime(track.scale)});
    }
    for (const BlendShapeTrack& track : blendShapes) {
        last = std::max(last, LastTime(track.weights));
    }
    return last;
}

}  // namespace Engine
