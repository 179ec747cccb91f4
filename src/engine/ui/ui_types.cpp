/*
 * Fills the caller's registry with ten interface types in one call and keeps nothing itself.
 */
#include "engine/ui/ui_types.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"

namespace Engine {

void AddUiTypes(TypeRegistry& registry) {
    // Add can be chained, so a further type takes one more Add and its header above.
    registry.Add<RectTransform>().Add<Canvas>().Add<CanvasGroup>().Add<Graphic>().Add<SafeArea>();
    registry.Add<Image>().Add<Text>().Add<Font>().Add<RectMask>().Add<ImageMask>();
}

}  // namespace Engine
