#pragma once

#include <string>

#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {
class EnemyCharacterView;
}  // namespace Kestrova::Vortane::Game

namespace Kestrova::Dev {

/// Plays one hit or death effect on an enemy of a test scene after a delay, killing it first for a death, as its
/// mapping would: the effects can then be looked at side by side.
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
};

}  // namespace Kestrova::Dev
