#pragma once

#include <string>

#include "engine/core/math.h"

namespace Kestrova::Vortane::Framework {

/// One moment of a drag, in screen pixels from the bottom left. Each is a snapshot that never changes, so a listener
/// may keep one.
class DragInfo {
public:
    DragInfo(Engine::Vector2 current, Engine::Vector2 previous, Engine::Vector2 start)
        : DragInfo(current, previous, start, 0.0F, 0.0F) {}
    /// `dragTime` in seconds of game time since the press; `length` the path so far, in pixels.
    DragInfo(Engine::Vector2 current, Engine::Vector2 previous, Engine::Vector2 start, float dragTime, float length)
        : startPosition(start),
          previousPosition(previous),
          currentPosition(current),
          delta(current - previous),
          length(length),
          dragTime(dragTime) {}

    /// All three positions at the press.
    static DragInfo CreateInitialDrag(Engine::Vector2 start) { return {start, start, start}; }
    /// The next snapshot: the old current position becomes the previous one.
    static DragInfo UpdateDrag(const DragInfo& drag, Engine::Vector2 current, float dragTime, float length) {
        return {current, drag.currentPosition, drag.startPosition, dragTime, length};
    }

    Engine::Vector2 GetStartPosition() const { return startPosition; }
    Engine::Vector2 GetPreviousPosition() const { return previousPosition; }
    Engine::Vector2 GetCurrentPosition() const { return currentPosition; }
    /// From the previous position to the current one.
    Engine::Vector2 GetDelta() const { return delta; }
    /// From the start to the current position.
    Engine::Vector2 GetOverallDelta() const { return currentPosition - startPosition; }
    float GetLength() const { return length; }
    float GetDragTime() const { return dragTime; }

    /// Degrees, positive counter-clockwise, from the start to the current position as seen from `point`.
    float GetOverallRotation(Engine::Vector2 point) const;
    /// The same from the previous position.
    float GetDeltaRotation(Engine::Vector2 point) const;

    std::string ToString() const;

private:
    Engine::Vector2 startPosition;
    Engine::Vector2 previousPosition;
    Engine::Vector2 currentPosition;
    Engine::Vector2 delta;
    float length;
    float dragTime;
};

/// Degrees from `from` to `to` as seen from the origin, positive counter-clockwise; 0 when either is of no length.
float SignedAngle(Engine::Vector2 from, Engine::Vector2 to);

/// Whether the drag went faster on average than `unitsPerSecond` pixels a second; a drag that took no time is one
/// whenever it went anywhere.
bool IsSwipe(const DragInfo& drag, float unitsPerSecond);

}  // namespace Kestrova::Vortane::Framework
