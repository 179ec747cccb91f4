/*
 * Turns the screen's safe area into anchor fractions on its own object's rectangle, and leaves
 * without a change when there is no current interface or no rectangle.
 */
#include "engine/ui/safe_area.h"

#include "engine/scene/object.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void SafeArea::Fit() {
    const Interface* ui = Interface::TryCurrent();
    auto* rect = GetComponent<RectTransform>();
    if (ui == nullptr || rect == nullptr) {
        return;
    }
    const Vector2 screen = ui->GetScreenSize();
    const Rect safe = ui->GetSafeArea();
    // A safe area from 100 to 1900 on a screen 2000 high gives anchors 0.05 and 0.95.
    const Vector2 min = safe.GetMin() / screen;
    const Vector2 max = safe.GetMax() / screen;
    if (rect->GetAnchorMin() != min || rect->GetAnchorMax() != max || rect->GetSizeDelta() != Vector2(0.0F)) {
        rect->SetAnchors(min, max);
        rect->SetSizeDelta(Vector2(0.0F));
        rect->SetAnchoredPosition(Vector2(0.0F));
    }
}

}  // namespace Engine
