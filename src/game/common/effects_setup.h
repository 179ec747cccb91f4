#pragma once

namespace Kestrova::Vortane::Game {

/// Marks a record of a look that a character can wear over its own: a weapon's on the hands, a hit's on an enemy.
/// It has nothing, so that the records stay plain data.
struct IEffectsSetup {};

/// Puts a look of type `Setup` on a character and takes every look off again.
template <class Setup>
class IEffectsSetupSpawner {
public:
    virtual ~IEffectsSetupSpawner() = default;

    virtual void ApplyEffectsSetup(const Setup& setup) = 0;
    /// Back to the character's own look.
    virtual void RemoveAllEffects() = 0;
};

}  // namespace Kestrova::Vortane::Game
