#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/field_traits.h"

namespace Engine {

class Random;

/// A number that is either constant or picked anew for each particle between two ends.
struct ValueRange {
    float min = 0.0F;
    float max = 0.0F;

    constexpr ValueRange() = default;
    constexpr ValueRange(float constant) : min(constant), max(constant) {}  // NOLINT(google-explicit-constructor)
    constexpr ValueRange(float low, float high) : min(low), max(high) {}

    float Pick(Random& random) const;

    friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

/// A colour that is either constant or mixed anew for each particle between two.
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    constexpr ColorRange() = default;
    constexpr ColorRange(Color constant) : min(constant), max(constant) {}  // NOLINT(google-explicit-constructor)
    constexpr ColorRange(Color low, Color high) : min(low), max(high) {}

    Color Pick(Random& random) const;

    friend bool operator==(const ColorRange&, const ColorRange&) = default;
};

/// Colours over a particle's life through a few keys, mixed in a straight line between neighbours and held before
/// the first and after the last; no keys is white throughout.
class ColorGradient {
public:
    struct Key {
        /// 0 at birth, 1 at death.
        float time = 0.0F;
        Color color = Color::White();

        friend bool operator==(const Key&, const Key&) = default;
    };

    ColorGradient() = default;
    /// Throws Error unless the times increase strictly.
    explicit ColorGradient(std::vector<Key> keys);

    Color Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }
    const std::vector<Key>& GetKeys() const { return keys; }

    friend bool operator==(const ColorGradient&, const ColorGradient&) = default;

private:
    std::vector<Key> keys;
};

/// Data gives a number, or [min, max] for a random pick.
template <>
struct FieldTraits<ValueRange> {
    static void Read(const DataNode& node, ValueRange& value, LoadContext& context);
    static void Copy(ValueRange& target, const ValueRange& source, CloneContext&) { target = source; }
    static Json Write(const ValueRange& value, WriteContext& context);
};

/// Data gives a colour ("#RRGGBB" or a list of numbers), or a list of two colours for a random mix.
template <>
struct FieldTraits<ColorRange> {
    static void Read(const DataNode& node, ColorRange& value, LoadContext& context);
    static void Copy(ColorRange& target, const ColorRange& source, CloneContext&) { target = source; }
    static Json Write(const ColorRange& value, WriteContext& context);
};

/// Data gives keys as [time, colour] in increasing time: [[0, "#FFFFFF"], [1, "#FFFFFF00"]].
template <>
struct FieldTraits<ColorGradient> {
    static void Read(const DataNode& node, ColorGradient& value, LoadContext& context);
    static void Copy(ColorGradient& target, const ColorGradient& source, CloneContext&) { target = source; }
    static Json Write(const ColorGradient& value, WriteContext& context);
};

}  // namespace Engine
