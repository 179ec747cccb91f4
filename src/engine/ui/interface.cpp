#include "engine/ui/interface.h"

#include "engine/core/errors.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

Interface* current = nullptr;

}  // namespace

Interface::Interface() : previous(current) {
    current = this;
}

Interface::~Interface() {
    if (current == this) {
        current = previous;
    }
}

Interface& Interface::Current() {
    if (current == nullptr) {
        throw Error("No interface is running: the application makes one for its window.");
    }
    return *current;
}

Interface* Interface::TryCurrent() {
    return current;
}

void Interface::SetScreen(Vector2 size, Rect safe) {
    if (size == screenSize && safe == safeArea) {
        return;
    }
    screenSize = size;
    safeArea = safe;
    LayOut();
}

std::vector<Canvas*> Interface::GetCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases) {
        if (!canvas->IsNested()) {
            roots.push_back(canvas);
        }
    }
    std::ranges::sort(roots, [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enabledOrder < b->enabledOrder;
    });
    return roots;
}

void Interface::LayOut() {
    for (Canvas* canvas : GetCanvases()) {
        canvas->LayOut();
    }
}

std::vector<InterfaceHit> Interface::Raycast(Vector2 point) {
    std::vector<InterfaceHit> hits;
    const std::vector<Canvas*> roots = GetCanvases();
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        if ((*canvas)->mode != CanvasMode::Screen) {
            continue;
        }
        (*canvas)->LayOut();
        std::vector<Graphic*> graphics = (*canvas)->GetGraphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if ((*graphic)->raycastTarget && CanvasGroup::BlocksRaycastsAt((*graphic)->GetObject()) &&
                (*graphic)->IsHitAt(point)) {
                hits.push_back({*graphic, *canvas, point});
            }
        }
    }
    return hits;
}

std::optional<Vector2> Interface::FindScreenPoint(std::string_view name) {
    const std::vector<Canvas*> roots = GetCanvases();
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        if ((*canvas)->mode != CanvasMode::Screen) {
            continue;
        }
        (*canvas)->LayOut();
        RectTransform* found = nullptr;
        (*canvas)->GetObject().VisitTree(false, [&](const Object& object) {
            if (object.GetName() == name) {
                found = object.GetComponent<RectTransform>();
            }
            return found == nullptr;
        });
        if (found != nullptr) {
            const auto corners = found->GetWorldCorners();
            return Vector2(corners[0] + corners[2]) / 2.0F;
        }
    }
    return std::nullopt;
}

void Interface::Add(Canvas& canvas) {
    canvas.enabledOrder = ++enablings;
    canvases.push_back(&canvas);
}

void Interface::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

}  // namespace Engine
