/*
 * Checks how a baked imp takes damage, from the blow that strikes its collider down to its health,
 * its records and its events. The fixture loads the imp into a stepped physics world and
 * subscribes to both the health and the hit receiver, writing what they say into one shared list,
 * so a test can compare the order of messages that come from different objects. Blows go in by
 * raycast through Strike, ticks by raising the receiver's update event by hand, and touches by
 * stepping the loop with a trigger placed over the imp.
 */
#include "game/enemies/character/entity_affects_target.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/render_assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "game/common/common_types.h"
#include "game/enemies/character/attacking_trigger.h"
#include "game/enemies/character/enemy_types.h"
#include "game/enemies/deaths/deaths_types.h"
#include "game/enemies/effects/effects_types.h"
#include "game/player/effects/effect_types.h"
#include "game/player/missiles/missile_types.h"
#include "game/ui/hud/hud_types.h"
#include "support/test_world.h"
#include "toolkit/animation/animation_types.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/progress/progress_types.h"
#include "toolkit/states/state_types.h"
#include "toolkit/view/ragdoll.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;
using Kind = Toolkit::AttackModifierType;

/// Two points a frame of damage, for half a second.
class Scorching final : public Toolkit::ContinuousAttackModifier {
public:
    Kind GetType() const override { return Kind::Burning; }
    float GetOverallDuration() const override { return 0.5F; }
    // The elapsed time is ignored, so the total damage depends on how many ticks are asked for and
    // not on how long they span.
    Toolkit::AttackTick GetTick(float /*seconds*/) const override { return {2, GetType()}; }
};

/// The baked imp enemy standing in the world with real physics, and what its health and hit receiver said, in order.
class ImpHits : public ::testing::Test {
protected:
    ImpHits() {
        // The types are registered before the template is loaded below, because the baked imp is
        // built out of components from all these groups.
        Engine::AddEngineTypes(types);
        Toolkit::AddStateTypes(types);
        Toolkit::AddAnimationTypes(types);
        Toolkit::AddDamageTypes(types);
        Toolkit::AddViewTypes(types);
        AddCommonTypes(types);
        AddEnemyCharacterTypes(types);
        // The enemies carry their health bars.
        Toolkit::AddProgressTypes(types);
        AddHudTypes(types);
        AddEnemyEffectsTypes(types);
        AddEnemyDeathsTypes(types);
        // The deaths' pooled effects.
        AddEffectTypes(types);
        AddMissileTypes(types);
        Engine::Animator::Attach(app.loop, app.GetClock());
        imp = &Engine::Resources::LoadTemplate<EntityAffectsTarget>("Characters/Imp/ImpEnemy").Instantiate({});
        health = imp->damageHandler.Get();
        // The death and the two attack events write into the same list, which is what lets a test
        // prove that the death is heard before the lethal blow is told.
        health->OnDeath.Add(this, [this] { heard.emplace_back("death"); });
        imp->OnInitialAttackReceived.Add(this, [this](bool lethal, const Toolkit::InitialAttack& attack) {
            heard.push_back(std::string(lethal ? "lethal " : "hit ") + std::to_string(attack.damage));
        });
        imp->OnAttackReceived.Add(this, [this](bool lethal, const Toolkit::PostAttack& attack) {
            heard.push_back(std::string(lethal ? "lethal tick " : "tick ") + std::to_string(attack.damage));
        });
        // One physics step runs before any test body, so the first ray is cast into a world that
        // has already been stepped with the imp in it.
        app.loop.RunFrame(Engine::Clock::physicsStep);
    }

    /// Shoots a ray at the imp's chest from in front and delivers the blow to the receiver of what it struck.
    Toolkit::AttackReceiver* Strike(int damage, std::shared_ptr<const Toolkit::AttackModifier> modifier = nullptr) {
        // The ray starts five units in front of the imp at a height of one and travels along
        // negative z, so it meets whichever collider faces it first.
        const std::optional<Engine::RaycastHit> hit = physics.Raycast({0.0F, 1.0F, 5.0F}, {0.0F, 0.0F, -1.0F});
        if (!hit) {
            ADD_FAILURE() << "the ray missed the imp";
            return nullptr;
        }
        // The collider struck may sit on a child of the imp, so the receiver is searched for
        // upward from it.
        auto* receiver = hit->collider->GetObject().GetComponentInParent<Toolkit::AttackReceiver>();
        if (receiver == nullptr) {
            ADD_FAILURE() << "no receiver above " << hit->collider->GetObject().GetName();
            return nullptr;
        }
        Toolkit::Attack attack;
        attack.initialAttack = Toolkit::InitialAttack{};
        attack.initialAttack->types = {Kind::Base, Kind::Pushing};
        attack.initialAttack->damage = damage;
        attack.initialAttack->point = hit->point;
        // The surface normal points out of the body toward the shooter, so its negation makes the
        // blow push into the body.
        attack.initialAttack->direction = -hit->normal;
        if (modifier) {
            attack.Add(std::move(modifier));
        }
        receiver->TryReceiveAttack(attack);
        return receiver;
    }

    // The members are built in this order: the physics needs the loop of the app, and the content
    // needs the types, so each must stay below what it is given.
    Engine::Layers layers{{"Default", "TransparentFX", "Ignore Raycast", "Player", "Enemy", "RagdollTriggers"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    Engine::TypeRegistry types;
    Engine::RenderAssets meshes;
    Engine::Content content{VORTANE_CONTENT, types};
    EntityAffectsTarget* imp = nullptr;
    DamageHandler* health = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ImpHits, BlowsThroughItsColliderReachItsHealthAndTheLastOneIsRecorded) {
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->CurrentHealth(), 100);
    Strike(30);
    Strike(25);
    // 100 less 30 less 25 leaves 45, so both blows were counted once and in full.
    EXPECT_EQ(health->CurrentHealth(), 45);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 30", "hit 25"}));
    const auto& [lethal, last] = imp->LastInitialAttackTaken();
    EXPECT_FALSE(lethal);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->damage, 25);
    EXPECT_EQ(last->types, (std::vector<Kind>{Kind::Base, Kind::Pushing}));
    EXPECT_FALSE(imp->InitialAttackDeathTrigger);
    EXPECT_FALSE(imp->IsActiveTarget()) << "nothing in the enemy makes it an active target";

    std::vector<bool> availability;
    imp->OnAvailabilityChanged().Add(this, [&](bool value) { availability.push_back(value); });
    // The target starts inactive, so the first false changes nothing. The first true is told, the
    // second is a repeat, and the last false is told, which gives true and then false.
    for (const bool value : {false, true, true, false}) {
        imp->SetActiveTarget(value);
    }
    EXPECT_EQ(availability, (std::vector<bool>{true, false})) << "only changes are told";
}

TEST_F(ImpHits, AKillingBlowDiesBeforeItIsToldAndKeepsItsWholeDamageThenLaterBlowsLeaveNoTrace) {
    Strike(70);
    // The first blow leaves 30, so this one is far more than is needed. The health stops at 0, yet
    // the message and the record keep the full 300.
    Strike(300);
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_TRUE(imp->InitialAttackDeathTrigger);
    imp->InitialAttackDeathTrigger = false;  // as the rule that acts on it does
    // The imp is already dead here. The blow adds no line to the list and does not replace the
    // recorded 300.
    Strike(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 70", "death", "lethal 300"}));
    EXPECT_TRUE(imp->LastInitialAttackTaken().first);
    EXPECT_EQ(imp->LastInitialAttackTaken().second->damage, 300);
    EXPECT_FALSE(imp->InitialAttackDeathTrigger) << "a refused blow raises no flag";
}

TEST_F(ImpHits, TicksOfTheBlowsModifiersReachTheHealthAndALethalTickSetsItsOwnFlag) {
    // 90 damage leaves 10 health, which five ticks of 2 use up: four plain ones and a fifth that
    // kills.
    Strike(90, std::make_shared<Scorching>());
    // A blow of zero damage fetches the receiver for the loop below. The expected list has no line
    // for it, so it is not told as a hit.
    Toolkit::AttackReceiver* receiver = Strike(0);
    ASSERT_NE(receiver, nullptr);
    // Eight raises of 0.02 make 0.16 seconds, well inside the modifier's half second, so the ticks
    // stop because of the death and not because the time ran out. The last three raises leave no
    // line.
    for (int frame = 0; frame < 8; ++frame) {
        receiver->OnResolversUpdate().Raise(0.02F);
    }
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"hit 90", "tick 2", "tick 2", "tick 2", "tick 2", "death", "lethal tick 2"}));
    EXPECT_TRUE(imp->PostAttackDeathTrigger);
    EXPECT_FALSE(imp->InitialAttackDeathTrigger);
    EXPECT_EQ(imp->LastAttackTaken().second->type, Kind::Burning);
}

TEST_F(ImpHits, AReceiverLeftWithoutItsHealthSaysSoAtTheFirstBlow) {
    // This component is made by hand and not from a template, so nothing has filled in its
    // damageHandler.
    auto& bare = Engine::CreateObject("Headless").AddComponent<EntityAffectsTarget>();
    Toolkit::InitialAttack blow;
    blow.damage = 10;
    try {
        bare.InitialAffectWith(blow);
        FAIL() << "a blow on a receiver without a health must not vanish";
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(
            error.what(),
            "\"Untitled/Headless\" has no damageHandler to take its hits: set the enemy's health on its template.");
    }
    EXPECT_THROW(bare.SingleAffectWith({5, Kind::Burning}), Engine::Error);
    // Both records are still empty, so a blow that throws is not remembered as taken.
    EXPECT_FALSE(bare.LastInitialAttackTaken().second.has_value());
    EXPECT_FALSE(bare.LastAttackTaken().second.has_value());
}

TEST_F(ImpHits, AnAttackingTriggerReportsTheImpOnceThoughSeveralOfItsCollidersTouchIt) {
    Engine::Object& fist = Engine::CreateObject("Fist");
    // A sphere of radius 0.8 centred at height 1 overlaps the standing imp from the start, so the
    // touches come from the steps below without moving the fist.
    fist.GetTransform().SetPosition({0.0F, 1.0F, 0.0F});
    auto& sphere = fist.AddComponent<Engine::SphereCollider>();
    sphere.SetRadius(0.8F);
    sphere.SetTrigger(true);
    AttackingTrigger& trigger = fist.AddComponent<AttackingTrigger>();
    std::vector<EntityAffectsTarget*> reported;
    trigger.StartAttack<EntityAffectsTarget>([&](EntityAffectsTarget& target) { reported.push_back(&target); });
    for (int frame = 0; frame < 3; ++frame) {
        app.loop.RunFrame(Engine::Clock::physicsStep);
    }
    EXPECT_EQ(reported, std::vector<EntityAffectsTarget*>{imp});
    // The bones' colliders come on as the body goes limp: new touches of the same imp.
    imp->GetComponent<Toolkit::Ragdoll>()->ToggleOff();
    for (int frame = 0; frame < 3; ++frame) {
        app.loop.RunFrame(Engine::Clock::physicsStep);
    }
    // The list still holds the one report from before, so an attack remembers whom it has reported
    // even when other colliders of that target touch later.
    EXPECT_EQ(reported.size(), 1U);

    // Once the attack is over, touches report nothing; a new attack reports afresh.
    trigger.EndAttack();
    // Switching the fist off for a step and on again ends its touches and makes new ones. Without
    // that, the unchanged count would only show that nothing new had touched.
    fist.SetActive(false);
    app.loop.RunFrame(Engine::Clock::physicsStep);
    fist.SetActive(true);
    app.loop.RunFrame(Engine::Clock::physicsStep);
    EXPECT_EQ(reported.size(), 1U);
    trigger.StartAttack<EntityAffectsTarget>([&](EntityAffectsTarget& target) { reported.push_back(&target); });
    fist.SetActive(false);
    app.loop.RunFrame(Engine::Clock::physicsStep);
    fist.SetActive(true);
    app.loop.RunFrame(Engine::Clock::physicsStep);
    // The second attack adds one report to the one already there, so the memory of reported
    // targets belongs to a single attack.
    EXPECT_EQ(reported.size(), 2U);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
