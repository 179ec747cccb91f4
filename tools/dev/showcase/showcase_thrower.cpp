/*
 * Throws a missile along an arc to each tapped point and bursts it there. The tap casts a ray and
 * starts a flight, a coroutine that moves the missile frame by frame, destroys it and then calls
 * the burst. The burst walks the colliders in its sphere, dealing attacks as it goes but only
 * collecting figures and parts, which fall and break after the walk. A flight keeps its state in
 * its own locals, so several missiles can be in the air at once.
 */
#include "dev/showcase/showcase_thrower.h"

#include <algorithm>

#include "dev/showcase/showcase_ragdoll.h"
#include "engine/assets/resources.h"
#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/physics/collider.h"
#include "engine/physics/fracturable.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "toolkit/damage/attack_receiver.h"

namespace Kestrova::Dev {

void ShowcaseThrower::Describe(Engine::TypeBuilder<ShowcaseThrower>& type) {
    type.Field("camera", &ShowcaseThrower::camera)
        .Field("hand", &ShowcaseThrower::hand)
        .Field("missile", &ShowcaseThrower::missile)
        .Field("explosion", &ShowcaseThrower::explosion)
        .Field("speed", &ShowcaseThrower::speed)
        .Field("arc", &ShowcaseThrower::arc)
        .Field("reach", &ShowcaseThrower::reach)
        .Field("blastRadius", &ShowcaseThrower::blastRadius)
        .Field("breakForce", &ShowcaseThrower::breakForce)
        .Field("explosionLifetime", &ShowcaseThrower::explosionLifetime)
        .Field("blastSetup", &ShowcaseThrower::blastSetup);
}

ShowcaseThrower::~ShowcaseThrower() = default;

void ShowcaseThrower::Start() {
    actions = Engine::InputActionSet::Create(Engine::Resources::Load<Engine::InputActionAsset>("InputActions"));
    Engine::InputAction& tap = actions->GetMap("Gameplay").GetAction("Tap");
    tap.Performed.Add(this, &ShowcaseThrower::OnTap);
    actions->Enable();
    Engine::Log::Info("The fire missile is ready: tap where it should fly.");
}

void ShowcaseThrower::OnTap(const Engine::InputAction& /*tap*/) {
    const Engine::Camera* view = camera.Get();
    if (view == nullptr || !missile) {
        return;
    }
    const Engine::Vector2 pixels = Engine::Input::Current().GetPointerPosition();
    const Engine::Ray ray = view->ScreenPointToRay(pixels);
    const std::optional<Engine::RaycastHit> hit = Engine::Physics::Current().Raycast(
        ray.origin, ray.direction, reach, Engine::LayerMask::Everything(), Engine::QueryTriggers::Ignore);
    // The target is fixed at the tap: the missile flies to this point even if the thing that was
    // hit moves away.
    const Engine::Vector3 target = hit ? hit->point : ray.GetPoint(reach);
    Engine::Log::Info("The fire missile flies at {0} from a tap at {1}.",
                      hit ? hit->collider->GetObject().GetName() : std::string("the sky"), pixels);
    Fly(target);
}

Engine::FireAndForget ShowcaseThrower::Fly(Engine::Vector3 target) {
    // Without a hand the missile leaves from this component's own position.
    const Engine::Vector3 start = hand ? hand->GetPosition() : GetTransform().GetPosition();
    const float length = glm::length(target - start);
    // At a speed of 24, a target 12 away takes half a second. The lower limit gives even a target
    // at the hand a flight of at least one frame, as the loop below would not run for a time of
    // zero.
    const float seconds = std::max(length / speed, 0.05F);
    Engine::Object& flying = missile.Instantiate({.position = start, .rotation = Engine::LookRotation(target - start)});
    // The missile may be destroyed by something else while the routine is suspended, so it is held
    // through a reference that is asked again after each wait.
    const Engine::Ref<Engine::Object> body(flying);
    const Engine::Clock& clock = Engine::Scheduler::Current().GetClock();
    for (float time = 0.0F; time < seconds;) {
        co_await Engine::NextFrame();
        // Capping the time makes the last step land on a share of exactly 1, and so on the target,
        // however long the frame was.
        time = std::min(time + clock.GetDeltaTime(), seconds);
        if (Engine::Object* alive = body.Get()) {
            const float share = time / seconds;
            // The factor 4s(1 - s) is 0 at both ends and 1 halfway. With an arc of 0.8 the missile
            // is 0.6 above the straight line at a quarter of the way and 0.8 at the middle.
            const Engine::Vector3 lift = Engine::Vector3Up() * (4.0F * arc * share * (1.0F - share));
            alive->GetTransform().SetPosition(glm::mix(start, target, share) + lift);
        }
    }
    if (Engine::Object* alive = body.Get()) {
        Engine::Destroy(*alive);
    }
    // The burst comes even if the missile was lost on its way.
    Burst(target);
}

void ShowcaseThrower::Burst(Engine::Vector3 point) {
    if (explosion) {
        // Expire runs on by itself, so the burst does not wait for the effect to end.
        Expire(Engine::Pool::Current().Spawn(explosion, {.position = point}));
    }
    std::vector<ShowcaseRagdoll*> figures;
    std::vector<Engine::Fracturable*> parts;
    std::vector<Vortane::Toolkit::AttackReceiver*> receivers;
    // One figure, part or receiver may own several of these colliders, so each is looked up
    // through the parents and kept once: ten bones of one figure make it fall once.
    for (const Engine::Ref<Engine::Collider>& collider : Engine::Physics::Current().OverlapSphere(point, blastRadius)) {
        Engine::Object& object = collider->GetObject();
        if (auto* receiver = object.GetComponentInParent<Vortane::Toolkit::AttackReceiver>();
            blastSetup && receiver != nullptr && std::ranges::find(receivers, receiver) == receivers.end()) {
            receivers.push_back(receiver);
            // The first collider found for a receiver decides where the blow lands. The direction
            // leads from the burst to that point and keeps its length: a burst at the origin and a
            // struck point at (2, 0, 0) give (2, 0, 0).
            const Engine::Vector3 struck = collider->ClosestPoint(point);
            receiver->TryReceiveAttack(blastSetup->CreateAttack(struck, struck - point));
        }
        if (auto* figure = object.GetComponentInParent<ShowcaseRagdoll>();
            figure != nullptr && std::ranges::find(figures, figure) == figures.end()) {
            figures.push_back(figure);
        }
        // A figure that falls, or that takes the attack and dies its own death, does not also break.
        if (auto* part = object.GetComponentInParent<Engine::Fracturable>();
            part != nullptr && part->GetComponent<ShowcaseRagdoll>() == nullptr &&
            (!blastSetup || part->GetComponent<Vortane::Toolkit::AttackReceiver>() == nullptr) &&
            std::ranges::find(parts, part) == parts.end()) {
            // The exclusions above look at the part's own object, not at its parents. Without
            // `blastSetup` a receiver does not exclude its part, since no attack is dealt that
            // could bring its death.
            parts.push_back(part);
        }
    }
    Engine::Log::Info("The fire missile bursts at {0}.", point);
    for (ShowcaseRagdoll* figure : figures) {
        figure->Fall(point);
    }
    for (Engine::Fracturable* part : parts) {
        // A part broken by an earlier burst stays as it is. For the others the burst point is
        // first brought into the part's local space.
        if (part->IsFractured()) {
            continue;
        }
        (void)part->Fracture(part->GetTransform().InverseTransformPoint(point), breakForce);
        const Engine::Object* pieces = part->GetPiecesRoot();
        Engine::Log::Info("{0} shatters into {1} pieces.", part->GetObject().GetName(),
                          pieces != nullptr ? pieces->GetChildCount() : 0);
    }
}

Engine::FireAndForget ShowcaseThrower::Expire(Engine::Spawned<Engine::Object> effect) {
    // The effect was spawned from the pool, so after its time it is handed back there instead of
    // being destroyed.
    co_await Engine::GameSeconds(explosionLifetime);
    Engine::Pool::Current().Despawn(effect);
}

}  // namespace Kestrova::Dev
