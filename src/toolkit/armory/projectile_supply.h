#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/inject/container.h"
#include "engine/scene/injected.h"
#include "toolkit/armory/projectile.h"

namespace Kestrova::Vortane::Toolkit {

/// Makes projectile instances.
class IProjectilesProvider {
public:
    virtual ~IProjectilesProvider() = default;

    virtual NonTypedProjectile& GetProjectile() = 0;
    /// Throws InvalidCastError when the instance is not a T.
    template <class T>
    T& GetProjectile() {
        return GetProjectile().CastTo<T>();
    }
};

/// A provider that a designer puts in a field.
class SerializedProjectilesProvider : public Engine::Component, public IProjectilesProvider {
public:
    static void Describe(Engine::TypeBuilder<SerializedProjectilesProvider>& type) { (void)type; }
};

/// Instantiates its template in the active scene, injected from its container before it is created.
class PrefabInstanceProjectileProvider final : public SerializedProjectilesProvider {
public:
    static void Describe(Engine::TypeBuilder<PrefabInstanceProjectileProvider>& type) {
        type.Base<SerializedProjectilesProvider>()
            .Field("projectilePrefab", &PrefabInstanceProjectileProvider::projectilePrefab)
            .Inject(&PrefabInstanceProjectileProvider::container);
    }

    NonTypedProjectile& GetProjectile() override;
    using IProjectilesProvider::GetProjectile;

    Engine::Template<NonTypedProjectile> projectilePrefab;
    Engine::Injected<Engine::Container> container;
};

/// Places the projectiles of one shot.
class ProjectilesSpawner : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProjectilesSpawner>& type) { (void)type; }

    /// The provider is a component, or anything else that a Ref can follow.
    virtual void InitWith(IProjectilesProvider& provider) { projectilesProvider = provider; }
    virtual std::vector<Engine::Ref<NonTypedProjectile>> SpawnProjectiles(Engine::Vector3 anchorPosition,
                                                                          Engine::Vector3 targetDirection) = 0;

protected:
    /// Throws Error, in a sentence, before InitWith.
    IProjectilesProvider& GetProvider() const;

private:
    Engine::Ref<IProjectilesProvider> projectilesProvider;
};

/// One projectile at the anchor, looking along the direction (with the world up; a zero direction keeps it unturned).
class AnchoredProjectileSpawner final : public ProjectilesSpawner {
public:
    static void Describe(Engine::TypeBuilder<AnchoredProjectileSpawner>& type) { type.Base<ProjectilesSpawner>(); }

    std::vector<Engine::Ref<NonTypedProjectile>> SpawnProjectiles(Engine::Vector3 anchorPosition,
                                                                  Engine::Vector3 targetDirection) override;
};

/// Disposes of a projectile at the end of its weapon's stop chain.
class ProjectilesUtilizer : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProjectilesUtilizer>& type) { (void)type; }

    virtual Engine::Task<> Utilize(Engine::Ref<NonTypedProjectile> projectile) = 0;
};

/// Hides the projectile at once and destroys it `delay` seconds later, if it is still there; the delay lets its
/// trails and sounds end where they are.
class FullDestroyProjectileUtilizer final : public ProjectilesUtilizer {
public:
    static void Describe(Engine::TypeBuilder<FullDestroyProjectileUtilizer>& type) {
        type.Base<ProjectilesUtilizer>().Field("delay", &FullDestroyProjectileUtilizer::delay);
    }

    Engine::Task<> Utilize(Engine::Ref<NonTypedProjectile> projectile) override;

    /// Seconds of real time.
    float delay = 2.0F;
};

}  // namespace Kestrova::Vortane::Toolkit
