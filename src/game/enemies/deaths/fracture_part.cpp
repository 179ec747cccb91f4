/*
 * Breaks one body part and launches its pieces. Created subscribes OnFracture to the fracturable
 * and, if no renderers were set, gathers them from the pieces' root. Fracture stores the push and
 * starts the break; OnFracture reads the stored value once the pieces appear, so the two meet
 * through pushForce. The material setters work on the same renderer list and skip renderers that
 * are gone.
 */
#include "game/enemies/deaths/fracture_part.h"

#include "engine/physics/rigidbody.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Vector3;

namespace {

/// How much of the ragdoll's motion the pieces carry on with, and how the push mixes outward and random.
constexpr float InheritedVelocity = 0.3F;
// The outward share is the larger, so the random part can bend a push but not turn it back:
// against a unit outward vector it shifts the direction by at most about 25 degrees.
constexpr float OutwardShare = 0.7F;
constexpr float RandomShare = 0.3F;

}  // namespace

void FracturePart::Describe(Engine::TypeBuilder<FracturePart>& type) {
    type.Field("enemy", &FracturePart::enemy)
        .Field("fracture", &FracturePart::fracture)
        .Field("renderers", &FracturePart::renderers)
        .Field("pushForce", &FracturePart::pushForce);
}

void FracturePart::Created() {
    Engine::Fracturable& part = *fracture;
    part.Fractured.Add(this, &FracturePart::OnFracture);
    if (renderers.empty()) {
        if (Engine::Object* pieces = part.GetPiecesRoot()) {
            for (Engine::Renderer* renderer : pieces->GetComponentsInChildren<Engine::Renderer>(true)) {
                renderers.emplace_back(renderer);
            }
        }
    }
}

void FracturePart::SetMainMaterial(const std::shared_ptr<const Engine::Material>& material) {
    for (const Engine::Ref<Engine::Renderer>& held : renderers) {
        if (Engine::Renderer* renderer = held.Get()) {
            std::vector<std::shared_ptr<const Engine::Material>> slots(renderer->GetMaterials().begin(),
                                                                       renderer->GetMaterials().end());
            // Writing slot + 1 < size keeps an empty list from wrapping below zero. With three
            // slots, 0 and 1 change; with one slot, nothing does.
            for (std::size_t slot = 0; slot + 1 < slots.size(); ++slot) {
                slots[slot] = material;
            }
            renderer->SetMaterials(std::move(slots));
        }
    }
}

void FracturePart::SetInsideMaterial(const std::shared_ptr<const Engine::Material>& material) {
    for (const Engine::Ref<Engine::Renderer>& held : renderers) {
        if (Engine::Renderer* renderer = held.Get()) {
            std::vector<std::shared_ptr<const Engine::Material>> slots(renderer->GetMaterials().begin(),
                                                                       renderer->GetMaterials().end());
            if (!slots.empty()) {
                slots.back() = material;
            }
            renderer->SetMaterials(std::move(slots));
        }
    }
}

Engine::Task<> FracturePart::Fracture(Vector3 localPosition, float force) {
    // Stored before the break starts, because the break may finish within the call and OnFracture
    // then reads it at once.
    pushForce = force;
    // The part's own push stays out: the pieces get this part's push when they appear.
    return fracture->Fracture(localPosition, 0.0F);
}

void FracturePart::SetParent(Engine::Transform* parent) {
    if (Engine::Object* pieces = fracture->GetPiecesRoot()) {
        pieces->SetParent(parent != nullptr ? &parent->GetObject() : nullptr, true);
    }
}

void FracturePart::OnFracture(Engine::Object& piecesRoot) {
    Vector3 inherited{0.0F};
    if (const EnemyCharacterView* body = enemy.Get()) {
        if (const Engine::Rigidbody* spine = body->ragdoll->GetBody(Toolkit::RagdollBones::MiddleSpine)) {
            // A spine moving at 10 units per second gives the pieces a start of 3; without an
            // enemy or a spine body they start from rest.
            inherited = spine->GetVelocity() * InheritedVelocity;
        }
    }
    const Vector3 centre = piecesRoot.GetTransform().GetPosition();
    Engine::Random& random = Toolkit::ViewRandom();
    for (std::size_t index = 0; index < piecesRoot.GetChildCount(); ++index) {
        Engine::Object& piece = piecesRoot.GetChild(index);
        Engine::Rigidbody* body = piece.GetComponent<Engine::Rigidbody>();
        if (body == nullptr) {
            continue;
        }
        // Set before the force is added, so that the impulse comes on top of the inherited motion.
        body->SetVelocity(inherited);
        const Vector3 outward = Engine::Normalize(piece.GetTransform().GetPosition() - centre);
        const Vector3 push = Engine::Normalize(outward * OutwardShare + random.OnUnitSphere() * RandomShare);
        // An impulse is divided by the mass: 5 on a piece of mass 0.5 adds a speed of 10, on one
        // of mass 2 only 2.5.
        body->AddForce(push * pushForce, Engine::ForceMode::Impulse);
    }
}

std::vector<FracturePart*> GetFractureParts(const EnemyEffectsView& view) {
    std::vector<FracturePart*> parts = view.GetObject().GetComponentsInChildren<FracturePart>(false);
    return parts;
}

}  // namespace Kestrova::Vortane::Game
