/*
 * Drives props that fall onto damage receivers and pieces that fly from a broken mesh. A prop's
 * contacts reach OnCollisionSourceEnter, where the safe and the tree both call Land; the first
 * touch of a receiver completes the task that Fall hands out, and the safe then opens.
 * FracturePushable pushes the pieces of a break and runs one coroutine for each, which waits,
 * shrinks the piece and destroys it.
 */
#include "game/player/effects/falling_props.h"

#include "engine/async/waits.h"
#include "engine/physics/fracturable.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "framework/utils/tools.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/view/material_controllers.h"

namespace Kestrova::Vortane::Game {

void FallObject::Start() {
    if (Framework::CollisionSource* source = collisionSource.Get()) {
        source->OnEnter().Add(this, &FallObject::OnCollisionSourceEnter);
        subscribed = true;
    }
}

void FallObject::Destroyed() {
    if (Framework::CollisionSource* source = collisionSource.Get(); source != nullptr && subscribed) {
        source->OnEnter().RemoveAll(this);
    }
}

Engine::Task<Engine::Vector3> FallObject::Fall(float initialSpeed) {
    // Fall and Land both create the source when it is absent, so a landing that comes before the
    // throw still leaves a completed task to return.
    if (!collisionTcs) {
        collisionTcs.emplace();
    }
    if (Engine::Rigidbody* body = rigidbody.Get()) {
        // Replaces the whole velocity, sideways motion included, so a second throw does not add to
        // the first.
        body->SetVelocity(Engine::Vector3Up() * initialSpeed);
    }
    return collisionTcs->GetTask();
}

Engine::Bounds FallObject::GetBounds() const {
    const Engine::Renderer* source = sourceRenderer.Get();
    return source != nullptr ? source->GetBounds() : Engine::Bounds{};
}

void FallObject::TurnOnRotation() {
    if (Engine::Rigidbody* body = rigidbody.Get()) {
        body->SetFreezePosition({});
        body->SetFreezeRotation({});
    }
}

bool FallObject::Land(const Engine::Contact& info) {
    if (isEnemyHitted) {
        return false;
    }
    const Engine::Collider* other = info.otherCollider.Get();
    // The search climbs from the touched collider, so a hit on a child part counts for a receiver
    // further up.
    if (other == nullptr || other->GetObject().GetComponentInParent<Toolkit::AttackReceiver>(true) == nullptr) {
        return false;
    }
    // Set before the result is delivered, so code that resumes on it already sees IsEnemyHitted as
    // true and a further contact is ignored.
    isEnemyHitted = true;
    if (!collisionTcs) {
        collisionTcs.emplace();
    }
    collisionTcs->SetResult(info.point);
    TurnOnRotation();
    return true;
}

void SafeFallObject::OnCollisionSourceEnter(Engine::Rigidbody* /*collidedWith*/, const Engine::Contact& info) {
    if (Land(info)) {
        Open();
    }
}

Engine::FireAndForget SafeFallObject::Open() {
    Engine::Animator* safe = animator.Get();
    if (safe == nullptr) {
        co_return;
    }
    safe->Play(openAnimationName);
    co_await Engine::Seconds(safe->GetCurrentStateLength(0));
    if (DespawnParticles* poof = moneyPoof.Get()) {
        // The poof finds its particle system in Created, so its object is made active before the
        // system is asked for.
        poof->GetObject().SetActive(true);
        if (Engine::ParticleSystem* particles = poof->GetParticles().Get()) {
            particles->Play();
        }
    }
}

void TreeFallObject::OnCollisionSourceEnter(Engine::Rigidbody* /*collidedWith*/, const Engine::Contact& info) {
    Land(info);
}

void FracturePushable::Created() {
    if (auto* part = GetObject().GetComponent<Engine::Fracturable>()) {
        part->Fractured.Add(this, [this](Engine::Object& piecesRoot) { OnFracture(GetObject(), piecesRoot); });
    }
}

void FracturePushable::OnFracture(const Engine::Object& broken, Engine::Object& piecesRoot) {
    // With the object at the origin, an offset of (0, -1, 0) and a piece at (0, 1, 0), away is (0,
    // 2, 0) and the impulse points straight up. Its size is pushStrength at any distance, since
    // away is normalized.
    const Engine::Vector3 centre = broken.GetTransform().GetPosition() + offset;
    for (std::size_t index = 0; index < piecesRoot.GetChildCount(); ++index) {
        Engine::Object* piece = &piecesRoot.GetChild(index);
        const Engine::Vector3 away = piece->GetTransform().GetPosition() - centre;
        // A piece right at the centre has no direction to be pushed in; like one without a body,
        // it skips the push but still disappears.
        if (auto* body = piece->GetComponent<Engine::Rigidbody>(); body != nullptr && glm::length(away) > 0.00001F) {
            body->AddForce(Engine::Normalize(away) * pushStrength, Engine::ForceMode::Impulse);
        }
        Disappear(Engine::Ref<Engine::Object>(piece));
    }
}

Engine::FireAndForget FracturePushable::Disappear(Engine::Ref<Engine::Object> piece) {
    Engine::Random& random = Toolkit::ViewRandom();
    co_await Engine::Seconds(Framework::Randomize(delayBeforeDisappear, randomness, random));
    // The piece may be destroyed during either wait, which is why a Ref is carried and tested
    // again after each.
    if (!piece) {
        co_return;
    }
    if (auto* body = piece->GetComponent<Engine::Rigidbody>()) {
        // Takes the piece out of the physics simulation's control while it shrinks.
        body->SetKinematic(true);
    }
    co_await Engine::Tween::Scale(piece->GetTransform(), 0.0F, Framework::Randomize(disappearTime, randomness, random))
        .SetTarget(*piece);
    if (piece) {
        Engine::Destroy(*piece);
    }
}

}  // namespace Kestrova::Vortane::Game
