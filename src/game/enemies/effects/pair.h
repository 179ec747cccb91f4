#pragma once

#include <concepts>

#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// Two values in order, as data: `{"first": "A", "second": "B"}`. With one element type it can also be matched
/// the other way round.
template <class First, class Second = First>
struct Pair {
    static void Describe(Engine::TypeBuilder<Pair>& type) {
        type.Field("first", &Pair::first).Field("second", &Pair::second);
    }

    bool MatchesInOrder(const First& a, const Second& b) const { return first == a && second == b; }
    bool MatchesInReverseOrder(const First& a, const First& b) const
        requires std::same_as<First, Second>
    {
        return first == b && second == a;
    }
    bool MatchesNoOrder(const First& a, const First& b) const
        requires std::same_as<First, Second>
    {
        return MatchesInOrder(a, b) || MatchesInReverseOrder(a, b);
    }

    First first{};
    Second second{};
};

}  // namespace Kestrova::Vortane::Game
