#pragma once

#include <span>
#include <vector>

#include "engine/scene/field_traits.h"

namespace Engine {

/// A value over time, drawn through keys: a cubic Hermite between neighbours, flat before the first key and after
/// the last. Eases, fall-offs and authored tween shapes.
class Curve {
public:
    struct Key {
        float time = 0.0F;
        float value = 0.0F;
        /// Slopes in value per unit of time, arriving at the key and leaving it.
        float inTangent = 0.0F;
        float outTangent = 0.0F;

        friend bool operator==(const Key&, const Key&) = default;
    };

    /// No keys: 0 everywhere.
    Curve() = default;
    /// Throws Error unless the times increase strictly.
    explicit Curve(std::vector<Key> keys);

    /// From (0, 0) to (1, 1) in a straight line.
    static Curve Linear();
    /// From (0, 0) to (1, 1), leaving and arriving flat.
    static Curve EaseInOut();

    float Evaluate(float time) const;

    std::span<const Key> GetKeys() const { return keys; }
    bool IsEmpty() const { return keys.empty(); }
    /// The time of the last key; 0 without keys.
    float GetEndTime() const { return keys.empty() ? 0.0F : keys.back().time; }

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    std::vector<Key> keys;
};

/// Data gives keys as [time, value] or [time, value, inTangent, outTangent], in increasing time, or names a shape:
/// "linear" or "easeInOut".
template <>
struct FieldTraits<Curve> {
    static void Read(const DataNode& node, Curve& value, LoadContext& context);
    static void Copy(Curve& target, const Curve& source, CloneContext&) { target = source; }
    static Json Write(const Curve& value, WriteContext& context);
};

}  // namespace Engine
