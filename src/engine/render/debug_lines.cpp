/*
 * Collects coloured world lines in one list shared by the whole program. Boxes and spheres are
 * split into single lines that pass through Add, so Age and Clear need no notion of shapes.
 */
#include "engine/render/debug_lines.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Engine {
namespace {

std::vector<DebugLines::Line>& List() {
    static std::vector<DebugLines::Line> lines;
    return lines;
}

}  // namespace

void DebugLines::Add(Vector3 from, Vector3 to, Color color, float seconds) {
    List().push_back({from, to, color, seconds});
}

void DebugLines::AddBox(const Bounds& bounds, Color color, float seconds) {
    const Vector3 min = bounds.GetMin();
    const Vector3 max = bounds.GetMax();
    // The bits of `i` pick the side on x, y and z: corner 5, bits 1 and 4, is (max.x, min.y,
    // max.z).
    const auto corner = [&](int i) {
        return Vector3((i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y, (i & 4) != 0 ? max.z : min.z);
    };
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            // Starting only where the bit is clear gives an edge once, not once from either end.
            if ((i & bit) == 0) {
                Add(corner(i), corner(i | bit), color, seconds);
            }
        }
    }
}

void DebugLines::AddSphere(Vector3 centre, float radius, Color color, float seconds, int segments) {
    const auto onCircle = [&](int axis, int step) {
        const float angle = 2.0F * glm::pi<float>() * static_cast<float>(step) / static_cast<float>(segments);
        const Vector2 round{std::cos(angle) * radius, std::sin(angle) * radius};
        Vector3 point = centre;
        point[(axis + 1) % 3] += round.x;
        point[(axis + 2) % 3] += round.y;
        return point;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int step = 0; step < segments; ++step) {
            Add(onCircle(axis, step), onCircle(axis, step + 1), color, seconds);
        }
    }
}

const std::vector<DebugLines::Line>& DebugLines::GetLines() {
    return List();
}

void DebugLines::Age(float seconds) {
    std::erase_if(List(), [seconds](Line& line) {
        // Time goes off before the test, so a line of 0 seconds falls at the next Age of more than
        // 0 seconds.
        line.seconds -= seconds;
        return line.seconds < 0.0F;
    });
}

void DebugLines::Clear() {
    List().clear();
}

}  // namespace Engine
