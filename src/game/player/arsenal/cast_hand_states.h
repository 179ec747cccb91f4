#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "game/player/arsenal/hands_state.h"
#include "toolkit/animation/event_wrapper.h"
#include "toolkit/armory/shooting_processors.h"
#include "toolkit/armory/weapon.h"

namespace Kestrova::Vortane::Game {

/// Casts the toolkit weapon under the state from the hands: a tap that its reloader accepts turns the hands, plays
/// a cast clip, and at the clip's attack point shoots at what lies under the tap then.
class CastWeaponHandsState final : public HandsState {
public:
    static void Describe(Engine::TypeBuilder<CastWeaponHandsState>& type) {
        type.Base<HandsState>()
            .Field("castAnimationsNames", &CastWeaponHandsState::castAnimationsNames)
            .Field("shootingProcessor", &CastWeaponHandsState::shootingProcessor);
    }

    /// Also gives every launcher under the state the hands' cast anchor to launch from.
    Engine::Task<> Enter() override;

    std::vector<std::string> castAnimationsNames;
    Engine::Ref<Toolkit::ShootingProcessor<Toolkit::Weapon>> shootingProcessor;

protected:
    Engine::Task<> PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) override;
};

/// A gun model in the hand, which plays its own shot sequence and tells of its start, of each shot and of its end.
class HandGunView : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<HandGunView>& type) { (void)type; }

    /// Where the shots leave.
    virtual Engine::Transform& ShootingAnchor() const = 0;
    /// Plays one shot sequence, unawaited.
    virtual void Shoot() = 0;

    Toolkit::EventWrapper<> ShootingStartEvent;
    Toolkit::EventWrapper<> ShootingPointEvent;
    Toolkit::EventWrapper<> ShootingEndEvent;

protected:
    HandGunView() = default;
};

/// A gun that loads each shot by its first blend shape, fires at full load and springs back.
class MoneyGunView final : public HandGunView {
public:
    static void Describe(Engine::TypeBuilder<MoneyGunView>& type) {
        type.Base<HandGunView>()
            .Field("shootingAnchor", &MoneyGunView::shootingAnchor)
            .Field("skMeshRenderer", &MoneyGunView::skMeshRenderer)
            .Field("shotsAmount", &MoneyGunView::shotsAmount)
            .Field("shotLoadTime", &MoneyGunView::shotLoadTime)
            .Field("shotLoadEase", &MoneyGunView::shotLoadEase)
            .Field("shotEaseTime", &MoneyGunView::shotEaseTime)
            .Field("shotEaseEase", &MoneyGunView::shotEaseEase);
    }

    Engine::Transform& ShootingAnchor() const override;
    void Shoot() override;

    Engine::Ref<Engine::Transform> shootingAnchor;
    Engine::Ref<Engine::SkinnedMeshRenderer> skMeshRenderer;
    int shotsAmount = 1;
    /// Seconds to load one shot.
    float shotLoadTime = 0.2F;
    Engine::Ease shotLoadEase = Engine::Ease::InCirc;
    /// Seconds to spring back after it.
    float shotEaseTime = 0.1F;
    Engine::Ease shotEaseEase = Engine::Ease::OutQuart;

private:
    Engine::FireAndForget ShootSequence();
    Engine::Task<> AnimateLoad(float from, float to, float duration, Engine::Ease ease);
};

/// Holds a gun in the right hand while the weapon is selected. A tap that the reloader accepts makes the gun play
/// its shot sequence; at each of its shots the hands play an attack clip and the weapon shoots at what lies under
/// the tap at that moment. A sequence ends with its gun, and a swap that runs meanwhile fires nothing.
class HandGunWeaponHandState final : public HandsState {
public:
    static void Describe(Engine::TypeBuilder<HandGunWeaponHandState>& type) {
        type.Base<HandsState>()
            .Field("attackAnimationsNames", &HandGunWeaponHandState::attackAnimationsNames)
            .Field("shootingProcessor", &HandGunWeaponHandState::shootingProcessor)
            .Field("handGunPrefab", &HandGunWeaponHandState::handGunPrefab);
    }

    /// Makes the gun in the first weapon anchor and gives the launchers under the state its shooting anchor.
    Engine::Task<> Enter() override;
    /// Destroys the gun.
    Engine::Task<> Exit() override;

    HandGunView* GetGun() const { return gunInstance.Get(); }

    std::vector<std::string> attackAnimationsNames;
    Engine::Ref<Toolkit::ShootingProcessor<Toolkit::Weapon>> shootingProcessor;
    Engine::Template<HandGunView> handGunPrefab;

protected:
    Engine::Task<> PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) override;

private:
    /// The shots of one tap, which aim through its screen position.
    struct ShotSequence {
        HandGunWeaponHandState* state = nullptr;
        Engine::Vector2 screenPos{0.0F};

        void OnShot();
    };

    void Shoot(Engine::Vector2 screenPos);

    Engine::Ref<HandGunView> gunInstance;
};

}  // namespace Kestrova::Vortane::Game
