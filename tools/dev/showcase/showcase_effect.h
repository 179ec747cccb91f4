#pragma once

#include <string>
#include <vector>

#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {
class EnemyCharacterView;
}  // namespace Kestrova::Vortane::Game

namespace Kestrova::Dev {

/// Plays one hit or death effect on an enemy of a test scene after a delay, killing it first for a death, as its
/// mapping would, or deals a blow of given kinds and lets the enemy show what it does: the effects can then be
/// looked at side by side.
class ShowcaseEffect final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseEffect>& type);

private:
    void Start() override;
    Engine::Routine Play();

    Engine::Ref<Kestrova::Vortane::Game::EnemyCharacterView> enemy;
    std::string stateId;
    bool lethal = false;
    /// Seconds of game time after the scene starts.
    float delay = 0.5F;
    /// Damage of a blow that leaves the enemy alive, so that health-driven effects show.
    int damage = 40;
    /// The kinds of the blow. With any given, the blow alone starts what follows, through the enemy's mapping and
    /// the death looks of its behaviour, and `stateId` only names the picture.
    std::vector<Kestrova::Vortane::Toolkit::AttackModifierType> blowTypes;
};

}  // namespace Kestrova::Dev
