#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/enabled_list.h"
#include "engine/scene/layers.h"

namespace Engine {

/// A half-line from `origin` along `direction`, which has length 1.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// What a camera does to the picture before it draws.
enum class CameraClear : std::uint8_t {
    /// The gradient sky of the scene's Environment.
    Skybox,
    /// `backgroundColor`.
    Color,
    /// Keeps the colours, forgets the depths: drawn over what is there, in front of everything.
    DepthOnly,
    Nothing,
};

enum class CameraRole : std::uint8_t {
    /// Draws a picture of its own, in the order of `depth`.
    Base,
    /// Drawn over the base camera whose stack lists it, with its own clearing (depth only, by default).
    Overlay,
};

/// A view of the world with perspective: what its object sees along its forward axis. Screen positions are pixels
/// from the bottom left of the picture.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    ~Camera() override;

    /// Vertical, in degrees.
    float fieldOfView = 60.0F;
    /// On a picture narrower than this width over height, the view keeps the width that it has at this ratio: the
    /// vertical field of view grows, so that a tall phone sees above and below what a common one sees, not less at
    /// the sides. 0 keeps `fieldOfView` on every picture.
    float narrowestAspect = 0.0F;
    float nearClip = 0.3F;
    float farClip = 1000.0F;
    /// The layers whose renderers it draws.
    LayerMask cullingMask = LayerMask::Everything();
    CameraClear clear = CameraClear::Skybox;
    Color backgroundColor = Color(0.19F, 0.3F, 0.47F);
    CameraRole role = CameraRole::Base;
    /// Overlay cameras drawn over this one, in order.
    std::vector<Ref<Camera>> stack;
    /// Base cameras draw from the lowest depth up.
    float depth = 0.0F;

    /// The picture's size in pixels: the graphics' own, also in frames that are not drawn. Without graphics it is
    /// what SetPixelSize gave, 540 by 960 until then.
    Vector2 GetPixelSize() const;
    void SetPixelSize(Vector2 size) { pixelSize = size; }
    float GetAspect() const;
    /// The vertical field of view, in degrees, that the picture is drawn with: `fieldOfView`, grown on a picture
    /// narrower than `narrowestAspect`.
    float GetVerticalFieldOfView() const;

    /// World to the camera's space, where it looks along +z.
    Matrix4 GetViewMatrix() const;
    /// The camera's space to clip space, depth from -1 at the near plane to 1 at the far one.
    Matrix4 GetProjectionMatrix() const;
    Matrix4 GetViewProjection() const { return GetProjectionMatrix() * GetViewMatrix(); }

    /// Pixels from the bottom left, and the distance in front of the camera as z (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The point at the pixel (x, y) that lies `z` in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// From the near plane through the pixel.
    Ray ScreenPointToRay(Vector2 pixels) const;

    /// The enabled cameras on active objects, in the order in which they were enabled.
    static std::span<Camera* const> GetActive();
    /// The main view: the active base camera that draws last (of the greatest depth, the later enabled of equals);
    /// null when there is none.
    static Camera* FindMain();
    /// Its place in GetActive, or -1.
    int GetActiveIndex() const { return activeSlot.GetIndex(); }

protected:
    void Enabled() override;
    void Disabled() override;

private:
    Vector2 pixelSize{540.0F, 960.0F};
    EnabledSlot activeSlot;
};

/// The six planes of a view, for telling which boxes it can see.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    /// True unless the box lies wholly outside one of the planes; boxes near a corner may pass without being seen.
    bool Intersects(const Bounds& bounds) const;

private:
    /// Each plane as (normal, distance), the inside where dot(normal, p) + distance >= 0.
    Vector4 planes[6];
};

}  // namespace Engine
