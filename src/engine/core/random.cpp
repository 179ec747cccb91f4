/*
 * Produces repeatable random numbers and gradient noise. Seed spreads one number over the four
 * state words through SplitMix, Next advances them as xoshiro256** does, and the other members
 * draw from Next, directly or through Value and Range. A changed number of draws in one method
 * therefore shifts everything drawn after it. PerlinNoise uses a Random with a fixed seed just
 * once, to shuffle its lattice table, and is otherwise independent of any generator.
 */
#include "engine/core/random.h"

#include <bit>
#include <cmath>

namespace Engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    // Advances the caller's state, so repeated calls give a sequence; the steps below only
    // scramble the copy.
    std::uint64_t z = state += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

/// 256 lattice values, shuffled once from a fixed seed, and repeated so that a corner's neighbour needs no wrap.
struct Permutation {
    // An index reaches at most 255 + 255 + 1 = 511 in PerlinNoise, which is exactly the last
    // element.
    std::array<std::uint8_t, 512> values{};

    Permutation() {
        std::array<std::uint8_t, 256> shuffled{};
        for (std::size_t i = 0; i < shuffled.size(); ++i) {
            shuffled[i] = static_cast<std::uint8_t>(i);
        }
        // This seed and the way Range draws fix the table: changing either changes all noise.
        Random random(0x5EED);
        // A Fisher-Yates shuffle. The top of Range is excluded, so i + 1 is needed to let an
        // element stay where it is.
        for (int i = 255; i > 0; --i) {
            std::swap(shuffled[static_cast<std::size_t>(i)],
                      shuffled[static_cast<std::size_t>(random.Range(0, i + 1))]);
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = shuffled[i % 256];
        }
    }
};

float Fade(float t) {
    // Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join
    // without a visible crease.
    return t * t * t * (t * (t * 6.0F - 15.0F) + 10.0F);
}

/// The dot product of the offset with one of four diagonal gradients, which bounds the noise by ±1.
float Gradient(std::uint8_t hash, float x, float y) {
    return ((hash & 1U) != 0 ? -x : x) + ((hash & 2U) != 0 ? -y : y);
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // The generator would stay at zero forever if all four words were 0. SplitMix maps different
    // counters to different outputs, so at most one word can be.
    for (std::uint64_t& word : state) {
        word = SplitMix(seed);
    }
}

std::uint64_t Random::Next() {
    const std::uint64_t result = std::rotl(state[1] * 5, 7) * 9;
    // Must be taken before state[1] changes below; the order of the exclusive-ors matters as well.
    const std::uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = std::rotl(state[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits fit a float's mantissa exactly, so both 0 and 1 can come out.
    constexpr float largest = static_cast<float>((1U << 24) - 1);
    return static_cast<float>(Next() >> 40) / largest;
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding can carry the sum just past an end. Sorting the bounds also lets a reversed range
    // work.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (max <= min) {
        return min;
    }
    // Widened first, because the full range of int spans 2^32 - 1, which an int cannot hold.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales the 64 bits as a fraction of 2^64, which keeps the offset below the span: with a span
    // of 6, a draw of 2^63 gives 3.
    const auto offset = static_cast<std::uint64_t>((static_cast<unsigned __int128>(Next()) * span) >> 64);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

// Draws from the cube until a point falls in the ball, about 52% of tries, which keeps the density
// even. The number of draws varies.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 point(Range(-1.0F, 1.0F), Range(-1.0F, 1.0F), Range(-1.0F, 1.0F));
        if (glm::dot(point, point) <= 1.0F) {
            return point;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 point = InsideUnitSphere();
        const float squared = glm::dot(point, point);
        // Points too near the centre are drawn again, as dividing by their length would magnify
        // rounding errors.
        if (squared > 1e-6F) {
            return point / std::sqrt(squared);
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 point(Range(-1.0F, 1.0F), Range(-1.0F, 1.0F));
        if (glm::dot(point, point) <= 1.0F) {
            return point;
        }
    }
}

Quaternion Random::Rotation() {
    // Points spread evenly in the four-dimensional ball give, once on its surface, evenly spread orientations.
    for (;;) {
        const Vector4 point(Range(-1.0F, 1.0F), Range(-1.0F, 1.0F), Range(-1.0F, 1.0F), Range(-1.0F, 1.0F));
        const float squared = glm::dot(point, point);
        if (squared <= 1.0F && squared > 1e-6F) {
            const Vector4 unit = point / std::sqrt(squared);
            // The quaternion constructor takes w first.
            return {unit.w, unit.x, unit.y, unit.z};
        }
    }
}

float PerlinNoise(float x, float y) {
    // Turns away NaN, infinity and values too large for the conversion to 64-bit integers below.
    if (!(std::abs(x) < 1e15F && std::abs(y) < 1e15F)) {
        return 0.5F;
    }
    static const Permutation permutation;
    const auto& p = permutation.values;
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    // Masking after rounding down also wraps negative cells, -1 to 255, so the pattern repeats
    // every 256 units.
    const auto i = static_cast<std::size_t>(static_cast<std::int64_t>(cellX) & 255);
    const auto j = static_cast<std::size_t>(static_cast<std::int64_t>(cellY) & 255);
    const float fx = x - cellX;
    const float fy = y - cellY;
    const float u = Fade(fx);
    const float v = Fade(fy);
    // Each corner's gradient is applied to the offset from that corner, hence the - 1 for the far
    // ones.
    const float bottom = glm::mix(Gradient(p[p[i] + j], fx, fy), Gradient(p[p[i + 1] + j], fx - 1.0F, fy), u);
    const float top =
        glm::mix(Gradient(p[p[i] + j + 1], fx, fy - 1.0F), Gradient(p[p[i + 1] + j + 1], fx - 1.0F, fy - 1.0F), u);
    return Clamp01((glm::mix(bottom, top, v) + 1.0F) / 2.0F);
}

}  // namespace Engine
