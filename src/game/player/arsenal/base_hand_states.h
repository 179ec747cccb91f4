#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "game/common/bounded_model.h"
#include "game/player/arsenal/hands_state.h"
#include "game/player/weapons/exploding_missile_weapon.h"

namespace Kestrova::Vortane::Game {

/// The hand state of a weapon that cannot attack: the hands only take the cast pose, and taps do nothing.
class BaseState final : public HandsState {
public:
    static void Describe(Engine::TypeBuilder<BaseState>& type) { type.Base<HandsState>(); }

    Engine::Task<> Enter() override;
};

/// What the plain states of an exploding missile weapon share: their attack.
class MissileHandsState : public HandsState {
protected:
    MissileHandsState() = default;

    /// Refused during the weapon's cooldown; else the cooldown starts, the hands turn toward the point and play the
    /// clip, and at its attack point the weapon throws at what lies under the tap then.
    void AttackWith(const Engine::Ref<ExplodingMissileWeapon>& weapon, const std::string& animationName,
                    Engine::Vector2 screenPos, Engine::Vector3 directionPoint);
};

/// The plainest state of an exploding missile weapon: each tap outside the cooldown starts it, turns the hands to the
/// point and plays the attack clip, and at its attack point the weapon throws at what lies under the tap then.
class BaseWeaponHandsState final : public MissileHandsState {
public:
    static void Describe(Engine::TypeBuilder<BaseWeaponHandsState>& type) {
        type.Base<HandsState>()
            .Field("weapon", &BaseWeaponHandsState::weapon)
            .Field("animationName", &BaseWeaponHandsState::animationName);
    }

    Engine::Task<> Enter() override;

    Engine::Ref<ExplodingMissileWeapon> weapon;
    std::string animationName;

protected:
    Engine::Task<> PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) override;
};

/// The same attack, with the hands wholly remade while the weapon is held: a whole material set and a mesh of their
/// own, both optional, and both put back as the weapon is left.
class ArmsChangeGunState final : public MissileHandsState {
public:
    static void Describe(Engine::TypeBuilder<ArmsChangeGunState>& type) {
        type.Base<HandsState>()
            .Field("handsMaterials", &ArmsChangeGunState::handsMaterials)
            .Field("weapon", &ArmsChangeGunState::weapon)
            .Field("handsMeshId", &ArmsChangeGunState::handsMeshId)
            .Field("animationName", &ArmsChangeGunState::animationName);
    }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    std::vector<std::shared_ptr<const Engine::Material>> handsMaterials;
    Engine::Ref<ExplodingMissileWeapon> weapon;
    std::string handsMeshId;
    std::string animationName;

protected:
    Engine::Task<> PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) override;
};

/// A web whose first blend shape is set as it is made and may grow to a target weight as it starts. Weights count to
/// 100 for the whole shape.
class WebView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WebView>& type) {
        type.Field("webRenderer", &WebView::webRenderer)
            .Field("initialShapeValue", &WebView::initialShapeValue)
            .Field("tweenShapeValue", &WebView::tweenShapeValue)
            .Field("targetShapeValue", &WebView::targetShapeValue)
            .Field("tweenDuration", &WebView::tweenDuration)
            .Field("tweenEase", &WebView::tweenEase);
    }

    Engine::Ref<Engine::SkinnedMeshRenderer> webRenderer;
    float initialShapeValue = 0.0F;
    bool tweenShapeValue = false;
    float targetShapeValue = 1.0F;
    /// Seconds.
    float tweenDuration = 0.5F;
    Engine::Ease tweenEase = Engine::Ease::OutQuad;

protected:
    void Created() override;
    void Start() override;
};

/// What an enemy is magically turned into; its size is that of its renderer.
class MagicallyTransformedModel final : public Engine::Component, public IBoundedModel {
public:
    static void Describe(Engine::TypeBuilder<MagicallyTransformedModel>& type) {
        type.Field("sourceRenderer", &MagicallyTransformedModel::sourceRenderer);
    }

    /// The world box of `sourceRenderer`, or without one of every enabled renderer of the object and below it; a
    /// zero box when there is none.
    Engine::Bounds GetBounds() const override;

    Engine::Ref<Engine::Renderer> sourceRenderer;
};

}  // namespace Kestrova::Vortane::Game
