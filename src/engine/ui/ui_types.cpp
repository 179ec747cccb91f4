#include "engine/ui/ui_types.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Engine {

void AddUiTypes(TypeRegistry& registry) {
    registry.Add<RectTransform>().Add<Canvas>().Add<CanvasGroup>().Add<Graphic>().Add<SafeArea>();
    registry.Add<Image>().Add<Text>().Add<Font>().Add<RectMask>().Add<ImageMask>();
    registry.Add<Button>().Add<Toggle>().Add<Slider>().Add<Dropdown>().Add<InputField>();
    registry.Add<LayoutElement>()
        .Add<RowLayoutGroup>()
        .Add<ColumnLayoutGroup>()
        .Add<GridLayoutGroup>()
        .Add<ContentSizeFitter>()
        .Add<ScrollRect>();
}

}  // namespace Engine
