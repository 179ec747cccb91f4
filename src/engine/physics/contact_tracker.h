#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/contact_listener.h"

namespace Engine::Detail {

/// The pairs of colliders that touch, from step to step, and the enter, stay and exit calls that follow from them.
/// Pairs are keyed by the colliders' join orders, and a step's calls are made in the order of their keys.
class ContactTracker {
public:
    /// What the simulation found for one pair in one step.
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t orderA = 0;
        std::uint64_t orderB = 0;
        Rigidbody* bodyA = nullptr;
        Rigidbody* bodyB = nullptr;
        Vector3 point{0.0F};
        /// From b toward a.
        Vector3 normal{0.0F};
        /// b's velocity minus a's.
        Vector3 relativeVelocity{0.0F};
        bool trigger = false;
    };

    void BeginStep();
    /// Only the first touch of a pair in a step counts.
    void Add(const Touch& touch);
    /// Pairs that were not touched in this step end.
    void EndStep();
    /// The collider leaves the world: its pairs end, and their exits come with the next calls.
    void Forget(std::uint64_t order);
    /// Makes the calls collected so far, and those that the calls themselves cause.
    void Deliver();

    int CountPairs() const { return static_cast<int>(pairs.size()); }

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        Vector3 point{0.0F};
        Vector3 normal{0.0F};
        Vector3 relativeVelocity{0.0F};
        bool trigger = false;
        /// The step that last touched it.
        std::uint64_t step = 0;
    };

    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return std::hash<std::uint64_t>()(key.first * 0x9E3779B97F4A7C15ULL ^ key.second);
        }
    };

    struct Call {
        Phase phase;
        Key key;
        Pair pair;
    };

    static void Tell(Phase phase, const Pair& pair, bool sideA);

    std::unordered_map<Key, Pair, KeyHash> pairs;
    std::vector<Call> calls;
    std::uint64_t step = 0;
    /// Where the calls of the current step begin.
    std::size_t stepCalls = 0;
    /// The first call not yet made.
    std::size_t next = 0;
};

}  // namespace Engine::Detail
