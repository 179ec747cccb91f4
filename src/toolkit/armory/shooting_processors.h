#pragma once

#include "toolkit/armory/weapon.h"

namespace Kestrova::Vortane::Toolkit {

/// Says whether a weapon may shoot, and hears each shot.
class WeaponReloader : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WeaponReloader>& type) { (void)type; }

    virtual bool IsReady() const = 0;
    virtual void RegisterShot() = 0;
    /// Completes once the weapon is ready again.
    virtual Engine::Task<> AwaitReloadingEnd() = 0;
};

/// Always ready.
class InstantWeaponReloader final : public WeaponReloader {
public:
    static void Describe(Engine::TypeBuilder<InstantWeaponReloader>& type) { type.Base<WeaponReloader>(); }

    bool IsReady() const override { return true; }
    void RegisterShot() override {}
    Engine::Task<> AwaitReloadingEnd() override { return Engine::CompletedTask(); }
};

/// Turns the three phases of a press (start, update, end), at a world point or in a world direction, into shots of
/// its weapon, as its reloader allows.
template <class TWeapon>
class ShootingProcessor : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShootingProcessor>& type) {
        type.Field("weapon", &ShootingProcessor::weapon).Field("reloader", &ShootingProcessor::reloader);
    }

    const Engine::Ref<WeaponReloader>& GetReloader() const { return reloader; }

    virtual void StartShootingInPointDirection(Engine::Vector3 pointPosition) = 0;
    virtual void StartShootingInDirection(Engine::Vector3 direction) = 0;
    virtual void UpdateShootingInPointDirection(Engine::Vector3 pointPosition) = 0;
    virtual void UpdateShootingInDirection(Engine::Vector3 direction) = 0;
    virtual void EndShootingInPointDirection(Engine::Vector3 pointPosition) = 0;
    virtual void EndShootingInDirection(Engine::Vector3 direction) = 0;

    Engine::Ref<TWeapon> weapon;
    Engine::Ref<WeaponReloader> reloader;
};

/// Shoots once at the start of every press while the reloader is ready; the shot's task is not awaited, so its
/// errors go unseen.
class InstantShootingProcessor final : public ShootingProcessor<Weapon> {
public:
    static void Describe(Engine::TypeBuilder<InstantShootingProcessor>& type) {
        type.Base<ShootingProcessor<Weapon>>();
    }

    void StartShootingInPointDirection(Engine::Vector3 pointPosition) override;
    void StartShootingInDirection(Engine::Vector3 direction) override;
    void UpdateShootingInPointDirection(Engine::Vector3 /*pointPosition*/) override {}
    void UpdateShootingInDirection(Engine::Vector3 /*direction*/) override {}
    void EndShootingInPointDirection(Engine::Vector3 /*pointPosition*/) override {}
    void EndShootingInDirection(Engine::Vector3 /*direction*/) override {}
};

/// Shooting while a press charges; not there yet: every phase throws NotImplementedError.
class ChargingShootingProcessor final : public ShootingProcessor<Weapon> {
public:
    static void Describe(Engine::TypeBuilder<ChargingShootingProcessor>& type) {
        type.Base<ShootingProcessor<Weapon>>();
    }

    void StartShootingInPointDirection(Engine::Vector3 pointPosition) override;
    void StartShootingInDirection(Engine::Vector3 direction) override;
    void UpdateShootingInPointDirection(Engine::Vector3 pointPosition) override;
    void UpdateShootingInDirection(Engine::Vector3 direction) override;
    void EndShootingInPointDirection(Engine::Vector3 pointPosition) override;
    void EndShootingInDirection(Engine::Vector3 direction) override;
};

/// Shooting for as long as a press lasts; not there yet: every phase throws NotImplementedError.
class ContinuousShootingProcessor final : public ShootingProcessor<Weapon> {
public:
    static void Describe(Engine::TypeBuilder<ContinuousShootingProcessor>& type) {
        type.Base<ShootingProcessor<Weapon>>();
    }

    void StartShootingInPointDirection(Engine::Vector3 pointPosition) override;
    void StartShootingInDirection(Engine::Vector3 direction) override;
    void UpdateShootingInPointDirection(Engine::Vector3 pointPosition) override;
    void UpdateShootingInDirection(Engine::Vector3 direction) override;
    void EndShootingInPointDirection(Engine::Vector3 pointPosition) override;
    void EndShootingInDirection(Engine::Vector3 direction) override;
};

}  // namespace Kestrova::Vortane::Toolkit
