/*
 * Gives tests a target that is always active and keeps each initial attack while dropping all
 * ticks, so the size of `blows` counts direct hits alone.
 */
#pragma once

#include <vector>

#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Toolkit::Testing {

/// Writes down the blows that reach it.
class Struck final : public Engine::Component, public IAffectTarget {
public:
    std::vector<InitialAttack> blows;
    // Nothing in this class raises it; a test that wants a change raises it itself.
    Engine::Event<bool> availability;

    Engine::Event<bool>& OnAvailabilityChanged() override { return availability; }
    bool IsActiveTarget() const override { return true; }
    void InitialAffectWith(const InitialAttack& attack) override { blows.push_back(attack); }
    void SingleAffectWith(AttackTick /*tick*/) override {}
    void AffectWith(AttackTick /*tick*/, IAffectResolver& /*resolver*/) override {}
};

}  // namespace Kestrova::Vortane::Toolkit::Testing
