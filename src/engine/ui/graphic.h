#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_source.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace Engine {

/// What a graphic draws: triangles over one texture (none for plain colour), in its rectangle's own space, where
/// the pivot is the origin. Colours are final, the canvas groups' alpha included.
struct InterfaceGeometry {
    std::shared_ptr<const Texture> texture;
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Two triangles over `area`, showing `uv` of the texture, which counts from the image's top left as its rows
    /// run.
    void AddQuad(Rect area, Rect uv, Color color);
    /// A corner at a point of the rectangle's space; gives its index.
    std::uint32_t AddVertex(Vector2 position, Vector2 uv, Color color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Clear();
};

/// Something of the interface that covers its object's rectangle and may take raycasts: the base of images and
/// texts, and on its own an invisible area that catches taps.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    /// The colour times the alpha of the canvas groups above it, as it draws.
    Color GetDrawColor() const;
    /// Whether the point, in screen pixels, lies on it; without a rectangle nothing does.
    virtual bool IsHitAt(Vector2 point);
    /// Adds what it draws; a bare graphic draws nothing.
    virtual void AddGeometry(InterfaceGeometry& /*geometry*/) {}

    Color color = Color::White();
    /// Only raycast targets take taps and stop them from reaching what lies below.
    bool raycastTarget = true;
};

}  // namespace Engine
