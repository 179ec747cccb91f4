#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/content.h"
#include "engine/assets/pool.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/particles/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/render_assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/tweens.h"
#include "game/common/common_types.h"
#include "game/common/damage_handler.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_types.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/deaths/deaths_types.h"
#include "game/enemies/effects/effects_types.h"
#include "game/player/effects/effect_types.h"
#include "game/player/missiles/missile_types.h"
#include "game/ui/hud/hud_types.h"
#include "support/test_world.h"
#include "toolkit/animation/animation_types.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/damage/damage_types.h"
#include "toolkit/progress/progress_types.h"
#include "toolkit/states/state_types.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Game::Testing {

/// The baked enemy templates in a world with real physics, animation and tweens, at 60 frames a second, and a
/// target for them that can be hurt: a body on the player's layer with a health, as the player has.
class EnemyWorld : public ::testing::Test {
protected:
    EnemyWorld() {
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
        AddEffectTypes(types);
        AddMissileTypes(types);
        Engine::Animator::Attach(app.loop, app.GetClock());
        Engine::Particles::Attach(app.loop);
        tweens.Attach(app.loop);
        audio.GetMixer().AddGroup("Sound");
    }

    EnemyCharacterView& Spawn(const std::string& path, Engine::Vector3 position, float yaw = 0.0F) {
        return Engine::Resources::LoadTemplate<EnemyCharacterView>(path).Instantiate(
            {.position = position, .rotation = Engine::Euler({0.0F, yaw, 0.0F})});
    }

    /// A standing body of the player's size whose health takes what reaches its receiver.
    DamageHandler& MakeTarget(Engine::Vector3 position) {
        Engine::Object& target = Engine::CreateObject("Target");
        target.SetActive(false);
        target.SetLayer(*Engine::Layers::Current().Find("Player"));
        target.GetTransform().SetPosition(position);
        auto& body = target.AddComponent<Engine::CapsuleCollider>();
        body.SetCentre({0.0F, 0.9F, 0.0F});
        body.SetRadius(0.35F);
        body.SetHeight(1.8F);
        auto& health = target.AddComponent<DamageHandler>();
        auto& hits = target.AddComponent<EntityAffectsTarget>();
        hits.damageHandler = health;
        target.AddComponent<Toolkit::AttackReceiver>();
        target.SetActive(true);
        return health;
    }

    void RunSeconds(double seconds) { app.RunFor(seconds); }
    /// Runs until the condition holds, for at most `seconds`; whether it did.
    template <class Condition>
    bool RunUntil(Condition condition, double seconds) {
        const double end = app.GetClock().GetRealTime() + seconds;
        while (!condition()) {
            if (app.GetClock().GetRealTime() >= end) {
                return false;
            }
            app.Frames();
        }
        return true;
    }

    Engine::Layers layers{{"Default", "TransparentFX", "Ignore Raycast", "Player", "Enemy"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    Engine::Tweens tweens{app.GetClock()};
    /// Silent: the summoned actors and their breaths play their sounds into it.
    Engine::Audio audio{app.GetClock(), false};
    Engine::Pool pool;
    Engine::TypeRegistry types;
    Engine::RenderAssets meshes;
    Engine::Content content{VORTANE_CONTENT, types};
};

}  // namespace Kestrova::Vortane::Game::Testing
