#pragma once

#include <memory>

#include "engine/async/ref.h"
#include "engine/async/routine.h"
#include "engine/scene/component.h"
#include "toolkit/armory/shooting_processors.h"
#include "toolkit/progress/progress_bar.h"

namespace Engine {
class Camera;
class InputAction;
class InputActionSet;
}  // namespace Engine

namespace Kestrova::Dev {

/// Starts a shot of its processor at the point of the world under each tap of the game's Tap action. The test
/// scenes' stand-in for the player's aim.
class ShowcaseShooter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseShooter>& type);

    ~ShowcaseShooter() override;

private:
    void Start() override;
    void OnTap(const Engine::InputAction& tap);

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Vortane::Toolkit::InstantShootingProcessor> processor;
    /// Metres that a tap over the sky shoots.
    float reach = 30.0F;

    std::shared_ptr<Engine::InputActionSet> actions;
};

/// Ready again `reloadSeconds` of game time after each shot, and shows the reload on a progress bar.
class ShowcaseReloader final : public Vortane::Toolkit::WeaponReloader {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseReloader>& type);

    bool IsReady() const override { return ready; }
    void RegisterShot() override;
    Engine::Task<> AwaitReloadingEnd() override;

private:
    void Start() override;
    Engine::Routine Reload();

    Engine::Ref<Vortane::Toolkit::ProgressBar> bar;
    float reloadSeconds = 0.6F;

    bool ready = true;
    Engine::CompletionSource<> reloaded;
};

/// Cuts a slicable thing where a projectile stops at it, along the shot and upright, and hands the projectile on.
class ShowcaseSlicingReactor final : public Vortane::Toolkit::ProjectileStopReactor<Engine::Transform> {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseSlicingReactor>& type);

protected:
    Engine::Task<Engine::Ref<Vortane::Toolkit::NonTypedProjectile>> ReactOnStop(
        Engine::Ref<Vortane::Toolkit::NonTypedProjectile> projectile,
        std::optional<Vortane::Toolkit::LocatorResult<Engine::Transform>> result) override;

private:
    /// Kilograms of each part.
    float partMass = 2.0F;
};

}  // namespace Kestrova::Dev
