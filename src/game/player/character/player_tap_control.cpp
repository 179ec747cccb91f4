/*
 * Gates taps by the enabled flag, a frame count and an interface test, then casts a physics ray
 * and raises the attack event with the point it finds. Update advances the count that TryAttack
 * tests and resets, so the pause between attacks is measured in updates, not seconds. The tap
 * event is heard from Start until Destroyed.
 */
#include "game/player/character/player_tap_control.h"

#include "engine/core/text.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "framework/input/input_provider.h"
#include "framework/utils/tools.h"

namespace Kestrova::Vortane::Game {

void PlayerTapControl::Created() {
    isEnabled = isEnabledByDefault;
    if (Engine::Camera* main = Engine::Camera::FindMain()) {
        cam = *main;
    }
}

void PlayerTapControl::Start() {
    InputProvider->OnTap.Add(this, &PlayerTapControl::TryAttack);
    listening = true;
}

void PlayerTapControl::Update() {
    // Counting begins at zero, so with framesBetweenAttacks at 5 the first tap passes only after
    // five updates, and each accepted one starts the same wait again.
    ++framesWithoutAttack;
}

void PlayerTapControl::Destroyed() {
    if (listening) {
        InputProvider->OnTap.Remove(this, &PlayerTapControl::TryAttack);
        listening = false;
    }
}

void PlayerTapControl::SetCamera(Engine::Camera& camera) {
    cam = camera;
}

void PlayerTapControl::TryAttack(Engine::Vector2 screenPos) {
    if (!isEnabled || framesWithoutAttack < framesBetweenAttacks || IsOverInterface(screenPos)) {
        return;
    }
    // Reset before the listeners are counted, so an accepted tap uses up the pause even when
    // nobody hears it. Without listeners no ray is cast either.
    framesWithoutAttack = 0;
    if (OnAttackInPointDirection.CountListeners() > 0) {
        OnAttackInPointDirection.Raise(screenPos, FindTargetPoint(screenPos));
    }
}

Engine::Vector3 PlayerTapControl::FindTargetPoint(Engine::Vector2 screenPos) const {
    Engine::Camera* camera = cam.Get();
    if (camera == nullptr) {
        throw Engine::Error(Engine::Format("\"{0}\" has no camera to cast taps from.", GetObject().GetPath()));
    }
    Engine::Ray ray = camera->ScreenPointToRay(screenPos);
    // Unit length makes tapRayDistance a distance in world units.
    ray.direction = Engine::Normalize(ray.direction);
    const auto hit = Engine::Physics::Current().Raycast(ray.origin, ray.direction, tapRayDistance, tapTargetLayers,
                                                        Engine::QueryTriggers::Collide);
    return hit ? hit->point : ray.GetPoint(tapRayDistance);
}

bool PlayerTapControl::IsOverInterface(Engine::Vector2 screenPos) const {
    Engine::Interface* interface = Engine::Interface::TryCurrent();
    if (interface == nullptr) {
        return false;
    }
    for (const Engine::Image* image : Framework::GetComponentsInUi<Engine::Image>(*interface, screenPos)) {
        // An image that is no raycast target lets the tap through to the world.
        if (image->raycastTarget) {
            return true;
        }
    }
    return false;
}

}  // namespace Kestrova::Vortane::Game
