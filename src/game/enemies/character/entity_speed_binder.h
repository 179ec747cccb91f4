#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/common/damage_handler.h"

namespace Kestrova::Vortane::Game {

class EntityMovement;
class StandardEnemyAnimator;

/// A health band and the top-speed cap that goes with it.
struct HealthToSpeedBinding {
    static void Describe(Engine::TypeBuilder<HealthToSpeedBinding>& type) {
        type.Field("normalizedHealth", &HealthToSpeedBinding::normalizedHealth)
            .Field("speedMultiplier", &HealthToSpeedBinding::speedMultiplier);
    }

    float normalizedHealth = 1.0F;
    float speedMultiplier = 1.0F;
};

/// Slows a wounded enemy in steps: the first band at or above its health sets its speed cap and the health its
/// animator sees. It also keeps a scaled model's clips at their authored pace.
class EntitySpeedBinder final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EntitySpeedBinder>& type);

    Engine::Ref<EntityMovement> movement;
    Engine::Ref<StandardEnemyAnimator> animator;
    Engine::Ref<DamageHandler> damageHandler;
    std::vector<HealthToSpeedBinding> bindingRules;

protected:
    void Created() override;
    void Start() override;

private:
    void UpdateView();
};

}  // namespace Kestrova::Vortane::Game
