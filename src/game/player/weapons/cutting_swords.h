#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/player/arsenal/hands_state.h"
#include "game/player/effects/despawn_particles.h"
#include "game/player/weapons/cooldown_weapon.h"
#include "game/player/weapons/weapon_events.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Vortane::Game {

class CharacterHandsView;

/// What a blade or a slash reports of each receiver it cuts: the receiver, the point and the attack's direction.
using CutCallback = std::function<void(Toolkit::AttackReceiver&, Engine::Vector3, Engine::Vector3)>;

/// A blade in the hands. While it cuts, its trigger cuts every receiver it touches once, at the point of the
/// touched collider nearest to the blade, along the blade's up.
class Sword final : public Engine::Component, public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<Sword>& type) {
        type.Field("trigger", &Sword::trigger).Field("fxAnchor", &Sword::fxAnchor).Field("hitFx", &Sword::hitFx);
    }

    struct Cut {
        Engine::Ref<Toolkit::AttackReceiver> receiver;
        Engine::Vector3 point{0.0F};
        Engine::Vector3 direction{0.0F};
    };

    void EnableCutting(CutCallback onCut);
    /// Ends the cut and gives what it cut.
    std::vector<Cut> DisableCutting();
    bool CuttingIsActive() const { return cuttingIsActive; }
    Engine::Vector3 FxAnchorPos() const { return fxAnchor ? fxAnchor->GetPosition() : GetTransform().GetPosition(); }

    Engine::Ref<Engine::Collider> trigger;
    Engine::Ref<Engine::Transform> fxAnchor;
    Engine::Template<DespawnParticles> hitFx;

protected:
    void Created() override;
    void OnTriggerEnter(const Engine::Contact& contact) override;

private:
    bool cuttingIsActive = false;
    std::vector<Cut> slashedEnemies;
    CutCallback onEnemyCut;
};

/// The slash that flies from the hands with each sword attack: it grows from a third of its size, flies
/// `movementDistance` along its direction and hits every receiver it passes once.
class SwordSlash final : public Engine::Component, public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<SwordSlash>& type) {
        type.Field("hitFx", &SwordSlash::hitFx)
            .Field("slashFx", &SwordSlash::slashFx)
            .Field("movementDistance", &SwordSlash::movementDistance)
            .Field("movementSpeed", &SwordSlash::movementSpeed)
            .Field("movementEase", &SwordSlash::movementEase)
            .Field("scaleEase", &SwordSlash::scaleEase);
    }

    /// Flies along the direction (a zero one stays in place) and ends with the slash destroyed.
    Engine::Task<> MoveInDirection(Engine::Vector3 direction, CutCallback onHit);

    Engine::Template<DespawnParticles> hitFx;
    /// The visible slash, with a trigger relay in it.
    Engine::Template<Engine::Object> slashFx;
    float movementDistance = 5.0F;
    float movementSpeed = 25.0F;
    Engine::Ease movementEase = Engine::Ease::OutQuad;
    Engine::Ease scaleEase = Engine::Ease::InQuad;

protected:
    void Created() override;
    void OnTriggerEnter(const Engine::Contact& contact) override;

private:
    void OnHit(Engine::Collider* other);

    Engine::Tween movementTween;
    Engine::Tween scaleTween;
    bool isInitialized = false;
    Engine::Vector3 flightDirection{0.0F};
    std::vector<Engine::Ref<Toolkit::AttackReceiver>> resultTargets;
    CutCallback hitCallback;
};

/// Blades in the hands with a cooldown. An attack makes every blade cut for half a second of real time and throws a
/// slash from the hands' cast anchor toward the point; blade cuts take the direct attack, slash hits the slash
/// attack, and each tells of the hit after handing its attack over.
class CuttingSwords final : public CooldownWeapon, public IStandardWeaponEvents {
public:
    static void Describe(Engine::TypeBuilder<CuttingSwords>& type) {
        type.Base<CooldownWeapon>()
            .Field("weaponId", &CuttingSwords::id)
            .Field("swordPrefab", &CuttingSwords::swordPrefab)
            .Field("swordSlashPrefab", &CuttingSwords::swordSlashPrefab)
            .Field("directAttackSetup", &CuttingSwords::directAttackSetup)
            .Field("slashAttackSetup", &CuttingSwords::slashAttackSetup);
    }

    CuttingSwords() { cooldownDuration = 2.0F; }

    std::string Id() const override { return id; }
    Engine::Event<>& OnAttackUsed() override { return attackUsed; }
    Engine::Event<>& OnAttackHit() override { return attackHit; }

    /// Ends when the attack's half second has passed or the attack was stopped.
    Engine::Task<> PerformHandsDirectionAttack(Engine::Vector3 directionPoint, const CharacterHandsView& handsView);
    /// Ends the cutting of the current attack at once.
    void StopCurrentAttack();

    std::string id = "KatanaCut";
    Engine::Template<Sword> swordPrefab;
    Engine::Template<SwordSlash> swordSlashPrefab;
    Toolkit::AttackSetup directAttackSetup;
    Toolkit::AttackSetup slashAttackSetup;
    /// The blades in the hands, made by the hand states.
    std::vector<Engine::Ref<Sword>> CurrentKatanaInstances;

private:
    void DealDirectAttackTo(Toolkit::AttackReceiver& receiver, Engine::Vector3 point, Engine::Vector3 direction);
    void DealSlashAttackTo(Toolkit::AttackReceiver& receiver, Engine::Vector3 point, Engine::Vector3 direction);

    Engine::Event<> attackUsed;
    Engine::Event<> attackHit;
    Engine::Tween currentAttackEndTween;
};

/// What the two sword states share: the blades made once under chosen weapon anchors, shown only while the state is
/// entered, and the attack of a tap.
class SwordsHandsState : public HandsState {
public:
    std::vector<std::string> animationNames;
    Engine::Ref<CuttingSwords> weapon;

protected:
    SwordsHandsState() = default;

    /// Makes the blades the first time, under the anchors of those indices, and shows them.
    void ShowBlades(const std::vector<int>& anchors);
    void HideBlades();
    void Destroyed() override;
    /// Refused during the cooldown; else the last attack stops, the cooldown starts, the hands turn to the point and
    /// play a clip, and the swords attack at its attack point toward what lies under the tap then.
    Engine::Task<> PerformAttack(Engine::Vector2 screenPos, Engine::Vector3 directionPoint) override;
};

/// One blade in the first weapon anchor.
class KatanaState final : public SwordsHandsState {
public:
    static void Describe(Engine::TypeBuilder<KatanaState>& type) {
        type.Base<HandsState>()
            .Field("weapon", &KatanaState::weapon)
            .Field("animationNames", &KatanaState::animationNames);
    }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;
};

/// Blades grown from the hands, in the weapon anchors of `targetWeaponsAnchors`, with the hands' own material and
/// mesh.
class IntegratedSwordsState final : public SwordsHandsState {
public:
    static void Describe(Engine::TypeBuilder<IntegratedSwordsState>& type) {
        type.Base<HandsState>()
            .Field("handsMaterial", &IntegratedSwordsState::handsMaterial)
            .Field("weapon", &IntegratedSwordsState::weapon)
            .Field("handsMeshId", &IntegratedSwordsState::handsMeshId)
            .Field("animationNames", &IntegratedSwordsState::animationNames)
            .Field("targetWeaponsAnchors", &IntegratedSwordsState::targetWeaponsAnchors);
    }

    Engine::Task<> Enter() override;
    Engine::Task<> Exit() override;

    std::shared_ptr<const Engine::Material> handsMaterial;
    std::string handsMeshId;
    std::vector<int> targetWeaponsAnchors;
};

}  // namespace Kestrova::Vortane::Game
