/*
 * Turns taps into bolter shots, times the reload after each one and cuts what a bolt stops at. A
 * tap becomes a ray through the pointer, the ray becomes a world point, and the processor is told
 * to shoot in that point's direction. The reloader keeps a flag and a completion source, which a
 * shot resets together and the reload routine settles together. The stop reactor slices the thing
 * that was hit if it can be sliced, and gives the projectile back in a task that is already
 * finished.
 */
#include "dev/showcase/showcase_armory.h"

#include "engine/assets/resources.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "toolkit/slicing/slicable.h"

namespace Kestrova::Dev {

using Vortane::Toolkit::LocatorResult;
using Vortane::Toolkit::NonTypedProjectile;

void ShowcaseShooter::Describe(Engine::TypeBuilder<ShowcaseShooter>& type) {
    type.Field("camera", &ShowcaseShooter::camera)
        .Field("processor", &ShowcaseShooter::processor)
        .Field("reach", &ShowcaseShooter::reach);
}

ShowcaseShooter::~ShowcaseShooter() = default;

void ShowcaseShooter::Start() {
    actions = Engine::InputActionSet::Create(Engine::Resources::Load<Engine::InputActionAsset>("InputActions"));
    actions->GetMap("Gameplay").GetAction("Tap").Performed.Add(this, &ShowcaseShooter::OnTap);
    actions->Enable();
    Engine::Log::Info("The bolter is ready: tap where it should shoot.");
}

void ShowcaseShooter::OnTap(const Engine::InputAction& /*tap*/) {
    const Engine::Camera* view = camera.Get();
    if (view == nullptr || !processor) {
        return;
    }
    const Engine::Ray ray = view->ScreenPointToRay(Engine::Input::Current().GetPointerPosition());
    const std::optional<Engine::RaycastHit> hit = Engine::Physics::Current().Raycast(
        ray.origin, ray.direction, reach, Engine::LayerMask::Everything(), Engine::QueryTriggers::Ignore);
    // A miss still gives a target: with the default `reach` of 30, the point 30 along the ray.
    const Engine::Vector3 target = hit ? hit->point : ray.GetPoint(reach);
    // Readiness only chooses the message. The processor is asked to shoot either way.
    if (!processor->GetReloader()->IsReady()) {
        Engine::Log::Info("The bolter is still reloading.");
    } else {
        Engine::Log::Info("The bolter shoots at {0}.",
                          hit ? hit->collider->GetObject().GetName() : std::string("the sky"));
    }
    processor->StartShootingInPointDirection(target);
}

void ShowcaseReloader::Describe(Engine::TypeBuilder<ShowcaseReloader>& type) {
    type.Base<WeaponReloader>()
        .Field("bar", &ShowcaseReloader::bar)
        .Field("reloadSeconds", &ShowcaseReloader::reloadSeconds);
}

void ShowcaseReloader::Start() {
    if (bar) {
        bar->Init(1.0F);
    }
}

void ShowcaseReloader::RegisterShot() {
    ready = false;
    // A fresh source replaces the completed one before the reload starts, so that whoever waits
    // from now on waits for this reload and not for the last.
    reloaded = {};
    Reload();
}

Engine::Task<> ShowcaseReloader::AwaitReloadingEnd() {
    // Before the first shot `reloaded` has never been completed, so a ready weapon answers with a
    // finished task instead of that source's.
    return ready ? Engine::CompletedTask() : reloaded.GetTask();
}

Engine::Routine ShowcaseReloader::Reload() {
    if (bar) {
        bar->Init(0.0F);
        // The bar fills over the same time as the wait below. Without a bar the reload is only
        // timed.
        bar->UpdateProgressTo(1.0F, reloadSeconds);
    }
    co_await Engine::Seconds(reloadSeconds);
    // The flag goes up before the waiters are released, so that code resumed by the result already
    // finds the weapon ready.
    ready = true;
    reloaded.SetResult();
}

void ShowcaseSlicingReactor::Describe(Engine::TypeBuilder<ShowcaseSlicingReactor>& type) {
    type.Base<ProjectileStopReactor<Engine::Transform>>().Field("partMass", &ShowcaseSlicingReactor::partMass);
}

Engine::Task<Engine::Ref<NonTypedProjectile>> ShowcaseSlicingReactor::ReactOnStop(
    Engine::Ref<NonTypedProjectile> projectile, std::optional<LocatorResult<Engine::Transform>> result) {
    Engine::Transform* stoppedAt = result ? result->result.Get() : nullptr;
    auto* slicable =
        stoppedAt != nullptr ? stoppedAt->GetObject().GetComponentInParent<Vortane::Toolkit::Slicable>() : nullptr;
    if (slicable != nullptr && projectile) {
        const Engine::Vector3 along = projectile->GetTransform().GetForward();
        // The normal is level and square to the flight, so the cut holds both the flight direction
        // and the vertical: up (0, 1, 0) and a flight along (0, 0, 1) give (1, 0, 0).
        const Engine::Vector3 normal = Engine::Normalize(glm::cross(Engine::Vector3Up(), along));
        const Engine::Vector3 through = slicable->GetTransform().GetPosition();
        // The second value is the plane's offset, which puts the cut through the thing's own
        // position and not through the point of impact. With the normal (1, 0, 0) and a thing at x
        // = 3 it is -3.
        slicable->Slice({normal, -glm::dot(normal, through)}, partMass);
        Engine::Log::Info("The bolt cuts {0} in two.", slicable->GetObject().GetName());
    }
    return Engine::FromResult(std::move(projectile));
}

}  // namespace Kestrova::Dev
