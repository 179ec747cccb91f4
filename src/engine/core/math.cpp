/*
 * Does the arithmetic behind directions, rotations, transform matrices, angles, colours and boxes,
 * in functions that share constants but no changing state. Degenerate input gets a fixed answer
 * instead of a division by zero: Normalize gives an exact zero vector, which FromToRotation and
 * LookRotation test for, and SafeInverse gives 0. The rotation functions lean on each other:
 * LookRotation falls back on FromToRotation, which uses AngleAxis for half a turn, and
 * RotateTowards measures with Angle before it calls Slerp. Angle wrapping goes through Repeat, and
 * blending through Clamp01.
 */
#include "engine/core/math.h"

#include <cmath>
#include <limits>

#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr float shortestDirection = 1e-5F;
/// Below this, a scale or an axis is taken as zero.
constexpr float smallestScale = 1e-12F;

// Repeat can return 360 itself: for a tiny negative angle such as -1e-9, adding 360 rounds to
// exactly 360. The check turns that into 0, so that ToEuler stays below 360.
float Wrap360(float degrees) {
    const float wrapped = Repeat(degrees, 360.0F);
    return wrapped >= 360.0F ? 0.0F : wrapped;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace

Vector2 Normalize(Vector2 vector) {
    const float length = glm::length(vector);
    // A NaN length fails this comparison as well, so the result is then zero and not NaN.
    return length > shortestDirection ? vector / length : Vector2(0.0F);
}

Vector3 Normalize(Vector3 vector) {
    const float length = glm::length(vector);
    return length > shortestDirection ? vector / length : Vector3(0.0F);
}

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3Up()) * AngleAxis(degrees.x, Vector3Right()) *
           AngleAxis(degrees.z, Vector3Forward());
}

// Undoes Euler and depends on its order of turns: a change to the product there needs new matrix
// elements here.
Vector3 ToEuler(Quaternion rotation) {
    // The matrix of qy * qx * qz holds -sin(x) in row 1, column 2, and cos(x) times the sine and cosine of y in row 0
    // and row 2 of column 2; glm indexes it as [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = -m[2][1];
    // The hypotenuse is never negative, so x comes out between -90 and 90 before wrapping. Euler
    // angles (100, 0, 0) therefore come back as about (80, 180, 180), which is the same
    // orientation.
    const float cosX = std::hypot(m[2][0], m[2][2]);
    const float x = std::atan2(sinX, cosX);
    float y = 0.0F;
    float z = 0.0F;
    // Near x = ±90 both arguments of these arc tangents shrink to rounding noise. The other branch
    // reads column 1 and column 0 instead: at x = 90, a y of 30 and a z of 10 come back as y = 20
    // and z = 0.
    if (cosX > 1e-6F) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down, turns about y and z are the same: y takes all of it.
        y = std::atan2(std::copysign(1.0F, sinX) * m[1][0], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const float length = glm::length(axis);
    // Catches the zero axis before the division by its length.
    if (length <= smallestScale) {
        return QuaternionIdentity();
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalize(from);
    to = Normalize(to);
    // The exact comparison is enough, because Normalize returns a true zero for a vector without a
    // usable direction.
    if (from == Vector3(0.0F) || to == Vector3(0.0F)) {
        return QuaternionIdentity();
    }
    const float cosine = glm::dot(from, to);
    // Here both the cross product and 1 + cosine approach zero, so the general formula below would
    // normalize almost nothing.
    if (cosine < -0.999999F) {
        // Opposite directions: half a turn about any axis across them.
        Vector3 axis = glm::cross(Vector3Right(), from);
        // `from` lies almost along the x axis, which leaves no usable cross product with it; the y
        // axis is then well away from `from`.
        if (glm::length(axis) < 1e-3F) {
            axis = glm::cross(Vector3Up(), from);
        }
        return AngleAxis(180.0F, axis);
    }
    const Vector3 axis = glm::cross(from, to);
    // With a turn of θ, (1 + cos θ, sin θ · axis) is the half-angle quaternion times 2 cos(θ/2),
    // so normalizing suffices and no arc cosine is needed. At 90 degrees, (1, axis) becomes about
    // (0.707, 0.707 · axis).
    return glm::normalize(Quaternion(1.0F + cosine, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalize(forward);
    if (forward == Vector3(0.0F)) {
        return QuaternionIdentity();
    }
    // Zero when `up` is zero or runs along `forward`; the roll is then undefined and the shortest
    // turn is used.
    const Vector3 right = Normalize(glm::cross(up, forward));
    if (right == Vector3(0.0F)) {
        return FromToRotation(Vector3Forward(), forward);
    }
    // The columns are the images of +x, +y and +z. The middle one is computed afresh, since `up`
    // need not be perpendicular to `forward`.
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

float Angle(Quaternion a, Quaternion b) {
    // From the turn between them; an arc cosine of their dot product would lose a tenth of a degree near 0.
    const Quaternion between = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sine = glm::length(Vector3(between.x, between.y, between.z));
    // A quaternion and its negative are the same orientation. Dropping the sign of w keeps the
    // half angle within 90 degrees and the result within 180.
    return glm::degrees(2.0F * std::atan2(sine, std::abs(between.w)));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The test for 0 keeps a negative `maxDegrees` from dividing by zero when the orientations
    // already agree.
    if (angle <= maxDegrees || angle == 0.0F) {
        return to;
    }
    // With 90 degrees between them and a limit of 30, t is 1/3. A negative limit is clamped to 0
    // in Slerp and leaves `from` in place.
    return Slerp(from, to, maxDegrees / angle);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Matrix4 TransformMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 matrix = glm::mat4_cast(glm::normalize(rotation));
    for (int axis = 0; axis < 3; ++axis) {
        // Scaling a column stretches the local axis before it is rotated; scaling rows would
        // stretch along the parent's axes instead.
        matrix[axis] *= scale[axis];
    }
    matrix[3] = Vector4(position, 1.0F);
    return matrix;
}

Matrix4 InverseTransformMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The transpose of a pure rotation is its inverse, which holds only because the quaternion is
    // normalized first.
    const glm::mat3 unrotate = glm::transpose(glm::mat3_cast(glm::normalize(rotation)));
    const Vector3 inverseScale = SafeInverse(scale);
    glm::mat3 linear;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Works by rows, the mirror image of TransformMatrix: the rotation is undone first,
            // then the scale.
            linear[column][row] = unrotate[column][row] * inverseScale[row];
        }
    }
    Matrix4 matrix(linear);
    // The inverse maps p to L(p - position), so the translation must itself go through the linear
    // part.
    matrix[3] = Vector4(-(linear * position), 1.0F);
    return matrix;
}

Vector3 SafeInverse(Vector3 scale) {
    Vector3 inverse;
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = std::abs(scale[axis]) <= smallestScale ? 0.0F : 1.0F / scale[axis];
    }
    return inverse;
}

float RoundHalfEven(float value) {
    const float rounded = std::round(value);
    if (std::abs(value - std::trunc(value)) == 0.5F) {
        // Half of a tie is never a tie itself: 2.5 / 2 = 1.25 rounds to 1 and gives 2, while 3.5 /
        // 2 = 1.75 rounds to 2 and gives 4.
        return 2.0F * std::round(value / 2.0F);
    }
    return rounded;
}

int RoundToInt(float value) {
    // NaN would fail both range checks below and reach the cast, which is undefined for it as for
    // a value outside int.
    if (std::isnan(value)) {
        return 0;
    }
    const float rounded = RoundHalfEven(value);
    // 2^31 is exact as a float; the largest int is not.
    if (rounded >= 2147483648.0F) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= -2147483648.0F) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}

float Lerp(float from, float to, float t) {
    t = Clamp01(t);
    // This form gives exactly `to` at t = 1 for finite values; from + (to - from) * t can miss it
    // by a rounding error.
    return from * (1.0F - t) + to * t;
}

float InverseLerp(float from, float to, float value) {
    // A falling range works too, as both signs cancel: from 10 to 0, the value 2.5 gives -7.5 /
    // -10 = 0.75.
    return from == to ? 0.0F : Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshooting: steps of 3 from 2 toward 10 give 5, 8 and
    // then 10.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

float Repeat(float value, float length) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(length > 0.0F)) {
        return 0.0F;
    }
    // Rounding down, not toward zero, brings negative values up into the range: -30 with length
    // 360 gives -30 + 360 = 330. The clamp absorbs rounding errors at either end.
    return std::clamp(value - std::floor(value / length) * length, 0.0F, length);
}

float PingPong(float value, float length) {
    // For length 10, the value 13 gives 10 - |13 - 10| = 7, on the way back down.
    return length - std::abs(Repeat(value, length * 2.0F) - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340, which
    // becomes -20 below.
    const float delta = Repeat(target - current, 360.0F);
    return delta > 180.0F ? delta - 360.0F : delta;
}

bool Approximately(float a, float b) {
    constexpr float tolerance = 1e-6F;
    return std::abs(a - b) <= tolerance * std::max({std::abs(a), std::abs(b), 1.0F});
}

std::optional<Color> Color::FromHex(std::string_view text) {
    // The size is tested first, so front() is never called on an empty text.
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 and keeps that value for the form with six digits.
    std::array<float, 4> components{0.0F, 0.0F, 0.0F, 1.0F};
    // Reads the digits in pairs after the '#'. The accepted sizes are odd, so i + 2 stays inside
    // the text.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::optional<int> high = HexDigit(text[i + 1]);
        const std::optional<int> low = HexDigit(text[i + 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        components[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0F;
    }
    return Color(components[0], components[1], components[2], components[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
    // The minimum of two characters keeps a lone quote from counting as both its opening and
    // closing mark.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front()) {
        name = name.substr(1, name.size() - 2);
    }
    if (!name.empty() && name.front() == '#') {
        return FromHex(name);
    }
    // The green and blue here differ from Color::Green() and Color::Blue(), so a name and the
    // constant are not interchangeable.
    static constexpr std::array<std::pair<std::string_view, Color>, 11> named{{
        {"black", Color::Black()},
        {"blue", Color(0.25F, 0.5F, 1.0F)},
        {"cyan", Color::Cyan()},
        {"green", Color(0.0F, 0.8F, 0.0F)},
        {"grey", Color::Grey()},
        {"gray", Color::Grey()},
        {"magenta", Color::Magenta()},
        {"orange", Color(1.0F, 0.53F, 0.0F)},
        {"red", Color::Red()},
        {"white", Color::White()},
        {"yellow", Color::Yellow()},
    }};
    for (const auto& [key, color] : named) {
        if (EqualsIgnoreCase(key, name)) {
            return color;
        }
    }
    return std::nullopt;
}

std::string Color::ToHex() const {
    // Clamping first keeps each component to two digits: 0.5 gives 127.5, which rounds to the even
    // 128 and prints as 80.
    const auto byte = [](float component) { return RoundToInt(Clamp01(component) * 255.0F); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Lerp(Color from, Color to, float t) {
    t = Clamp01(t);
    return from * (1.0F - t) + to * t;
}

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    // A minimum above its maximum gives a negative extent, and Contains is then false for every
    // point.
    return {(min + max) * 0.5F, (max - min) * 0.5F};
}

// The present box takes part as well: a zero-sized box at the origin keeps the origin inside after
// it grows.
void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(glm::min(GetMin(), point), glm::max(GetMax(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(GetMin(), other.GetMin()), glm::max(GetMax(), other.GetMax()));
}

bool Bounds::Contains(Vector3 point) const {
    return glm::all(glm::lessThanEqual(glm::abs(point - centre), extents));
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes meet when, on each axis, their centres are no farther apart than the half sizes added
    // up: centres 0 and 3 with extents 1 and 2 just touch.
    return glm::all(glm::lessThanEqual(glm::abs(other.centre - centre), extents + other.extents));
}

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

std::string ToText(Vector2 value) {
    return Format("({0}, {1})", value.x, value.y);
}

std::string ToText(Vector3 value) {
    return Format("({0}, {1}, {2})", value.x, value.y, value.z);
}

std::string ToText(Vector4 value) {
    return Format("({0}, {1}, {2}, {3})", value.x, value.y, value.z, value.w);
}

// Prints w last, although the quaternion constructor takes it first.
std::string ToText(Quaternion value) {
    return Format("({0}, {1}, {2}, {3})", value.x, value.y, value.z, value.w);
}

std::string ToText(Color value) {
    return Format("({0}, {1}, {2}, {3})", value.r, value.g, value.b, value.a);
}

}  // namespace Engine
