/*
 * Turns camera settings into view and projection matrices, converts points between the world and
 * the screen, and tests boxes against the visible volume. The conversions share
 * GetVerticalFieldOfView, GetAspect and the unscaled transform, so a change to one of these must
 * keep both directions in step. Enabled and Disabled keep a shared list of active cameras, from
 * which FindMain picks. Frustum is separate and needs just a combined view and projection matrix.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

EnabledList<Camera>& ActiveList() {
    static EnabledList<Camera> list;
    return list;
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("narrowestAspect", &Camera::narrowestAspect)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clear", &Camera::clear)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("role", &Camera::role)
        .Field("stack", &Camera::stack)
        .Field("depth", &Camera::depth);
}

Camera::~Camera() {
    // A camera destroyed while enabled must still leave the list, or GetActive would hand out a
    // dangling pointer.
    Disabled();
}

Vector2 Camera::GetPixelSize() const {
    if (const Graphics* graphics = Graphics::TryCurrent()) {
        return {static_cast<float>(graphics->GetWidth()), static_cast<float>(graphics->GetHeight())};
    }
    return pixelSize;
}

float Camera::GetAspect() const {
    const Vector2 size = GetPixelSize();
    // A surface without height counts as square, which avoids a division by zero.
    return size.y > 0.0F ? size.x / size.y : 1.0F;
}

float Camera::GetVerticalFieldOfView() const {
    const float fov = std::clamp(fieldOfView, 0.01F, 179.0F);
    const float aspect = GetAspect();
    if (narrowestAspect <= 0.0F || aspect >= narrowestAspect) {
        return fov;
    }
    // On a screen narrower than `narrowestAspect` the vertical angle grows so that the visible
    // width stays that of the narrowest aspect. With 60 degrees, a narrowest aspect of 0.5625 and
    // a screen of 0.5, tan(30°) × 1.125 is about 0.65, which gives about 66 degrees.
    const float halfHeight = std::tan(glm::radians(fov) * 0.5F) * narrowestAspect / aspect;
    return std::min(glm::degrees(std::atan(halfHeight)) * 2.0F, 179.0F);
}

Matrix4 Camera::GetViewMatrix() const {
    const Transform& transform = GetTransform();
    // Scale would warp the view, so only the position and rotation count.
    return InverseTransformMatrix(transform.GetPosition(), transform.GetRotation(), Vector3(1.0F));
}

Matrix4 Camera::GetProjectionMatrix() const {
    const float fov = GetVerticalFieldOfView();
    // The projection divides by the distance between the planes, so near is kept above zero and
    // far beyond near whatever the fields hold.
    const float nearPlane = std::max(nearClip, 1e-4F);
    const float farPlane = std::max(farClip, nearPlane * 1.001F);
    return glm::perspectiveLH_NO(glm::radians(fov), GetAspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector4 view = GetViewMatrix() * Vector4(world, 1.0F);
    const Vector4 clip = GetProjectionMatrix() * view;
    const Vector2 size = GetPixelSize();
    // A point in the camera's own plane has no projection; it gets the middle of the screen rather
    // than a division by zero.
    if (std::abs(clip.w) < 1e-12F) {
        return {size * 0.5F, view.z};
    }
    const Vector2 ndc = Vector2(clip) / clip.w;
    // Maps -1..1 to pixels: 0.5 on a surface 540 wide becomes 0.75 × 540 = 405. The third
    // component is the distance along the view direction, not a depth buffer value.
    return {(ndc * 0.5F + 0.5F) * size, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 ndc = Vector2(screen) / GetPixelSize() * 2.0F - 1.0F;
    const float halfHeight = std::tan(glm::radians(GetVerticalFieldOfView()) * 0.5F);
    // Undoes the projection: at depth z the view reaches z × halfHeight up and down, and that
    // times the aspect to each side. So `screen.z` must be a view distance, as WorldToScreenPoint
    // returns it.
    const Vector3 view(ndc.x * halfHeight * GetAspect() * screen.z, ndc.y * halfHeight * screen.z, screen.z);
    const Transform& transform = GetTransform();
    return transform.GetPosition() + transform.GetRotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 pixels) const {
    const Vector3 nearPoint = ScreenToWorldPoint({pixels, nearClip});
    // Any second depth gives the same direction; one unit further keeps the two points well apart.
    const Vector3 farPoint = ScreenToWorldPoint({pixels, nearClip + 1.0F});
    return {nearPoint, Normalize(farPoint - nearPoint)};
}

std::span<Camera* const> Camera::GetActive() {
    return ActiveList().Get();
}

Camera* Camera::FindMain() {
    Camera* main = nullptr;
    for (Camera* camera : GetActive()) {
        // With equal depths the later camera in the list wins, because of >=. The result is null
        // when no base camera is active.
        if (camera->role == CameraRole::Base && (main == nullptr || camera->depth >= main->depth)) {
            main = camera;
        }
    }
    return main;
}

void Camera::Enabled() {
    ActiveList().Add(*this, activeSlot);
}

void Camera::Disabled() {
    ActiveList().Remove(activeSlot, &Camera::activeSlot);
}

Frustum::Frustum(const Matrix4& viewProjection) {
    const Matrix4& m = viewProjection;
    // Rows of the matrix combine into the planes; glm indexes [column][row].
    const auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    // A visible point has -w <= x <= w in clip space, and likewise for y and z. Each limit gives
    // one plane whose positive side is inside: left, right, bottom, top, near, far.
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
    for (Vector4& plane : planes) {
        // With a normal of length one, the plane equation gives true distances.
        const float length = glm::length(Vector3(plane));
        if (length > 0.0F) {
            plane /= length;
        }
    }
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Vector4& plane : planes) {
        const Vector3 normal(plane);
        // The box's half-size along the normal: extents (2, 1, 1) against the normal (1, 0, 0)
        // reach 2, so a centre 3 behind the plane gives -3 + 2 = -1, wholly outside.
        const float reach = glm::dot(glm::abs(normal), bounds.extents);
        if (glm::dot(normal, bounds.centre) + plane.w + reach < 0.0F) {
            return false;
        }
    }
    // A box near a corner of the volume can be outside without lying wholly behind one plane, so
    // true means that it may be visible.
    return true;
}

}  // namespace Engine
