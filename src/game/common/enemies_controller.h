#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;

/// Holds the enemies of a level point, in the order of their placeholders; the point's enemies challenge fills it
/// when it is initialised.
class EnemiesController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnemiesController>& type) { (void)type; }

    const std::vector<Engine::Ref<EnemyCharacterView>>& PointEnemies() const { return pointEnemies; }
    void AddPointEnemy(Engine::Ref<EnemyCharacterView> enemy) { pointEnemies.push_back(enemy); }

private:
    std::vector<Engine::Ref<EnemyCharacterView>> pointEnemies;
};

}  // namespace Kestrova::Vortane::Game
