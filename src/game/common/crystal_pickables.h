#pragma once

#include <string>
#include <string_view>

namespace Kestrova::Vortane::Game {

/// Which crystal each level gives, and which level gives a crystal, from "crystal_pickables".
class ICrystalPickableProvider {
public:
    virtual ~ICrystalPickableProvider() = default;

    /// Throws Error when the level gives no crystal: ask HasCrystalOn first.
    virtual const std::string& GetCrystalIdFor(std::string_view levelId) const = 0;
    virtual bool HasCrystalOn(std::string_view levelId) const = 0;
    /// The same for the level being played.
    virtual bool HasCrystalOnCurrentLevel() const = 0;
    virtual const std::string& GetCurrentCrystalId() const = 0;
    /// The number of the first level that gives the crystal, counted through the tutorial levels and then the main
    /// ones; 0 when that level is in neither list. False, with -1, when no level gives it.
    virtual bool TryGetLevelFor(std::string_view crystalId, int& level) const = 0;
};

}  // namespace Kestrova::Vortane::Game
