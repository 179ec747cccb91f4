#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// The space is left-handed: +x right, +y up, +z forward. A positive turn about y takes +z toward +x, which is what
// glm's formulas give. Angles are in degrees.

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

constexpr Vector3 Vector3Zero() {
    return {0.0F, 0.0F, 0.0F};
}
constexpr Vector3 Vector3One() {
    return {1.0F, 1.0F, 1.0F};
}
constexpr Vector3 Vector3Right() {
    return {1.0F, 0.0F, 0.0F};
}
constexpr Vector3 Vector3Left() {
    return {-1.0F, 0.0F, 0.0F};
}
constexpr Vector3 Vector3Up() {
    return {0.0F, 1.0F, 0.0F};
}
constexpr Vector3 Vector3Down() {
    return {0.0F, -1.0F, 0.0F};
}
constexpr Vector3 Vector3Forward() {
    return {0.0F, 0.0F, 1.0F};
}
constexpr Vector3 Vector3Back() {
    return {0.0F, 0.0F, -1.0F};
}
inline Quaternion QuaternionIdentity() {
    return {1.0F, 0.0F, 0.0F, 0.0F};
}

/// Length 1, or zero for a vector of length 1e-5 or less, whose direction is noise.
Vector2 Normalize(Vector2 vector);
Vector3 Normalize(Vector3 vector);

/// Turns about z, then x, then y: qy * qx * qz.
Quaternion Euler(Vector3 degrees);
/// The angles of Euler, each in [0, 360). Where x is ±90 degrees, z is 0 and y takes the whole turn about the vertical.
Vector3 ToEuler(Quaternion rotation);
/// The axis need not have length 1; a zero axis gives the identity.
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Turns +z to `forward` and +y as close to `up` as it can go. A zero forward gives the identity, and a forward along
/// `up` the shortest turn from +z.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3Up());
/// The shortest turn that takes one direction to another.
Quaternion FromToRotation(Vector3 from, Vector3 to);
/// Degrees in [0, 180] between two orientations.
float Angle(Quaternion a, Quaternion b);
/// Turns by at most `maxDegrees` toward `to`, the short way.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
/// The short way; `t` is clamped to [0, 1].
Quaternion Slerp(Quaternion from, Quaternion to, float t);

/// A matrix that scales, then rotates, then moves.
Matrix4 TransformMatrix(Vector3 position, Quaternion rotation, Vector3 scale);
/// The inverse of TransformMatrix. A zero scale on an axis flattens that axis to 0 instead of giving NaN.
Matrix4 InverseTransformMatrix(Vector3 position, Quaternion rotation, Vector3 scale);
/// 1 / scale per axis, with 0 where the scale is about 0.
Vector3 SafeInverse(Vector3 scale);

/// Halves go to the even neighbour: 0.5 → 0, 1.5 → 2, -2.5 → -2.
float RoundHalfEven(float value);
/// RoundHalfEven, clamped to the range of int; NaN gives 0.
int RoundToInt(float value);
float Clamp01(float value);
/// `t` is clamped to [0, 1].
float Lerp(float from, float to, float t);
/// Where `value` lies between `from` and `to`, clamped to [0, 1]; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float current, float target, float maxDelta);
/// Wraps into [0, length); 0 for a length of 0 or less.
float Repeat(float value, float length);
/// Goes from 0 to length and back.
float PingPong(float value, float length);
/// The shortest difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
/// Equal within a millionth, relative to the larger value, or absolute near zero.
bool Approximately(float a, float b);

/// Linear colour with components from 0 to 1.
struct Color {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 1.0F;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0F) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(Vector4 value) : r(value.x), g(value.y), b(value.z), a(value.w) {}

    static constexpr Color White() { return {1.0F, 1.0F, 1.0F}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F}; }
    static constexpr Color Clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
    static constexpr Color Red() { return {1.0F, 0.0F, 0.0F}; }
    static constexpr Color Green() { return {0.0F, 1.0F, 0.0F}; }
    static constexpr Color Blue() { return {0.0F, 0.0F, 1.0F}; }
    static constexpr Color Yellow() { return {1.0F, 1.0F, 0.0F}; }
    static constexpr Color Cyan() { return {0.0F, 1.0F, 1.0F}; }
    static constexpr Color Magenta() { return {1.0F, 0.0F, 1.0F}; }
    static constexpr Color Grey() { return {0.5F, 0.5F, 0.5F}; }

    /// From "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);
    /// As the colour tags of texts and the log write one: "#RRGGBB", "#RRGGBBAA" or a name such as "green", also
    /// in quotes; nothing for any other text.
    static std::optional<Color> FromName(std::string_view name);
    /// "#RRGGBBAA", each component clamped to [0, 1] and rounded.
    std::string ToHex() const;

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    /// Tints: component by component.
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator/(float divisor) const { return {r / divisor, g / divisor, b / divisor, a / divisor}; }
    constexpr bool operator==(const Color&) const = default;
};

/// `t` is clamped to [0, 1].
Color Lerp(Color from, Color to, float t);

template <class T>
class TypeBuilder;

/// An axis-aligned box. The extents are half its size. Data gives {"centre": [x, y, z], "extents": [x, y, z]}.
struct Bounds {
    static void Describe(TypeBuilder<Bounds>& type);

    Vector3 centre;
    Vector3 extents;

    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 GetMin() const { return centre - extents; }
    Vector3 GetMax() const { return centre + extents; }
    Vector3 GetSize() const { return extents * 2.0F; }

    /// Grows to hold the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// The faces count as inside.
    bool Contains(Vector3 point) const;
    /// Boxes that touch intersect.
    bool Intersects(const Bounds& other) const;

    bool operator==(const Bounds&) const = default;
};

/// A rectangle from its lower left corner.
struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    Vector2 GetMin() const { return {x, y}; }
    Vector2 GetMax() const { return {x + width, y + height}; }
    Vector2 GetCentre() const { return {x + width / 2.0F, y + height / 2.0F}; }
    /// The lower and left edges count as inside, the upper and right ones do not, so that tiles do not overlap.
    bool Contains(Vector2 point) const;

    bool operator==(const Rect&) const = default;
};

/// "(1.0, 2.0, 3.0)", for messages.
std::string ToText(Vector2 value);
std::string ToText(Vector3 value);
std::string ToText(Vector4 value);
std::string ToText(Quaternion value);
std::string ToText(Color value);

}  // namespace Engine

/// Lets Format and the log print the mathematical types as ToText does.
template <class T>
    requires(std::same_as<T, Engine::Vector2> || std::same_as<T, Engine::Vector3> || std::same_as<T, Engine::Vector4> ||
             std::same_as<T, Engine::Quaternion> || std::same_as<T, Engine::Color>)
struct fmt::formatter<T> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const T& value, Context& context) const {
        return fmt::formatter<std::string_view>::format(Engine::ToText(value), context);
    }
};
