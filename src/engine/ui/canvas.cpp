/*
 * Fits a root screen canvas to the screen, lays out its rectangles and collects its graphics.
 * Created makes sure there is a RectTransform to work on, Enabled joins the current Interface and
 * lays out once, and Disabled leaves it. All of this also runs without an Interface, in which case
 * nothing is resized to a screen.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace Engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("mode", &Canvas::mode)
        .Field("match", &Canvas::match)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("camera", &Canvas::camera);
}

float Canvas::GetScaleFactor() const {
    if (mode == CanvasMode::World) {
        return 1.0F;
    }
    const Interface* ui = Interface::TryCurrent();
    // Without an Interface the reference size stands in, which makes both logarithms 0 and the
    // scale 1.
    const Vector2 screen = ui != nullptr ? ui->GetScreenSize() : referenceSize;
    const float byWidth = std::log(screen.x / referenceSize.x);
    const float byHeight = std::log(screen.y / referenceSize.y);
    const float weight = std::clamp(match, 0.0F, 1.0F);
    // On a screen of 2160 by 1920 the scale is 2 at match 0, 1 at match 1 and about 1.41 at 0.5,
    // the geometric mean.
    return std::exp(byWidth + (byHeight - byWidth) * weight);
}

void Canvas::LayOut() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Interface* ui = Interface::TryCurrent();
    if (mode == CanvasMode::Screen && ui != nullptr && rect->GetParentRect() == nullptr) {
        const Vector2 screen = ui->GetScreenSize();
        const float scale = GetScaleFactor();
        rect->anchorMin = Vector2(0.0F);
        rect->anchorMax = Vector2(0.0F);
        rect->sizeDelta = screen / scale;
        Transform& transform = GetTransform();
        // Puts the lower left corner at the origin whatever the pivot is: a pivot of 0.5 places
        // the transform at the middle of the screen.
        const Vector3 position(rect->pivot * screen, 0.0F);
        if (transform.GetLocalPosition() != position) {
            transform.SetLocalPosition(position);
        }
        if (transform.GetLocalScale() != Vector3(scale, scale, 1.0F)) {
            transform.SetLocalScale({scale, scale, 1.0F});
        }
    }
    for (SafeArea* area : GetObject().GetComponentsInChildren<SafeArea>()) {
        area->Fit();
    }
    rect->LayOut();
}

std::vector<Graphic*> Canvas::GetGraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    GetObject().VisitTree(false, [&graphics](const Object& object) {
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->IsEnabled()) {
                graphics.push_back(graphic);
            }
        }
        return true;
    });
    return graphics;
}

bool Canvas::IsNested() const {
    const Object* parent = GetObject().GetParent();
    // The search starts at the parent, since from this object it would find this canvas itself.
    return parent != nullptr && parent->GetComponentInParent<Canvas>(true) != nullptr;
}

void Canvas::Created() {
    if (GetComponent<RectTransform>() == nullptr) {
        GetObject().AddComponent<RectTransform>();
    }
}

void Canvas::Enabled() {
    if (Interface* ui = Interface::TryCurrent()) {
        ui->Add(*this);
    }
    LayOut();
}

void Canvas::Disabled() {
    if (Interface* ui = Interface::TryCurrent()) {
        ui->Remove(*this);
    }
}

}  // namespace Engine
