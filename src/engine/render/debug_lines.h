#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Engine {

/// Lines in the world for finding faults, drawn over everything by every base camera, unlit.
class DebugLines {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        /// Real seconds left; a line of 0 is drawn in one frame only.
        float seconds;
    };

    static void Add(Vector3 from, Vector3 to, Color color = Color::White(), float seconds = 0.0F);
    /// The twelve edges of a box.
    static void AddBox(const Bounds& bounds, Color color = Color::White(), float seconds = 0.0F);
    /// Three great circles of a sphere, one about each axis, of `segments` lines each.
    static void AddSphere(Vector3 centre, float radius, Color color = Color::White(), float seconds = 0.0F,
                          int segments = 32);

    static const std::vector<Line>& GetLines();
    /// As a frame begins: forgets the lines whose time is up.
    static void Age(float seconds);
    static void Clear();
};

}  // namespace Engine
