#include "engine/ui/graphic.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::GetDrawColor() const {
    Color drawn = color * tint;
    drawn.a *= CanvasGroup::GetAlphaAt(GetObject());
    return drawn;
}

bool Graphic::IsHitAt(Vector2 point) {
    auto* rect = GetComponent<RectTransform>();
    return rect != nullptr && rect->ContainsWorldPoint(point);
}

}  // namespace Engine
