#pragma once

namespace Kestrova::Vortane::Game {

/// The enemies killed in the running level: reset when a level starts, kept after it has ended.
class IKilledEnemiesCounter {
public:
    virtual ~IKilledEnemiesCounter() = default;
    virtual int CurrentKilledEnemiesAmount() const = 0;
};

/// The coins picked up in the running level: reset when a level starts, kept after it has ended.
class IPickedCoinsCounter {
public:
    virtual ~IPickedCoinsCounter() = default;
    virtual int CurrentCoinsAmount() const = 0;
    /// Counts a picked coin worth `cost`.
    virtual void Add(int cost) = 0;
};

/// The coin reward of the running level, which the result windows put into the level backpack. The kill reward K is
/// the kills times the coin cost of an enemy; the picked coins p have reached the wallet already.
class ILevelCoinsCounter {
public:
    virtual ~ILevelCoinsCounter() = default;
    /// K + p: the level's coins so far.
    virtual int Calculate() const = 0;
    /// Adds m × K + (m − 1) × p coins to the backpack.
    virtual void ApplyMultiplied(int multiplier) = 0;
    /// Adds K coins: ApplyMultiplied(1).
    virtual void Apply() = 0;
};

}  // namespace Kestrova::Vortane::Game
