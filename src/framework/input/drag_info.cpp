/*
 * Computes a drag's signed angles, its text and the swipe test from the positions, path length and
 * time in its snapshot.
 */
#include "framework/input/drag_info.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"

namespace Kestrova::Vortane::Framework {
namespace {

constexpr float degreesPerRadian = 57.29578F;

}  // namespace

float SignedAngle(Engine::Vector2 from, Engine::Vector2 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15F) {
        return 0.0F;
    }
    // Rounding can carry the quotient just past 1 or -1, where acos gives NaN, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0F, 1.0F)) * degreesPerRadian;
    // The sign of the cross product gives the side: from (1, 0) to (0, 2) it is 2, so 90; swapped
    // it is -2, so -90.
    return from.x * to.y - from.y * to.x >= 0.0F ? angle : -angle;
}

float DragInfo::GetOverallRotation(Engine::Vector2 point) const {
    // Only the end points count, so three quarters of a turn counter-clockwise reads as -90.
    return SignedAngle(startPosition - point, currentPosition - point);
}

float DragInfo::GetDeltaRotation(Engine::Vector2 point) const {
    return SignedAngle(previousPosition - point, currentPosition - point);
}

std::string DragInfo::ToString() const {
    return Engine::Format(
        "(DragInfo) start position: {0}, previous position: {1}, current position: {2}, delta: {3}, overall delta: "
        "{4}",
        Engine::ToText(startPosition), Engine::ToText(previousPosition), Engine::ToText(currentPosition),
        Engine::ToText(delta), Engine::ToText(GetOverallDelta()));
}

bool IsSwipe(const DragInfo& drag, float unitsPerSecond) {
    // Multiplied rather than divided, so a time of 0 needs no case of its own. At 500 a second,
    // 300 pixels in 0.5 s pass, as 300 > 250; exactly 250 do not.
    return drag.GetLength() > drag.GetDragTime() * unitsPerSecond;
}

}  // namespace Kestrova::Vortane::Framework
