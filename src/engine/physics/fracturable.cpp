#include "engine/physics/fracturable.h"

#include "engine/async/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace Engine {

void Fracturable::Describe(TypeBuilder<Fracturable>& type) {
    type.Field("intact", &Fracturable::intact)
        .Field("piecesRoot", &Fracturable::piecesRoot)
        .Field("pieces", &Fracturable::pieces)
        .Field("mass", &Fracturable::mass)
        .Field("pushForce", &Fracturable::pushForce)
        .Field("lifetime", &Fracturable::lifetime)
        .Field("fadeDuration", &Fracturable::fadeDuration);
}

void Fracturable::Created() {
    if (!piecesRoot.IsEmpty() || !pieces) {
        return;
    }
    // Made switched off, so that the pieces' colliders do not join the world before the break.
    World& world = World::Current();
    std::unique_ptr<Object> root = world.CloneDetached(pieces.GetRoot());
    root->SetActive(false);
    piecesRoot = world.Adopt(std::move(root), *GetObject().GetScene(), &GetObject());
}

Task<> Fracturable::Fracture(Vector3 localPoint) {
    return Fracture(localPoint, pushForce);
}

Task<> Fracturable::Fracture(Vector3 localPoint, float force) {
    if (fractured) {
        return completion.GetTask();
    }
    fractured = true;
    const Vector3 point = GetTransform().TransformPoint(localPoint);
    Object* root = piecesRoot.Get();
    const Rigidbody* carrier = GetObject().GetComponentInParent<Rigidbody>();
    const Vector3 inherited = carrier != nullptr ? carrier->GetVelocity() : Vector3(0.0F);

    if (Object* hidden = intact.Get()) {
        hidden->SetActive(false);
    } else {
        for (std::size_t i = 0; i < GetObject().GetChildCount(); ++i) {
            Object& child = GetObject().GetChild(i);
            if (&child != root) {
                child.SetActive(false);
            }
        }
        for (Collider* collider : GetObject().GetComponents<Collider>()) {
            collider->SetEnabled(false);
        }
    }

    if (root != nullptr) {
        Physics& physics = Physics::Current();
        const std::uint32_t group = physics.NewIgnoreGroup();
        const std::size_t count = root->GetChildCount();
        for (std::size_t i = 0; i < count; ++i) {
            for (Collider* collider : root->GetChild(i).GetComponentsInChildren<Collider>(true)) {
                physics.SetIgnoreGroup(*collider, group);
            }
        }
        root->SetActive(true);
        for (std::size_t i = 0; i < count && root->IsActive(); ++i) {
            Object& piece = root->GetChild(i);
            Rigidbody* body = piece.GetComponent<Rigidbody>();
            if (body == nullptr) {
                body = &piece.AddComponent<Rigidbody>();
            }
            body->SetMass(mass / static_cast<float>(count));
            body->SetKinematic(false);
            body->SetVelocity(inherited);
            Vector3 away = Normalize(body->GetWorldCentreOfMass() - point);
            if (away == Vector3Zero()) {
                away = Vector3Up();
            }
            body->AddForce(away * force, ForceMode::Impulse);
        }
        Debris* debris = root->GetComponent<Debris>();
        if (debris == nullptr) {
            debris = &root->AddComponent<Debris>();
        }
        debris->lifetime = lifetime;
        debris->fadeDuration = fadeDuration;
        Fractured.Raise(*root);
    }
    completion.SetResult();
    return completion.GetTask();
}

void Debris::Describe(TypeBuilder<Debris>& type) {
    type.Field("lifetime", &Debris::lifetime).Field("fadeDuration", &Debris::fadeDuration);
}

void Debris::PhysicsStep() {
    age += Clock::physicsStep;
    if (age < lifetime) {
        return;
    }
    if (startScales.empty()) {
        const Object& object = GetObject();
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            Object& piece = object.GetChild(i);
            startScales.emplace_back(piece, piece.GetTransform().GetLocalScale());
        }
    }
    const float share = fadeDuration > 0.0F ? (age - lifetime) / fadeDuration : 1.0F;
    if (share >= 1.0F) {
        Destroy(GetObject());
        return;
    }
    for (const auto& [piece, scale] : startScales) {
        if (Object* alive = piece.Get()) {
            alive->GetTransform().SetLocalScale(scale * (1.0F - share));
        }
    }
}

}  // namespace Engine
