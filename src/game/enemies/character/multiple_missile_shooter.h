#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/player/missiles/missile_launchers.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {

/// Fires an enemy's missiles, one launcher instance per shot from the anchor its clip's event names, each used once
/// and gone a frame after its flight.
class MultipleMissileShooter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MultipleMissileShooter>& type);

    /// Toward the point; every receiver hit takes the direct-hit attack. An anchor index outside the list is an
    /// error that names the shooter.
    Engine::FireAndForget Shoot(int missileIndex, Engine::Vector3 directionPoint);

    std::vector<Engine::Ref<Engine::Transform>> shootingAnchors;
    Engine::Template<DirectMissilesLauncher> missilePrefab;
    Toolkit::AttackSetup directHitSetup;
};

}  // namespace Kestrova::Vortane::Game
