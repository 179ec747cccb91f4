#pragma once

#include <optional>
#include <string>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "framework/tools/contact_relays.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/player/effects/despawn_particles.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {

/// A summoned animal that runs at a target a fixed distance every physics step and strikes every other receiver that
/// it runs into on the way. It arrives when it comes close enough to the target, or when it touches the target's
/// receiver, which also removes it at once.
class AnimalView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AnimalView>& type);

    /// Starts the run at `target`; the task completes with true on arrival.
    Engine::Task<bool> StartMoveTo(Engine::Transform& target, Toolkit::AttackReceiver* attackReceiver);

    Engine::Ref<Framework::TriggerSource> triggerSource;
    Engine::LayerMask targetMask;
    /// Distance moved at every physics step, whatever the step's length.
    float moveSpeed = 0.0F;
    float deltaTargetThreshold = 0.05F;
    Toolkit::AttackSetup directHitSetup;
    Engine::Ref<Toolkit::AttackReceiver> targetAttackReceiver;

protected:
    void Start() override;

private:
    void OnTriggerEntered(Engine::Collider* own, Engine::Collider* other);
    Engine::Routine Move(Engine::Ref<Engine::Transform> target);

    Engine::Routine moveRoutine;
    std::optional<Engine::CompletionSource<bool>> arrival;
};

/// The druid's grower: an animal shows up some way off, at the height of the dying enemy's middle, runs into it and
/// throws the body on along its run, then vanishes in fog. The enemy stays in it for good.
class DruidGrowerDeathState final : public Effects::DeadState {
public:
    static void Describe(Engine::TypeBuilder<DruidGrowerDeathState>& type);

    Engine::Task<> Enter() override;

    Engine::Template<AnimalView> animal;
    float spawnRange = 15.0F;
    float pushForce = 50.0F;
    Engine::Template<DespawnParticles> disappearFog;
    std::string onDeathAnimation;
};

}  // namespace Kestrova::Vortane::Game
