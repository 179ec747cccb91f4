#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace Engine {

class Graphic;
class RectTransform;

enum class CanvasMode : std::uint8_t {
    /// Over the whole screen, in reference pixels scaled to the screen's; its world positions are screen pixels.
    Screen,
    /// A rectangle placed in the world by its transform, in its own units.
    World,
};

/// The top of an interface: the rectangle that its objects lay out in. A screen canvas spans the screen, which it
/// measures in units of the reference screen of 1080 by 1920 pixels; the objects under it draw in the order of a
/// walk down the tree, each child after its parent and after its earlier siblings.
class Canvas final : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    static constexpr Vector2 referenceSize{1080.0F, 1920.0F};

    /// Screen pixels per canvas unit: the scale of the width to the reference's at `match` 0, of the height at 1,
    /// and between them a blend of the two in logarithms.
    float GetScaleFactor() const;
    /// Sizes a root screen canvas to the screen and lays out every rectangle under it, the safe areas first.
    void LayOut();
    /// The graphics under the canvas that are active and enabled, in the order they draw.
    std::vector<Graphic*> GetGraphicsInDrawOrder() const;
    /// Whether a canvas above this one takes it in, so that it draws and is hit as part of that one.
    bool IsNested() const;

    CanvasMode mode = CanvasMode::Screen;
    /// 0 keeps the reference's width, 1 its height; a portrait interface keeps the width and grows in height.
    float match = 0.0F;
    /// Canvases of a higher order draw later, over the others; of equals, the one enabled later does.
    int sortingOrder = 0;
    /// A screen canvas with a camera draws at the end of that camera's picture, so that the overlay cameras of
    /// its stack (a 3D preview, particles) draw over it; without one, or while that camera is off, it draws over
    /// every camera. A world canvas is hit through this camera's screen ray, or the topmost camera that sees it.
    Ref<Camera> camera;

protected:
    void Created() override;
    void Enabled() override;
    void Disabled() override;

private:
    friend class Interface;

    /// Counts up at every enabling, to order canvases of the same sorting order.
    std::uint64_t enabledOrder = 0;
};

}  // namespace Engine
