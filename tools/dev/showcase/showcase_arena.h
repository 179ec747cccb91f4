#pragma once

#include <vector>

#include "engine/async/fire_and_forget.h"
#include "engine/scene/component.h"
#include "game/enemies/character/enemy_character_view.h"

namespace Kestrova::Dev {

/// Stands in for a level point in a test scene: a moment after the scene starts it wakes the enemies it lists and
/// gives them its target, and it logs what the target's health takes.
class ShowcaseArena final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseArena>& type);

private:
    void Start() override;
    Engine::FireAndForget StartFight();

    std::vector<Engine::Ref<Kestrova::Vortane::Game::EnemyCharacterView>> enemies;
    Engine::Ref<Kestrova::Vortane::Game::DamageHandler> target;
    /// What the enemies face and aim at, such as the target's eyes; the target itself when empty.
    Engine::Ref<Engine::Transform> viewTarget;
    /// Seconds of game time before the enemies wake.
    float delay = 0.5F;
};

}  // namespace Kestrova::Dev
