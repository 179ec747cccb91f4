#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/type_info.h"

namespace Engine {

enum class Interpolation : std::uint8_t { Linear, Step };

/// Values at times in seconds, ascending. Before the first key the first value holds, after the last the last.
template <class V>
struct Keys {
    std::vector<float> times;
    std::vector<V> values;
    Interpolation interpolation = Interpolation::Linear;

    bool IsEmpty() const { return times.empty(); }
    /// Rotations take the shortest way between keys.
    V Sample(float time) const;
};

/// The local placement of one bone over time; empty channels leave the bone's own value.
struct BoneTrack {
    /// The name of the bone's object under the animator's bone root; empty for the root itself.
    std::string bone;
    Keys<Vector3> translation;
    Keys<Quaternion> rotation;
    Keys<Vector3> scale;
};

/// A blend-shape weight (0 to 100) of the skinned mesh renderer on a bone's object.
struct BlendShapeTrack {
    std::string bone;
    std::string shape;
    Keys<float> weights;
};

/// A method called by name on the animator's object when the play head passes `time` (seconds).
struct AnimationEvent {
    float time = 0.0F;
    std::string method;
    MethodArgument argument;
};

/// Motion of a skeleton over `length` seconds, with events on its timeline.
struct AnimationClip {
    std::string name;
    float length = 1.0F;
    bool looping = false;
    std::vector<BoneTrack> bones;
    std::vector<BlendShapeTrack> blendShapes;
    /// Kept sorted by time, so that events of one moment fire in the order they were added.
    std::vector<AnimationEvent> events;

    void AddEvent(AnimationEvent event);
    /// The longest key time of any track, for clips read from files.
    float GetLastKeyTime() const;
};

}  // namespace Engine
