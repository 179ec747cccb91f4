#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/contact_listener.h"

namespace Engine::Detail {

/// The pairs of colliders that touch, from step to step, and the enter, stay and exit calls that follow from them.
/// Pairs are keyed by the colliders' join orders, so calls come in the same order in every run.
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
        bool touched = false;
    };

    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct Call {
        Phase phase;
        Key key;
        Pair pair;
    };

    static void Tell(Phase phase, const Pair& pair, bool sideA);

    std::map<Key, Pair> pairs;
    std::vector<Call> calls;
    /// The first call not yet made.
    std::size_t next = 0;
};

}  // namespace Engine::Detail
