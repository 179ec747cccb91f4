#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace Engine {

/// A seedable source of numbers that are the same on every platform: no standard distribution and no trigonometry
/// stands between the generator and the results.
class Random {
public:
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    /// In [0, 1], both ends included.
    float Value();
    /// In [min, max], both ends included.
    float Range(float min, float max);
    /// In [min, max): the top is excluded, and `min` comes back when max <= min.
    int Range(int min, int max);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();
    /// Uniform over all orientations.
    Quaternion Rotation();

    /// 64 random bits.
    std::uint64_t Next();

private:
    std::array<std::uint64_t, 4> state{};
};

/// Classic gradient noise over the plane, in [0, 1]; 0.5 at every whole coordinate. Deterministic.
float PerlinNoise(float x, float y);

}  // namespace Engine
