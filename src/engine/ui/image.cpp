/*
 * Builds the triangles of an image: one quad, up to nine for a sliced sprite, or a fan for a
 * radial fill. AddGeometry takes the rectangle and the draw colour, fits the area to the sprite if
 * asked, then follows the image type. A sliced image without a sprite or border ends in the plain
 * quad. Without a sprite the texture is null and the same shapes are drawn in plain colour.
 */
#include "engine/ui/image.h"

#include <numbers>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

/// Where a point of the rectangle falls on the sprite, from its top left.
Vector2 UvAt(const Rect& area, Vector2 point) {
    // The floors avoid a division by zero in an empty rectangle. A point a quarter of the way up
    // gives a v of 0.75, as v counts from the top.
    return {(point.x - area.x) / std::max(area.width, 1e-6F), 1.0F - (point.y - area.y) / std::max(area.height, 1e-6F)};
}

/// The rectangle's edge seen from its centre at `angle` (radians, 0 to the right, counter-clockwise).
Vector2 EdgeAt(const Rect& area, float angle) {
    const Vector2 direction(std::cos(angle), std::sin(angle));
    // Stretches the direction until it touches the square from -1 to 1. At 45 degrees it becomes
    // (1, 1), which lands on the top right corner whatever the rectangle's proportions, so angles
    // here are those of the square.
    const float reach = 1.0F / std::max(std::abs(direction.x), std::abs(direction.y));
    const Vector2 onSquare = direction * reach;
    return {area.x + (onSquare.x + 1.0F) * 0.5F * area.width, area.y + (onSquare.y + 1.0F) * 0.5F * area.height};
}

void AddRadialFill(InterfaceGeometry& geometry, const Rect& area, float amount, int origin, bool clockwise,
                   Color color) {
    // Needs an amount above 0, because the sweep is a divisor below; AddGeometry also sends 1 and
    // more elsewhere.
    constexpr float quarter = std::numbers::pi_v<float> / 2.0F;
    // Origins count bottom, right, top, left; the sweep turns clockwise unless asked otherwise.
    const float start = -quarter + static_cast<float>(((origin % 4) + 4) % 4) * quarter;
    const float sweep = amount * 4.0F * quarter * (clockwise ? -1.0F : 1.0F);
    std::vector<float> angles{start};
    // The corners sit at odd eighths of the turn on the square that the rectangle is stretched from.
    for (int corner = -8; corner <= 8; ++corner) {
        // From the top (90 degrees), clockwise by a quarter, the sweep is -90 and the corner at 45
        // lies halfway along, so the fan's edge points are 90, 45 and 0. Without that corner one
        // straight edge would cut it off.
        const float angle = (static_cast<float>(corner) + 0.5F) * quarter;
        const float along = (angle - start) / sweep;
        if (along > 0.0F && along < 1.0F) {
            angles.push_back(angle);
        }
    }
    angles.push_back(start + sweep);
    // The fan joins neighbours, so the points must follow the sweep's own direction.
    std::ranges::sort(angles, [&](float a, float b) { return clockwise ? a > b : a < b; });
    const Vector2 centre(area.x + area.width * 0.5F, area.y + area.height * 0.5F);
    const std::uint32_t middle = geometry.AddVertex(centre, UvAt(area, centre), color);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Vector2 point = EdgeAt(area, angles[i]);
        const std::uint32_t index = geometry.AddVertex(point, UvAt(area, point), color);
        if (i > 0) {
            geometry.AddTriangle(middle, previous, index);
        }
        previous = index;
    }
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0F, 1.0F);
}

void Image::AddGeometry(InterfaceGeometry& geometry) {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    geometry.texture = sprite;
    const Color drawn = GetDrawColor();
    Rect area = rect->GetRect();
    if (preserveAspect && sprite && imageType != ImageType::Sliced && area.width > 0.0F && area.height > 0.0F) {
        // A square sprite in an area of 200 by 100 is fitted to 100 by 100 and moved 50 to the
        // right.
        const float aspect = static_cast<float>(sprite->GetWidth()) / static_cast<float>(sprite->GetHeight());
        const float fitted = std::min(area.width, area.height * aspect);
        const Vector2 size(fitted, fitted / aspect);
        area = {area.x + (area.width - size.x) * 0.5F, area.y + (area.height - size.y) * 0.5F, size.x, size.y};
    }
    const Vector4 border = sprite ? sprite->GetBorder() : Vector4(0.0F);
    if (imageType == ImageType::Sliced && sprite && border != Vector4(0.0F)) {
        const Vector2 pixels(static_cast<float>(sprite->GetWidth()), static_cast<float>(sprite->GetHeight()));
        // A border of 12 pixels with a multiplier of 2 covers 6 units.
        Vector4 sides = border / std::max(pixelsPerUnitMultiplier, 1e-4F);
        // A rectangle smaller than its borders shrinks them alike, so that the corners stay round.
        const float across = sides.x + sides.z;
        const float upwards = sides.y + sides.w;
        // Sides of 20 and 20 in a width of 30 become 15 each. The uvs below keep the full border,
        // so the whole corner still shows, only smaller.
        if (across > area.width && across > 0.0F) {
            sides.x *= area.width / across;
            sides.z *= area.width / across;
        }
        if (upwards > area.height && upwards > 0.0F) {
            sides.y *= area.height / upwards;
            sides.w *= area.height / upwards;
        }
        const float xs[4] = {area.x, area.x + sides.x, area.x + area.width - sides.z, area.x + area.width};
        const float ys[4] = {area.y, area.y + sides.y, area.y + area.height - sides.w, area.y + area.height};
        // In the sprite from its top left: the bottom row of the rectangle is the sprite's last.
        const float us[4] = {0.0F, border.x / pixels.x, 1.0F - border.z / pixels.x, 1.0F};
        const float vs[4] = {1.0F, 1.0F - border.y / pixels.y, border.w / pixels.y, 0.0F};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
                // A side without a border, or a middle squeezed to nothing, leaves no area to
                // draw.
                if (part.width <= 0.0F || part.height <= 0.0F) {
                    continue;
                }
                // The v values fall as rows rise, so a piece's top is the next entry.
                geometry.AddQuad(part, {us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]},
                                 drawn);
            }
        }
        return;
    }
    if (imageType == ImageType::Filled) {
        if (fillAmount <= 0.0F) {
            return;
        }
        if (fillMethod == FillMethod::Radial) {
            if (fillAmount >= 1.0F) {
                geometry.AddQuad(area, {0.0F, 0.0F, 1.0F, 1.0F}, drawn);
            } else {
                AddRadialFill(geometry, area, fillAmount, fillOrigin, fillClockwise, drawn);
            }
            return;
        }
        // Area and uv are cut by the same share, so the picture is uncovered and not squeezed.
        // With a width of 200, an amount of 0.25 and origin 1, the part is 50 wide, starts 150 in
        // and shows u from 0.75.
        Rect part = area;
        Rect uv{0.0F, 0.0F, 1.0F, 1.0F};
        if (fillMethod == FillMethod::Horizontal) {
            part.width = area.width * fillAmount;
            uv.width = fillAmount;
            if (fillOrigin == 1) {
                part.x = area.x + area.width - part.width;
                uv.x = 1.0F - fillAmount;
            }
        } else {
            part.height = area.height * fillAmount;
            uv.height = fillAmount;
            if (fillOrigin == 1) {
                part.y = area.y + area.height - part.height;
            } else {
                // Filling from the bottom shows the sprite's last rows: at 0.25, v from 0.75 to 1.
                // From the top uv.y stays 0.
                uv.y = 1.0F - fillAmount;
            }
        }
        geometry.AddQuad(part, uv, drawn);
        return;
    }
    geometry.AddQuad(area, {0.0F, 0.0F, 1.0F, 1.0F}, drawn);
}

}  // namespace Engine
