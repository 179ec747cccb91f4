/*
 * Carries a projectile from template to disposal: the provider clones an instance, the spawner
 * places it for a shot, and the utilizer hides it and destroys it later. The spawner reaches its
 * provider through a checked getter, so InitWith has to run before the first spawn.
 */
#include "toolkit/armory/projectile_supply.h"

#include "engine/async/waits.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Toolkit {

NonTypedProjectile& PrefabInstanceProjectileProvider::GetProjectile() {
    Engine::World& world = Engine::World::Current();
    std::unique_ptr<Engine::Object> instance = world.CloneDetached(projectilePrefab.GetRoot());
    // Runs while the clone is still detached, so its dependencies are in place before the world
    // takes ownership of it.
    container->Inject(*instance);
    Engine::Object& adopted = world.Adopt(std::move(instance), world.GetActiveScene(), nullptr);
    return *adopted.GetComponent<NonTypedProjectile>();
}

IProjectilesProvider& ProjectilesSpawner::GetProvider() const {
    if (projectilesProvider.IsEmpty()) {
        throw Engine::Error(
            Engine::Format("The spawner on '{0}' has no provider: its weapon gives it one when the weapon is created.",
                           GetScenePath(GetObject())));
    }
    return *projectilesProvider;
}

std::vector<Engine::Ref<NonTypedProjectile>> AnchoredProjectileSpawner::SpawnProjectiles(
    Engine::Vector3 anchorPosition, Engine::Vector3 targetDirection) {
    NonTypedProjectile& projectile = GetProvider().GetProjectile();
    projectile.GetTransform().SetPositionAndRotation(anchorPosition, Engine::LookRotation(targetDirection));
    return {Engine::Ref<NonTypedProjectile>(projectile)};
}

Engine::Task<> FullDestroyProjectileUtilizer::Utilize(Engine::Ref<NonTypedProjectile> projectile) {
    if (!projectile) {
        co_return;
    }
    projectile->GetObject().SetActive(false);
    co_await Engine::Seconds(delay);
    // Tested again because the projectile may have been destroyed by something else during the
    // wait.
    if (projectile) {
        Engine::Destroy(projectile->GetObject());
    }
}

}  // namespace Kestrova::Vortane::Toolkit
