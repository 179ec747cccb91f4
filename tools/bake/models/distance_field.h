#pragma once

#include <optional>
#include <span>
#include <vector>

#include "bake/models/model_description.h"

namespace Kestrova::Bake {

/// What the field holds at a point: metres to the surface (negative inside), and the surface's colour and slot.
struct FieldSample {
    float distance = 0.0F;
    Engine::Color color = Engine::Color::White();
    int slot = 0;
};

/// The shapes of a model blended into one signed distance field, each melting into those before it by its blend.
class DistanceField {
public:
    explicit DistanceField(std::vector<Shape> shapes);

    float Distance(Engine::Vector3 point) const;
    FieldSample Sample(Engine::Vector3 point) const;
    /// The colour that the shapes of one slot alone give at a point, blended as the field blends them.
    Engine::Color SlotColor(Engine::Vector3 point, int slot) const;
    /// Points outward; length about 1 near the surface.
    Engine::Vector3 Gradient(Engine::Vector3 point) const;
    /// Around every shape, with room for its blend.
    const Engine::Bounds& GetBounds() const { return bounds; }
    std::span<const Shape> GetShapes() const { return shapes; }

private:
    /// Blends the shapes of `slot`, or all of them when it is empty.
    FieldSample Blend(Engine::Vector3 point, std::optional<int> slot) const;

    std::vector<Shape> shapes;
    Engine::Bounds bounds;
};

/// The distance to one shape alone.
float ShapeDistance(const Shape& shape, Engine::Vector3 point);

}  // namespace Kestrova::Bake
