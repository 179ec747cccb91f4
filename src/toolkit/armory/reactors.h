#pragma once

#include "toolkit/armory/projectile.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Toolkit {

/// What a weapon does with every hit that its projectiles register.
template <class T>
class ProjectileHitReactor : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProjectileHitReactor>& type) { (void)type; }

    /// A new processor bound to this reactor at each call. Once the reactor has gone it throws StaleReferenceError.
    ProjectileHitProcessor<T> OnHit() {
        return [self = Engine::Ref<ProjectileHitReactor>(this)](Engine::Ref<NonTypedProjectile> projectile,
                                                                const LocatorResult<T>& locatorResult) {
            self->ReactOnHit(projectile, locatorResult);
        };
    }

protected:
    virtual void ReactOnHit(Engine::Ref<NonTypedProjectile> projectile, const LocatorResult<T>& locatorResult) = 0;
};

/// What a weapon does where one of its projectiles stops.
template <class T>
class ProjectileStopReactor : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProjectileStopReactor>& type) { (void)type; }

    /// A new processor bound to this reactor at each call. Once the reactor has gone it throws StaleReferenceError.
    ProjectileStopProcessor<T> OnStop() {
        return [self = Engine::Ref<ProjectileStopReactor>(this)](Engine::Ref<NonTypedProjectile> projectile,
                                                                 std::optional<LocatorResult<T>> result) {
            return self->ReactOnStop(projectile, std::move(result));
        };
    }

protected:
    /// Gives the projectile to hand on.
    virtual Engine::Task<Engine::Ref<NonTypedProjectile>> ReactOnStop(Engine::Ref<NonTypedProjectile> projectile,
                                                                      std::optional<LocatorResult<T>> result) = 0;
};

/// Strikes every receiver hit with a fresh attack of its setup, at the hit, into the surface.
class DamageDealingHitReactor final : public ProjectileHitReactor<AttackReceiver> {
public:
    static void Describe(Engine::TypeBuilder<DamageDealingHitReactor>& type) {
        type.Base<ProjectileHitReactor<AttackReceiver>>().Field("directHitSetup",
                                                                &DamageDealingHitReactor::directHitSetup);
    }

    AttackSetup directHitSetup;

protected:
    void ReactOnHit(Engine::Ref<NonTypedProjectile> projectile,
                    const LocatorResult<AttackReceiver>& locatorResult) override;
};

/// Hands the projectile on as it is, whatever stopped it.
class DummyStopReactor final : public ProjectileStopReactor<Engine::Transform> {
public:
    static void Describe(Engine::TypeBuilder<DummyStopReactor>& type) {
        type.Base<ProjectileStopReactor<Engine::Transform>>();
    }

protected:
    Engine::Task<Engine::Ref<NonTypedProjectile>> ReactOnStop(
        Engine::Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> result) override;
};

/// A blast where the projectile stops, which is not there yet: its reaction throws NotImplementedError, so a weapon
/// wired with it never reaches its utilizer.
class ExplodingStopReactor final : public ProjectileStopReactor<Engine::Transform> {
public:
    static void Describe(Engine::TypeBuilder<ExplodingStopReactor>& type) {
        type.Base<ProjectileStopReactor<Engine::Transform>>();
    }

protected:
    Engine::Task<Engine::Ref<NonTypedProjectile>> ReactOnStop(
        Engine::Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> result) override;
};

}  // namespace Kestrova::Vortane::Toolkit
