/*
 * Puts burning looks, a particle system and a slow-down on a spawned enemy, then lets a small
 * state machine pass through an EffectResettingTransition and checks that all three are gone. The
 * two states at its ends do nothing, so the transition is what the checks measure.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/enemy_fixture.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/effects/effects_machine.h"
#include "toolkit/states/state_machine.h"

namespace Kestrova::Vortane::Game::Testing {
namespace {

/// A behaviour state that does nothing.
class Still final : public Toolkit::State {
public:
    Engine::Task<> Enter() override { return Engine::CompletedTask(); }
    Engine::Task<> Exit() override { return Engine::CompletedTask(); }
};

class EffectResetting : public EnemyWorld {};

TEST_F(EffectResetting, ATransitionThroughItTakesOffTheEffectsLooksAndTheirSlowDown) {
    EnemyCharacterView& imp = Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 0.0F});
    app.Frames();
    EnemyEffectsView& looks = *imp.GetEffectsView();
    // Read before the setup is applied, because the last checks compare the active material with
    // this one.
    const auto initial = looks.MaterialsController->GetActiveMaterial();
    EnemyEffectsSetup burning;
    burning.MainMaterial = Engine::Resources::Load<Engine::Material>("Characters/Enemies/Faces/FaceBurning");
    burning.BodyParticles =
        Engine::Resources::LoadTemplate<Engine::ParticleSystem>("Characters/Enemies/Effects/Smoulder");
    looks.ApplyEffectsSetup(burning);
    imp.GetMovement()->InstantChangeMovesSpeedMultiplierTo(0.25F);
    // Without a spawned particle system here, the check for an empty list at the end would pass
    // without proving anything.
    ASSERT_EQ(looks.GetSpawnedParticles().size(), 1U);

    Engine::Object& behaviour = Engine::CreateObject("Behaviour", &imp.GetObject());
    // The object stays inactive while the states, the transition and the machine are wired, so the
    // machine first runs with its initial state and transition already in place.
    behaviour.SetActive(false);
    auto& machine = behaviour.AddComponent<Toolkit::StateMachine>();
    auto& from = Engine::CreateObject("From", &behaviour).AddComponent<Still>();
    auto& to = Engine::CreateObject("To", &behaviour).AddComponent<Still>();
    auto& reset = from.GetObject().AddComponent<EffectResettingTransition>();
    reset.characterView = imp;
    reset.startState = from;
    reset.endState = to;
    from.transitions.emplace_back(reset);
    machine.initialState = from;
    machine.autoInitialized = true;
    behaviour.SetActive(true);
    app.Frames(3);

    EXPECT_EQ(machine.GetState(), Engine::Ref<Toolkit::State>(to));
    EXPECT_TRUE(looks.GetSpawnedParticles().empty());
    EXPECT_EQ(looks.MaterialsController->GetActiveMaterial(), initial);
    EXPECT_FLOAT_EQ(imp.GetMovement()->GetMovesSpeedMultiplier(), 1.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game::Testing
