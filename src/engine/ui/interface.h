#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/interface_hit.h"

namespace Engine {

class Canvas;
class IDrawSource;
class InterfaceDrawing;

/// The interface of one application: the screen that its canvases span and the canvases that are enabled. Points
/// are screen pixels from the bottom left. Main thread only.
class Interface {
public:
    /// Becomes the current interface until it goes; it knows the canvases enabled from then on.
    Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
    ~Interface();

    /// The interface of the running application; throws Error when there is none.
    static Interface& Current();
    static Interface* TryCurrent();

    Vector2 GetScreenSize() const { return screenSize; }
    /// The part of the screen that no notch, rounded corner or system bar covers.
    Rect GetSafeArea() const { return safeArea; }
    /// Lays every canvas out again when the screen changed, as when the window is resized.
    void SetScreen(Vector2 size, Rect safe);
    /// A screen that is safe all over.
    void SetScreen(Vector2 size) { SetScreen(size, {0.0F, 0.0F, size.x, size.y}); }

    /// Every root canvas, the one that draws first first.
    std::vector<Canvas*> GetCanvases() const;
    void LayOut();

    /// What draws the canvases; the application registers it with its graphics.
    IDrawSource& GetDrawSource();

    /// Every raycast target under the point, the topmost first: over the screen canvases, from the last drawn, then
    /// on the world canvases that the point's screen ray meets, nearest first. A target is an enabled graphic of an
    /// active object with its raycast flag, under no canvas group that lets raycasts through, where no mask above
    /// it clips it away.
    std::vector<InterfaceHit> Raycast(Vector2 point);
    /// Whether a tap there would land on the interface rather than the game.
    bool IsOverRaycastTarget(Vector2 point) { return !Raycast(point).empty(); }
    /// The screen point at the centre of the rectangle of the first active object of that name under a screen
    /// canvas, topmost canvases first; none when there is none.
    std::optional<Vector2> FindScreenPoint(std::string_view name);

private:
    friend class Canvas;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    Vector2 screenSize{1080.0F, 1920.0F};
    Rect safeArea{0.0F, 0.0F, 1080.0F, 1920.0F};
    std::vector<Canvas*> canvases;
    std::uint64_t enablings = 0;
    Interface* previous = nullptr;
    std::unique_ptr<InterfaceDrawing> drawing;
};

}  // namespace Engine
