/*
 * Computes the signed distance from a point to a model's shapes, along with the colour and slot
 * found there. `ShapeDistance` handles one shape, and `Blend` folds the shapes together in list
 * order, so changing the order can change the result. Distance, sample, slot colour and gradient
 * all go through `Blend`. The constructor works out the bounds once, and the shapes do not change
 * afterwards.
 */
#include "bake/models/distance_field.h"

#include <algorithm>

namespace Kestrova::Bake {
namespace {

using Engine::Vector3;

// The point is projected onto the line and clamped to its ends. The ends must differ, since their
// squared distance is the divisor.
float Segment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 pa = p - a;
    const Vector3 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0F, 1.0F);
    return glm::length(pa - ba * h);
}

/// A cone cut flat at both ends, radius ra at a and rb at b.
float CappedCone(Vector3 p, Vector3 a, Vector3 b, float ra, float rb) {
    const float rba = rb - ra;
    const float baba = glm::dot(b - a, b - a);
    const float papa = glm::dot(p - a, p - a);
    const float paba = glm::dot(p - a, b - a) / baba;
    // `x` is the distance from the axis and `paba` the place along it, 0 at a and 1 at b. Rounding
    // can push the difference slightly below zero, where the root would give NaN.
    const float x = std::sqrt(std::max(papa - paba * paba * baba, 0.0F));
    const float cax = std::max(0.0F, x - (paba < 0.5F ? ra : rb));
    const float cay = std::abs(paba - 0.5F) - 0.5F;
    const float k = rba * rba + baba;
    // `f` is the place on the slanted side nearest to the point. The result is the shorter of the
    // ways to a flat end and to the side, negative when the point is within both.
    const float f = std::clamp((rba * (x - ra) + paba * baba) / k, 0.0F, 1.0F);
    const float cbx = x - ra - f * rba;
    const float cby = paba - f;
    const float sign = cbx < 0.0F && cay < 0.0F ? -1.0F : 1.0F;
    return sign * std::sqrt(std::min(cax * cax + cay * cay * baba, cbx * cbx + cby * cby * baba));
}

// An approximation that is exact along the axes: with radii 1, 2, 1 the point (0, 4, 0) gives 2 *
// 1 / 1 = 2. At the centre both lengths are 0, so the smallest radius is returned as the depth.
float Ellipsoid(Vector3 p, Vector3 radii) {
    const float k0 = glm::length(p / radii);
    const float k1 = glm::length(p / (radii * radii));
    return k1 > 0.0F ? k0 * (k0 - 1.0F) / k1 : -std::min({radii.x, radii.y, radii.z});
}

float RoundedBox(Vector3 p, Vector3 half, float rounding) {
    // The box is shrunk by the rounding and the final subtraction grows it back. With half sizes
    // of 1 and rounding 0.2, the point (2, 0, 0) gives 1.2 - 0.2 = 1.
    const Vector3 q = glm::abs(p) - (half - Vector3(rounding));
    return glm::length(glm::max(q, Vector3(0.0F))) + std::min(std::max({q.x, q.y, q.z}), 0.0F) - rounding;
}

/// The largest distance from the shape's middle to its surface, for bounds.
Engine::Bounds ShapeBounds(const Shape& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return {shape.centre, Vector3(shape.radius)};
        case ShapeKind::Ellipsoid:
        case ShapeKind::RoundedBox: {
            // An ellipsoid's size holds its radii, a box's its full edge lengths.
            const Vector3 half = shape.kind == ShapeKind::Ellipsoid ? shape.size : shape.size * 0.5F;
            const glm::mat3 turn = glm::mat3_cast(shape.rotation);
            Vector3 extents(0.0F);
            for (int axis = 0; axis < 3; ++axis) {
                // Adds up how far each turned half axis reaches along x, y and z, which gives the
                // upright box around the turned one.
                extents += glm::abs(turn[axis]) * half[axis];
            }
            return {shape.centre, extents};
        }
        case ShapeKind::Capsule:
        case ShapeKind::Cone:
        case ShapeKind::Cylinder: {
            const float radius = std::max(shape.radius, shape.radiusTo);
            const Vector3 low = glm::min(shape.from, shape.to) - Vector3(radius);
            const Vector3 high = glm::max(shape.from, shape.to) + Vector3(radius);
            return Engine::Bounds::FromMinMax(low, high);
        }
    }
    return {};
}

}  // namespace

float ShapeDistance(const Shape& shape, Vector3 point) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return glm::length(point - shape.centre) - shape.radius;
        case ShapeKind::Ellipsoid:
            return Ellipsoid(glm::inverse(shape.rotation) * (point - shape.centre), shape.size);
        case ShapeKind::RoundedBox:
            return RoundedBox(glm::inverse(shape.rotation) * (point - shape.centre), shape.size * 0.5F, shape.rounding);
        case ShapeKind::Capsule:
            return Segment(point, shape.from, shape.to) - shape.radius;
        case ShapeKind::Cone:
        case ShapeKind::Cylinder: {
            // Shrunk by the rounding on every side, then grown back, which rounds the rims.
            const float r = shape.rounding;
            const float length = glm::length(shape.to - shape.from);
            // The two ends must differ, or this divides by zero.
            const Vector3 axis = (shape.to - shape.from) / length;
            // At length 1 and rounding 0.5 the shrunk ends meet and `CappedCone` would have no
            // axis left. The disc used instead takes the mean of the two radii.
            if (length - 2.0F * r < length * 0.001F) {
                // Rounded by half its length, the shape is a disc grown by the rounding: a puck.
                const Vector3 q = point - (shape.from + shape.to) * 0.5F;
                const float along = glm::dot(q, axis);
                const float across = glm::length(q - axis * along);
                const float disc = std::max((shape.radius + shape.radiusTo) * 0.5F - r, 0.0F);
                return std::sqrt(std::pow(std::max(across - disc, 0.0F), 2.0F) + along * along) - r;
            }
            return CappedCone(point, shape.from + axis * r, shape.to - axis * r, std::max(shape.radius - r, 0.0F),
                              std::max(shape.radiusTo - r, 0.0F)) -
                   r;
        }
    }
    return 1.0F;
}

DistanceField::DistanceField(std::vector<Shape> list) : shapes(std::move(list)) {
    bool first = true;
    for (const Shape& shape : shapes) {
        Engine::Bounds around = ShapeBounds(shape);
        // Blending can push the surface out beyond the shapes themselves, so the bounds leave room
        // for it.
        around.extents += Vector3(shape.blend);
        if (first) {
            bounds = around;
            first = false;
        } else {
            bounds.Encapsulate(around);
        }
    }
}

float DistanceField::Distance(Vector3 point) const {
    return Sample(point).distance;
}

FieldSample DistanceField::Sample(Vector3 point) const {
    return Blend(point, std::nullopt);
}

Engine::Color DistanceField::SlotColor(Vector3 point, int slot) const {
    return Blend(point, slot).color;
}

// The first shape taken sets the start and its own blend is ignored. When no shape has the slot,
// the sample keeps its defaults: distance 0, white, slot 0.
FieldSample DistanceField::Blend(Vector3 point, std::optional<int> slot) const {
    FieldSample sample;
    bool first = true;
    for (const Shape& shape : shapes) {
        if (slot && shape.slot != *slot) {
            continue;
        }
        const float d = ShapeDistance(shape, point);
        if (first) {
            sample = {d, shape.color, shape.slot};
            first = false;
            continue;
        }
        if (shape.blend <= 0.0F) {
            // Without a blend the nearer shape wins outright, and on a tie the earlier one stays.
            if (d < sample.distance) {
                sample = {d, shape.color, shape.slot};
            }
            continue;
        }
        // A polynomial smooth minimum: `keep` is how much of what was there before stays.
        const float k = shape.blend;
        const float keep = std::clamp(0.5F + 0.5F * (d - sample.distance) / k, 0.0F, 1.0F);
        // Two distances of 0.1 with a blend of 0.2 give a keep of 0.5 and 0.1 - 0.2 * 0.25 = 0.05,
        // so the surface swells where shapes meet. The slot cannot be mixed and goes to the new
        // shape below a keep of one half.
        sample.distance = d + (sample.distance - d) * keep - k * keep * (1.0F - keep);
        sample.color = Engine::Lerp(shape.color, sample.color, keep);
        if (keep < 0.5F) {
            sample.slot = shape.slot;
        }
    }
    return sample;
}

Vector3 DistanceField::Gradient(Vector3 point) const {
    constexpr float step = 0.0005F;
    // Takes the difference across the point on each axis, which costs six evaluations of the whole
    // field.
    const auto along = [&](Vector3 axis) { return Distance(point + axis * step) - Distance(point - axis * step); };
    return Vector3(along({1, 0, 0}), along({0, 1, 0}), along({0, 0, 1})) / (2.0F * step);
}

}  // namespace Kestrova::Bake
