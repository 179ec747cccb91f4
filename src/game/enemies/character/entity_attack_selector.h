#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

class EnemyCharacterView;

/// One attack an enemy can make: its clip's number in the animator, how far from the target it is made, and the
/// damage it deals.
struct AttackSetup {
    static void Describe(Engine::TypeBuilder<AttackSetup>& type) {
        type.Field("attackType", &AttackSetup::attackType)
            .Field("attackDistance", &AttackSetup::attackDistance)
            .Field("damage", &AttackSetup::damage);
    }

    int attackType = 0;
    /// Below 0: where the enemy stands.
    float attackDistance = 0.0F;
    int damage = 0;
};

/// Picks an enemy's next attack at random, and where to stand to make it.
class EntityAttackSelector final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EntityAttackSelector>& type);

    void SelectNewAttackSetup();
    /// On the line from the target toward the enemy's body, at the attack's distance plus the additional one from the
    /// target; `currentPosition` itself for an attack made where the enemy stands, or while it has no target.
    Engine::Vector3 GetAttackPointFor(Engine::Vector3 currentPosition) const;
    const AttackSetup& LastSelectedSetup() const { return lastSelectedSetup; }

    Engine::Ref<EnemyCharacterView> entityView;
    std::vector<AttackSetup> attackSetups;
    float additionalAttackDistance = 1.0F;

protected:
    void Start() override { SelectNewAttackSetup(); }

private:
    AttackSetup lastSelectedSetup;
};

}  // namespace Kestrova::Vortane::Game
