#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Engine {

class RectTransform;

/// Clips what lies under its object to the object's rectangle, or, inverted, shows it only outside. Its own
/// object's graphics are not clipped. Masks nest: under two, only what both let through shows.
class RectMask final : public Component {
public:
    static void Describe(TypeBuilder<RectMask>& type) { type.Field("inverted", &RectMask::inverted); }

    bool inverted = false;
};

/// Clips what lies under its object to the shape of the Image beside it: where the image's alpha is above
/// `alphaCutoff`. Inverted, it shows that only outside the shape.
class ImageMask final : public Component {
public:
    static void Describe(TypeBuilder<ImageMask>& type) {
        type.Field("inverted", &ImageMask::inverted)
            .Field("showMaskGraphic", &ImageMask::showMaskGraphic)
            .Field("alphaCutoff", &ImageMask::alphaCutoff);
    }

    bool inverted = false;
    /// Whether the image that gives the shape draws as well.
    bool showMaskGraphic = true;
    float alphaCutoff = 0.5F;
};

/// Whether the masks above the object let a point through to it, by `contains`, which tells whether the point
/// lies in a rectangle. An image mask counts as its rectangle here.
bool PassesMasks(const Object& object, const std::function<bool(RectTransform&)>& contains);

}  // namespace Engine
