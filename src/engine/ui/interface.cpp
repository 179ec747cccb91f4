/*
 * Holds the enabled canvases, puts them in drawing order and finds what lies under a screen point.
 * Canvases enter and leave through Add and Remove, and GetCanvases sorts the roots afresh at each
 * call. Raycast and FindScreenPoint lay out each canvas before they test it, so they read current
 * rectangles. Interfaces form a chain: a new one becomes current and remembers the one before it,
 * which its destructor puts back.
 */
#include "engine/ui/interface.h"

#include "engine/core/errors.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_drawing.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

Interface* current = nullptr;

/// Where a ray meets a rectangle's plane inside it, as the distance along the ray.
std::optional<float> HitDistance(RectTransform& rect, const Ray& ray) {
    const auto corners = rect.GetWorldCorners();
    // Corners 1 and 3 are the neighbours of corner 0, so the two edges span the plane. The normal
    // needs no unit length, since it appears above and below the division that gives the distance.
    const Vector3 normal = glm::cross(corners[1] - corners[0], corners[3] - corners[0]);
    const float facing = glm::dot(normal, ray.direction);
    // A ray along the plane, or a rectangle without area, gives nearly zero here and would make
    // the division below meaningless.
    if (std::abs(facing) < 1e-9F) {
        return std::nullopt;
    }
    const float distance = glm::dot(corners[0] - ray.origin, normal) / facing;
    // The plane lies behind the ray's origin.
    if (distance < 0.0F) {
        return std::nullopt;
    }
    const Vector3 point = ray.GetPoint(distance);
    const Vector3 across = corners[1] - corners[0];
    const Vector3 up = corners[3] - corners[0];
    // The point's place along each edge as a fraction of that edge. With an edge 4 long and a
    // point 1 along it, 4 / 16 gives 0.25. The lower bound avoids dividing by zero for an edge of
    // no length.
    const float u = glm::dot(point - corners[0], across) / std::max(glm::dot(across, across), 1e-12F);
    const float v = glm::dot(point - corners[0], up) / std::max(glm::dot(up, up), 1e-12F);
    if (u < 0.0F || u > 1.0F || v < 0.0F || v > 1.0F) {
        return std::nullopt;
    }
    return distance;
}

/// The camera whose screen ray picks a world canvas: its own, or the base camera drawn last that sees its layer.
const Camera* PickingCamera(const Canvas& canvas) {
    if (const Camera* own = canvas.camera.Get(); own != nullptr && own->IsActiveAndEnabled()) {
        return own;
    }
    // Among cameras of equal depth the later one in the active list wins, because the comparison
    // is "at least as deep".
    const Camera* best = nullptr;
    for (const Camera* camera : Camera::GetActive()) {
        if (camera->role == CameraRole::Base && camera->IsActiveAndEnabled() &&
            camera->cullingMask.Contains(canvas.GetObject().GetLayer()) &&
            (best == nullptr || camera->depth >= best->depth)) {
            best = camera;
        }
    }
    return best;
}

bool IsTarget(Graphic& graphic) {
    return graphic.raycastTarget && CanvasGroup::BlocksRaycastsAt(graphic.GetObject());
}

}  // namespace

Interface::Interface() : previous(current), drawing(std::make_unique<InterfaceDrawing>(*this)) {
    // The member initialisers have already saved the old value in `previous`; assigning earlier
    // would make the interface its own predecessor.
    current = this;
    Particles::SetDrawnElsewhere(&InterfaceDrawing::DrawsParticles);
}

Interface::~Interface() {
    // The graphics must let go of the draw source while it still exists, since `drawing` is
    // destroyed with this object. The graphics themselves may already be gone.
    if (Graphics* graphics = Graphics::TryCurrent()) {
        graphics->RemoveDrawSource(*drawing);
    }
    if (current == this) {
        current = previous;
    }
    // The particle hook is shared by all interfaces, so it stays until the last in the chain has
    // gone.
    if (current == nullptr) {
        Particles::SetDrawnElsewhere(nullptr);
    }
}

IDrawSource& Interface::GetDrawSource() {
    return *drawing;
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
        // Nested canvases are left out of the list of roots.
        if (!canvas->IsNested()) {
            roots.push_back(canvas);
        }
    }
    // Equal sorting orders fall back on the order of enabling. Those numbers are unique, so the
    // result is fixed although the sort is not stable.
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
    // A screen canvas has its world coordinates in screen pixels, so the point is tested without a
    // camera.
    const auto onScreen = [point](RectTransform& rect) { return rect.ContainsWorldPoint(point); };
    // Both loops run backwards through the drawing order, so what is drawn last is hit first.
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        if ((*canvas)->mode != CanvasMode::Screen) {
            continue;
        }
        (*canvas)->LayOut();
        std::vector<Graphic*> graphics = (*canvas)->GetGraphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if (IsTarget(**graphic) && (*graphic)->IsHitAt(point) && PassesMasks((*graphic)->GetObject(), onScreen)) {
                hits.push_back({*graphic, *canvas, point});
            }
        }
    }
    // The world canvases, nearest first, each topmost first.
    struct WorldHit {
        float distance;
        std::size_t order;
        InterfaceHit hit;
    };
    std::vector<WorldHit> world;
    for (Canvas* canvas : roots) {
        // A world canvas that no active camera can pick gets no hits.
        const Camera* camera = canvas->mode == CanvasMode::World ? PickingCamera(*canvas) : nullptr;
        if (camera == nullptr) {
            continue;
        }
        canvas->LayOut();
        const Ray ray = camera->ScreenPointToRay(point);
        const auto onRay = [&ray](RectTransform& rect) { return HitDistance(rect, ray).has_value(); };
        std::vector<Graphic*> graphics = canvas->GetGraphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            auto* rect = (*graphic)->GetComponent<RectTransform>();
            if (rect == nullptr || !IsTarget(**graphic)) {
                continue;
            }
            const std::optional<float> distance = HitDistance(*rect, ray);
            if (distance && PassesMasks((*graphic)->GetObject(), onRay)) {
                // A canvas is flat: its graphics are ordered by drawing, the canvases by distance.
                const auto centre = canvas->GetComponent<RectTransform>()->GetWorldCorners();
                // Corners 0 and 2 are opposite, so their mean is the centre. Every graphic of a
                // canvas gets this same distance, which keeps its hits together in the sort.
                const float canvasDistance = glm::distance(ray.origin, (centre[0] + centre[2]) * 0.5F);
                world.push_back({canvasDistance, world.size(), {*graphic, canvas, point}});
            }
        }
    }
    // Equal distances keep the order of insertion, topmost first within a canvas. Hits 0 and 1 on
    // a canvas 5 away and hit 2 on one 3 away come out as 2, 0, 1.
    std::ranges::sort(world, [](const WorldHit& a, const WorldHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    for (const WorldHit& hit : world) {
        hits.push_back(hit.hit);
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
            // An object of that name without a rectangle leaves `found` null, so the walk goes on
            // to the next match.
            if (object.GetName() == name) {
                found = object.GetComponent<RectTransform>();
            }
            return found == nullptr;
        });
        if (found != nullptr) {
            const auto corners = found->GetWorldCorners();
            // The midpoint of opposite corners: (100, 200) and (300, 260) give (200, 230).
            return Vector2(corners[0] + corners[2]) / 2.0F;
        }
    }
    return std::nullopt;
}

void Interface::Add(Canvas& canvas) {
    // Numbers only rise, so a canvas added again goes after the others of its sorting order.
    canvas.enabledOrder = ++enablings;
    canvases.push_back(&canvas);
}

void Interface::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

}  // namespace Engine
