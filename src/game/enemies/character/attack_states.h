#pragma once

#include <vector>

#include "engine/async/fire_and_forget.h"
#include "game/enemies/character/behaviour_states.h"
#include "game/player/missiles/aoe_effects.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {

class MultipleMissileShooter;
class MultipleAttacksListener;

/// A melee strike: the hitters are on from the state's entry until the clip's end event, and each receiver they
/// touch takes the selected attack's damage.
class AttackingState final : public StandardEnemyState {
public:
    static void Describe(Engine::TypeBuilder<AttackingState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    std::vector<Engine::Ref<Hitter>> hitters;
    Engine::Ref<EntityAttackSelector> attackSelector;
    Toolkit::AttackSetup attackSetup;

private:
    Engine::FireAndForget Strike();
    void OnHit(const ReceiverResult& hit) const;
    void DisableHitters() const;
};

/// A volley: the clip's numbered events each fire a missile at where the target stands then.
class ShootingState final : public StandardEnemyState {
public:
    static void Describe(Engine::TypeBuilder<ShootingState>& type);

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    Engine::Ref<MultipleMissileShooter> multipleMissileShooter;
    Engine::Ref<MultipleAttacksListener> attacksListener;

private:
    Engine::FireAndForget Volley();
    void OnShot(int missileIndex);
    void RemoveShotHandler();
};

}  // namespace Kestrova::Vortane::Game
