#pragma once

#include <cstdint>
#include <string>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/damage_handler.h"
#include "toolkit/damage/attack_receiver.h"

namespace Engine {
class TargetGroup;
class VirtualCamera;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

class CharacterHandsView;
class PlayerMovementExecutor;
class PlayerTapControl;
class PlayerTargetAimer;
class PlayerWeaponSelector;
class PointsTracker;
class VortaneSounds;

enum class PlayerStatus : std::uint8_t {
    IsAlive = 0,
    IsDead = 1,
};

/// The player's part that the level's progress hears: it fails the level a frame after Die.
class PlayerCharacter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerCharacter>& type) { (void)type; }

    Engine::Event<> OnFailed;

    Engine::FireAndForget Die();
};

/// The player's public face: it holds every part of the player, reports damage and death, and knows whether the
/// player is alive.
class PlayerCharacterView final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerCharacterView>& type);

    /// Raised once, when the health runs out.
    Engine::Event<> OnDeath;

    /// Called by the level once the player is placed: the head camera looks at the target group, and the aimer
    /// that frames the targets is kept.
    Engine::FireAndForget InitCameraTarget(Engine::TargetGroup& target, Engine::Ref<PlayerTargetAimer> aimer);

    PlayerStatus GetStatus() const { return status; }
    bool IsAlive() const { return status == PlayerStatus::IsAlive; }
    PlayerCharacter& GetCharacter() const;
    DamageHandler& GetDamageHandler() const;
    PlayerMovementExecutor& GetMovementExecutor() const;
    CharacterHandsView& GetHandsView() const;
    Engine::VirtualCamera* GetHeadCamera() const { return headCamera.Get(); }
    PlayerTapControl& GetControl() const;
    PlayerWeaponSelector& GetWeaponSelector() const;
    PointsTracker& GetPointsTracker() const;
    const Engine::Ref<PlayerTargetAimer>& GetTargetAimer() const { return targetAimer; }
    Engine::SignalBus& GetSignalBus() const { return *SignalBus; }
    VortaneSounds& GetSounds() const { return *Sounds; }

    Engine::Injected<Engine::SignalBus> SignalBus;
    /// The game's sounds, for the player's parts.
    Engine::Injected<VortaneSounds> Sounds;

    Engine::Ref<DamageHandler> damageHandler;
    Engine::Ref<PlayerMovementExecutor> playerMovementExecutor;
    Engine::Ref<CharacterHandsView> handsView;
    /// The first-person camera.
    Engine::Ref<Engine::VirtualCamera> headCamera;
    Engine::Ref<PlayerTapControl> control;
    Engine::Ref<PlayerWeaponSelector> weaponSelector;
    Engine::Ref<PointsTracker> pointsTracker;

protected:
    void Created() override;

private:
    void OnDamageTaken(HandledDamageInfo info);
    void OnDied();

    Engine::Ref<PlayerCharacter> character;
    Engine::Ref<PlayerTargetAimer> targetAimer;
    PlayerStatus status = PlayerStatus::IsAlive;
};

/// The player's side of the damage contract: every blow is bare damage to its health, since the player wears no
/// effects. It is a target from its start until the player dies.
class PlayerAffectsTargetView final : public Engine::Component, public Toolkit::IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<PlayerAffectsTargetView>& type) {
        type.Field("damageHandlerModel", &PlayerAffectsTargetView::damageHandlerModel);
    }

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return isActiveTarget; }
    void InitialAffectWith(const Toolkit::InitialAttack& attack) override;
    void SingleAffectWith(Toolkit::AttackTick tick) override;
    void AffectWith(Toolkit::AttackTick tick, Toolkit::IAffectResolver& resolver) override;

    Engine::Ref<DamageHandler> damageHandlerModel;

protected:
    void Created() override;
    void Start() override;

private:
    void SetActiveTarget(bool value);

    Engine::Event<bool> availabilityChanged;
    bool isActiveTarget = false;
};

/// Plays the player's hurt sound, with its haptic, whenever the player's health takes damage.
class PlayerSounds final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PlayerSounds>& type) {
        type.Inject(&PlayerSounds::SignalBus)
            .Inject(&PlayerSounds::Sounds)
            .Field("onCharacterReceiveDamage", &PlayerSounds::onCharacterReceiveDamage);
    }

    Engine::Injected<Engine::SignalBus> SignalBus;
    Engine::Injected<VortaneSounds> Sounds;
    /// A sound id; "None" plays nothing.
    std::string onCharacterReceiveDamage = "None";

protected:
    void Start() override;
    void Destroyed() override;

private:
    void OnReceivedDamage();
};

}  // namespace Kestrova::Vortane::Game
