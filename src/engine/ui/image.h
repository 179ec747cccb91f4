#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Engine {

enum class ImageType : std::uint8_t {
    /// The whole sprite stretched over the rectangle.
    Simple,
    /// Nine slices: the corners keep their size, the edges stretch along, the middle both ways.
    Sliced,
    /// A part of the sprite shown by `fillAmount`, as a bar or a dial.
    Filled,
};

enum class FillMethod : std::uint8_t {
    Horizontal,
    Vertical,
    /// Swept around the centre, from `fillOrigin` (0 bottom, 1 right, 2 top, 3 left).
    Radial,
};

/// A sprite from a baked PNG over its object's rectangle, tinted by its colour. Nine-slice borders come with the
/// image (the `data-border` of its drawing) and keep their size in canvas units times `pixelsPerUnitMultiplier`; a
/// rectangle too small for them shrinks them evenly. Without a sprite it is a plain block of its colour.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);

    const std::shared_ptr<const Texture>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Texture> value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float GetFillAmount() const { return fillAmount; }
    /// Clamped to 0 to 1.
    void SetFillAmount(float amount);

    void AddGeometry(InterfaceGeometry& geometry) override;

    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where a fill starts: 0 left or bottom, 1 right or top; for a radial fill, see FillMethod::Radial.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// A simple or filled image keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    /// Scales the nine-slice borders.
    float pixelsPerUnitMultiplier = 1.0F;

private:
    std::shared_ptr<const Texture> sprite;
    float fillAmount = 1.0F;
};

}  // namespace Engine
