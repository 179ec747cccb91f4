#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// Copies the described fields of a component onto the destination's component of the same type, adding one when it
/// has none, and gives that component. The object itself, its name included, is left alone.
Engine::Component& CopyTo(const Engine::Component& original, Engine::Object& destination);

/// A new list of the items in random order (a forward Fisher-Yates shuffle); the list itself is unchanged.
template <class T>
std::vector<T> Shuffle(std::span<const T> list, Engine::Random& random) {
    std::vector<T> shuffled(list.begin(), list.end());
    const int count = static_cast<int>(shuffled.size());
    for (int i = 0; i < count; ++i) {
        std::swap(shuffled[static_cast<std::size_t>(i)], shuffled[static_cast<std::size_t>(random.Range(i, count))]);
    }
    return shuffled;
}
template <class T>
std::vector<T> Shuffle(const std::vector<T>& list, Engine::Random& random) {
    return Shuffle(std::span<const T>(list), random);
}

/// direction − normal × (direction · normal): onto the contact plane when the normal is of unit length.
Engine::Vector3 ProjectOnContactPlane(Engine::Vector3 direction, Engine::Vector3 normal);
/// Whether the point lies within `radius` metres of the object, the border included.
bool IsWithinRadius(const Engine::Transform& transform, float radius, Engine::Vector3 point);
/// Where the camera's ray through a screen point meets the plane z = 0 in front of it; none when the camera looks
/// along the plane or away from it.
std::optional<Engine::Vector3> TryGetPointOnVerticalPlane(const Engine::Camera& camera, Engine::Vector2 screenPosition);

/// The box around the enabled renderers of the object and its active children; a zero box when there are none.
Engine::Bounds GetBounds(const Engine::Object& object);
/// The renderers of the object and its active children, enabled or not.
std::vector<Engine::Renderer*> GetRenderers(const Engine::Object& object);
/// Bit (layer modulo 32) of the mask.
bool Contains(Engine::LayerMask mask, int layer);
bool Contains(Engine::LayerMask mask, const Engine::Object& object);
bool IsWithinMask(const Engine::Object& object, Engine::LayerMask mask);
/// Scenes are saved by the editor only: the running game can only say so, when `log` is set.
void SetSceneDirty(const Engine::Object& object, bool log = true);

/// A rotation that looks along a random direction at right angles to `axis`, with the world's up as its up.
Engine::Quaternion RandomAroundAxis(Engine::Vector3 axis, Engine::Random& random);
/// a × (1 − s) + b × s, with s easing in and out over t from 0 to 1.
Engine::Vector3 CosineInterpolate(Engine::Vector3 a, Engine::Vector3 b, float t);

/// The text in a colour tag of the colour's red, green and blue bytes; the alpha is left out.
std::string ToColor(std::string_view value, Engine::Color color);
std::string ToRed(std::string_view value);
std::string ToGreen(std::string_view value);
std::string ToBlue(std::string_view value);
std::string ToYellow(std::string_view value);
std::string ToCyan(std::string_view value);
std::string ToMagenta(std::string_view value);

/// The display's density in dots per inch, 0 when it is not known (as without a window).
float GetDPI();
/// 200 / `dpi`, or 1 when the density is 0 or less: how much larger than on a 200-dpi display a length must be.
float GetScale(float dpi);
float GetScale();
/// `position` raised by `offset` scaled for the display's density.
Engine::Vector3 GetPositionWithOffset(Engine::Vector3 position, float offset);

/// A screen point as canvas units from the centre of the canvas's rectangle; the point itself when the canvas has no
/// rectangle or no interface runs.
Engine::Vector2 CanvasPoint(const Engine::Object& canvas, Engine::Vector2 screenPoint);

}  // namespace Kestrova::Vortane::Framework
