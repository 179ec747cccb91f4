/*
 * Collects the vertices and indices of interface shapes and gives graphics their shared colour and
 * hit test. AddQuad builds on AddVertex, whose returned indices AddTriangle then joins. The hit
 * test covers the whole rectangle and does not look at raycastTarget, which is left to the caller.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void InterfaceGeometry::AddQuad(Rect area, Rect uv, Color color) {
    // The rectangle's y runs upwards and the texture's downwards, so the lower corners take uv.y +
    // uv.height. Corners go bottom left, top left, top right, bottom right, which makes both
    // triangles turn clockwise.
    const std::uint32_t a = AddVertex({area.x, area.y}, {uv.x, uv.y + uv.height}, color);
    const std::uint32_t b = AddVertex({area.x, area.y + area.height}, {uv.x, uv.y}, color);
    const std::uint32_t c = AddVertex({area.x + area.width, area.y + area.height}, {uv.x + uv.width, uv.y}, color);
    const std::uint32_t d = AddVertex({area.x + area.width, area.y}, {uv.x + uv.width, uv.y + uv.height}, color);
    AddTriangle(a, b, d);
    AddTriangle(b, c, d);
}

std::uint32_t InterfaceGeometry::AddVertex(Vector2 position, Vector2 uv, Color color) {
    vertices.push_back({Vector3(position, 0.0F), color, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void InterfaceGeometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void InterfaceGeometry::Clear() {
    texture.reset();
    vertices.clear();
    indices.clear();
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::GetDrawColor() const {
    Color drawn = color;
    drawn.a *= CanvasGroup::GetAlphaAt(GetObject());
    return drawn;
}

bool Graphic::IsHitAt(Vector2 point) {
    auto* rect = GetComponent<RectTransform>();
    return rect != nullptr && rect->ContainsWorldPoint(point);
}

}  // namespace Engine
