#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

/// Something of the interface that covers its object's rectangle and may take raycasts: the base of images and
/// texts, and on its own an invisible area that catches taps.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    /// The colour times the tint and the alpha of the canvas groups above it, as it draws.
    Color GetDrawColor() const;
    /// A colour that a control multiplies in to show its state (pressed, disabled), apart from the colour of the
    /// data; white leaves the colour as it is.
    Color GetTint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    /// Whether the point, in screen pixels, lies on it; without a rectangle nothing does.
    virtual bool IsHitAt(Vector2 point);

    Color color = Color::White();
    /// Only raycast targets take taps and stop them from reaching what lies below.
    bool raycastTarget = true;

private:
    Color tint = Color::White();
};

}  // namespace Engine
