/*
 * Walks up from an object's parent and stops at the first enabled mask that hides the point; an
 * object's own masks do not count.
 */
#include "engine/ui/mask.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

bool PassesMasks(const Object& object, const std::function<bool(RectTransform&)>& contains) {
    for (const Object* above = object.GetParent(); above != nullptr; above = above->GetParent()) {
        auto* rect = above->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        for (const RectMask* mask : above->GetComponents<RectMask>()) {
            // A plain mask blocks when the point is outside, an inverted one when it is inside.
            if (mask->IsEnabled() && contains(*rect) == mask->inverted) {
                return false;
            }
        }
        for (const ImageMask* mask : above->GetComponents<ImageMask>()) {
            if (mask->IsEnabled() && contains(*rect) == mask->inverted) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Engine
