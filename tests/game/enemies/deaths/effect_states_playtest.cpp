#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/tools/tools_types.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_fixture.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/deaths/bumping_states.h"
#include "game/enemies/deaths/web_stupor_states.h"
#include "game/enemies/effects/effect_state_loading.h"
#include "game/enemies/effects/effects_machine.h"
#include "game/enemies/effects/effects_starter.h"
#include "game/player/player_types.h"
#include "support/log_capture.h"
#include "toolkit/damage/attack.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {
namespace {

/// One effect as the imp plays it: when it ends, and what the machine plays then.
struct Story {
    const char* stateId;
    bool lethal;
    /// Seconds from the switch into the state to its end.
    double endsAt;
    /// The state current once it has ended: the default, the state itself for a death that stays, or the death
    /// it hands over to.
    const char* then;
    /// Whether the body is switched off at the end (broken, or gone up in smoke).
    bool bodyGone = false;
    /// Whether the end waits for one play of the enemy's "Hit" clip as well.
    bool plusHitClip = false;
    /// A weapon's own death, given to the imp as the weapon's effect states are; none for the imp's own states.
    const char* weaponDeath = nullptr;
    /// Whether the body is switched off from the start rather than at the end.
    bool bodyGoneAtOnce = false;
};

std::ostream& operator<<(std::ostream& out, const Story& story) {
    return out << story.stateId;
}

const Story stories[] = {
    {"Burning", false, 3.0, "Default"},
    {"Freezing", false, 3.0, "Default"},
    {"Electrocution", false, 3.0, "Default"},
    {"ElectrocutedFrozen", false, 1.5, "Default"},
    {"Poisoned", false, 3.0, "Default"},
    {"Stoned", false, 3.0, "Default"},
    {"Golden", false, 3.0, "Default"},
    {"SlowDown", false, 3.1, "Default", false, true},
    // The lifts complete after 4.5 s, and the machine's switch waits for the fall of their exit.
    {"Lifting", false, 5.0, "Default"},
    {"FireLifting", false, 5.0, "Default"},
    {"IceLifting", false, 5.0, "Default"},
    {"ThunderLifting", false, 5.0, "Default"},
    {"Bumping", false, 0.35, "Default"},
    {"WebStupor", false, 3.0, "Default"},
    {"LiftingDeath", true, 4.5, "Default"},
    {"FireLiftingDeath", true, 4.5, "Default"},
    {"IceLiftingDeath", true, 4.5, "Default"},
    {"ThunderLiftingDeath", true, 4.5, "Default"},
    {"BlackholeWindLiftingDeath", true, 4.5, "Default"},
    {"LavaLiftingDeath", true, 4.0, "LavaLiftingDeath", true},
    {"BumpingDeath", true, 0.35, "BumpingDeath"},
    {"FireBumpingDeath", true, 0.35, "Default"},
    {"MagicBumpingDeath", true, 0.35, "MagicGoldShatter", true},
    {"FireWebStuporDeath", true, 3.0, "Default"},
    {"ThunderWebStuporDeath", true, 3.0, "Default"},
    {"IceWebStuporDeath", true, 3.0, "IceWebShatter", true},
    {"PoisonWebStuporDeath", true, 0.5, "PoisonedDeath"},
    {"FracturingDeath", true, 0.1, "FracturingDeath", true},
    {"GoldFracturingDeath", true, 0.1, "GoldFracturingDeath", true},
    {"FirePushingDeath", true, 0.1, "FirePushingDeath", true},
    {"IcePushingDeath", true, 0.1, "IcePushingDeath", true},
    {"ThunderPushingDeath", true, 0.1, "ThunderPushingDeath", true},
    // Summoned actors: the shark bites once its ring has risen, a dragon breathes at its attack point. The fire and
    // poison deaths end after the dissolve; a broken body switches off its machine with it.
    {"WaterSharkDeath", true, 0.82, "WaterSharkDeath", false, false, "Characters/Shark/WaterSharkDeath"},
    {"FireDragonDeath", true, 2.93, "Default", false, false, "Characters/Dragon/FireDragonDeath"},
    {"PoisonDragonDeath", true, 2.93, "Default", false, false, "Characters/Dragon/PoisonDragonDeath"},
    {"IceDragonDeath", true, 0.53, "IceDragonDeath", true, false, "Characters/Dragon/IceDragonDeath"},
    {"MetalDragonDeath", true, 0.53, "MetalDragonDeath", true, false, "Characters/Dragon/MetalDragonDeath"},
    // Weapon deaths that turn the body into something else, or play on its own looks. The imp's death clip is
    // 1.2 s long, and its dissolve takes 2.2 s.
    {"TransformingDeath", true, 2.0, "TransformingDeath", true, false, "Characters/Transformation/TransformingDeath",
     true},
    {"PlantPoisonDeath", true, 1.2, "PlantPoisonDeath", false, false, "Characters/Plant/PlantPoisonDeath"},
    {"PlantSpiderDeath", true, 1.1, "PlantSpiderDeath", false, false, "Characters/Plant/PlantSpiderDeath"},
    {"MoneyHandDeath", true, 1.2, "MoneyHandDeath", true, false, "Characters/Money/MoneyHandDeath"},
    {"MoneyMagicDeath", true, 0.6, "MoneyMagicDeath", false, false, "Characters/Money/MoneyMagicDeath"},
    {"MoneySpiderDeath", true, 2.2, "Default", false, false, "Characters/Money/MoneySpiderDeath"},
    {"MagicLaserDeath", true, 2.2, "MagicLaserDeath", false, false, "Characters/Laser/MagicLaserDeath"},
};

/// The baked imp, walking, with every effect state of the game, played one at a time as the starter would.
class ImpEffects : public Testing::EnemyWorld, public ::testing::WithParamInterface<Story> {
protected:
    ImpEffects() {
        // The weapon deaths' actors: transformation models, and a safe that feels its landing.
        AddPlayerTypes(types);
        Framework::AddToolsTypes(types);
        rootsBefore = Engine::World::Current().GetActiveScene().GetRootCount();
        imp = &Spawn("Characters/Imp/ImpEnemy", {0.0F, 0.0F, 0.0F});
        app.Frames();
        if (const char* key = GetParam().weaponDeath) {
            auto& death = Engine::Resources::LoadTemplate<EntityEffectsState>(key).Instantiate(
                {.parent = &imp->effectsStarter->GetObject()});
            death.Initialize(*imp);
            imp->effectsStarter->AddEffect(death);
            app.Frames();
        }
        // The chaining deaths make their second state through the game's factory.
        for (const Engine::Ref<EntityEffectsState>& state : imp->effectsStarter->GetAvailableEffects()) {
            if (auto* bump = dynamic_cast<MagicBumpingDeathState*>(state.Get())) {
                bump->EffectStateFactory.Set(&factory);
            } else if (auto* ice = dynamic_cast<IceWebStuporDeathState*>(state.Get())) {
                ice->EffectStateFactory.Set(&factory);
            } else if (auto* poison = dynamic_cast<PoisonWebStuporDeathState*>(state.Get())) {
                poison->EffectStateFactory.Set(&factory);
            }
        }
    }

    /// Kills the imp by a blow when the story is lethal, then puts the story's state in the slot, as the starter
    /// does, and runs the frame in which the machine switches to it.
    void Begin(const Story& story) {
        if (story.lethal) {
            Toolkit::InitialAttack blow;
            blow.damage = 1000;
            blow.types = {Toolkit::AttackModifierType::Base};
            blow.point = imp->GetTransform().GetPosition() + Engine::Vector3(0.0F, 0.9F, 0.0F);
            blow.direction = {1.0F, 0.0F, 0.0F};
            imp->characterAffectTarget->InitialAffectWith(blow);
        }
        imp->effectsStarter->TryFireEffectState(story.stateId, true);
        app.Frames();
    }

    std::string Current() const {
        const EntityEffectsState* current = imp->effectsStarter->effectsMachine->CurrentActiveState();
        return current != nullptr ? current->GetStateId() : "none";
    }
    Engine::Testing::LogCapture log;
    EffectStateFactory factory;
    EnemyCharacterView* imp = nullptr;
    std::size_t rootsBefore = 0;
};

TEST_P(ImpEffects, RunsToItsEndAtItsTimeWithoutAnError) {
    const Story& story = GetParam();
    Begin(story);
    ASSERT_EQ(Current(), story.stateId);
    EXPECT_EQ(imp->Status == EnemyStatus::IsDead, story.lethal);

    double end = story.endsAt;
    if (story.plusHitClip) {
        app.RunFor(story.endsAt - 0.05);
        end += imp->ragdoll->GetAnimator()->GetCurrentStateLength();
    }
    app.RunFor(end - 0.15 - (story.plusHitClip ? story.endsAt - 0.05 : 0.0));
    EXPECT_EQ(Current(), story.stateId) << "still playing shortly before its end";
    EXPECT_EQ(imp->GetObject().IsActiveSelf(), !story.bodyGoneAtOnce) << "the body is there until the end";
    app.RunFor(0.35);
    EXPECT_EQ(Current(), story.then);
    EXPECT_EQ(!imp->GetObject().IsActiveSelf(), story.bodyGone);
    if (story.lethal) {
        EXPECT_EQ(imp->Status, EnemyStatus::IsDead) << "a death leaves its enemy dead, and its point can complete";
        EXPECT_LE(imp->movement->GetMovesSpeedMultiplier(), 1.0F);
    } else {
        EXPECT_NEAR(imp->GetTransform().GetLocalScale().x, 1.0F, 1e-3F) << "back at its own size";
    }
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty()) << log.GetTexts(Engine::Log::Level::Error).front();
}

TEST_P(ImpEffects, LeftHalfwayWithItsLevelItEndsQuietlyAndLeavesNothingBehind) {
    const Story& story = GetParam();
    Begin(story);
    app.RunFor(story.endsAt / 2.0);
    Engine::Destroy(imp->GetObject());
    app.RunFor(6.0);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty()) << log.GetTexts(Engine::Log::Level::Error).front();
    EXPECT_EQ(Engine::World::Current().GetActiveScene().GetRootCount(), rootsBefore)
        << "no actor, piece or effect of the imp is left in the scene";
}

INSTANTIATE_TEST_SUITE_P(EveryHitAndDeath, ImpEffects, ::testing::ValuesIn(stories),
                         [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.stateId); });

}  // namespace
}  // namespace Kestrova::Vortane::Game
