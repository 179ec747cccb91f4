/*
 * Breaks an object into pieces and later removes them. Created prepares the pieces under an
 * inactive root, from a prefab or from the model data that FieldTraits reads, unless a root is
 * already set. Fracture hides the intact parts, activates that root, gives each piece a body and
 * an impulse, and puts a Debris component on the root. Debris counts physics steps, shrinks the
 * pieces once their lifetime is over and destroys the root with them.
 */
#include "engine/physics/fracturable.h"

#include "engine/assets/settings_asset.h"
#include "engine/async/clock.h"
#include "engine/core/errors.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/scene/world.h"

namespace Engine {

void Fracturable::Describe(TypeBuilder<Fracturable>& type) {
    type.Field("intact", &Fracturable::intact)
        .Field("piecesRoot", &Fracturable::piecesRoot)
        .Field("pieces", &Fracturable::pieces)
        .Field("model", &Fracturable::model)
        .Field("pieceMaterials", &Fracturable::pieceMaterials)
        .Field("mass", &Fracturable::mass)
        .Field("pushForce", &Fracturable::pushForce)
        .Field("lifetime", &Fracturable::lifetime)
        .Field("fadeDuration", &Fracturable::fadeDuration);
}

void Fracturable::Created() {
    if (!piecesRoot.IsEmpty()) {
        return;
    }
    // Made switched off, so that the pieces' colliders do not join the world before the break.
    if (pieces) {
        World& world = World::Current();
        std::unique_ptr<Object> root = world.CloneDetached(pieces.GetRoot());
        // Switched off while still detached, so the clone is never active in the scene before the
        // break.
        root->SetActive(false);
        piecesRoot = world.Adopt(std::move(root), *GetObject().GetScene(), &GetObject());
    } else if (!model.pieces.empty()) {
        piecesRoot = BuildModelPieces();
    }
}

// The root takes the placement of the model's "Pieces" node, and the pieces keep theirs relative
// to it. The root is deactivated before any child exists, so no collider joins the world while the
// pieces are being built.
Object& Fracturable::BuildModelPieces() {
    Object& root = CreateObject("Pieces", &GetObject());
    root.SetActive(false);
    Transform& placement = root.GetTransform();
    placement.SetLocalPosition(model.position);
    placement.SetLocalRotation(model.rotation);
    placement.SetLocalScale(model.scale);
    for (const ModelPieces::Piece& source : model.pieces) {
        Object& piece = CreateObject(source.name, &root);
        piece.GetTransform().SetLocalPosition(source.position);
        piece.GetTransform().SetLocalRotation(source.rotation);
        piece.GetTransform().SetLocalScale(source.scale);
        auto& renderer = piece.AddComponent<MeshRenderer>();
        renderer.SetMesh(source.mesh);
        renderer.SetMaterials(pieceMaterials);
        piece.AddComponent<ConvexCollider>().SetMesh(source.mesh);
    }
    return root;
}

Task<> Fracturable::Fracture(Vector3 localPoint) {
    return Fracture(localPoint, pushForce);
}

// Breaks only once: later calls ignore their point and force and return the task of the first.
// Without a pieces root the intact parts are still hidden and the task completes, but Fractured is
// not raised.
Task<> Fracturable::Fracture(Vector3 localPoint, float force) {
    if (fractured) {
        return completion.GetTask();
    }
    // Set before any object is switched or event raised, so a call made from within those cannot
    // start a second break.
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
            // The pieces root may itself be a child of this object and has to be left for the
            // activation below.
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
        const std::uint32_t group = physics.DebrisGroup();
        const std::size_t count = root->GetChildCount();
        // The shared group is set while the root is still inactive. Neighbouring pieces start out
        // touching or overlapping, and without the group they would push each other apart as soon
        // as they joined the world.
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
            // The mass is split evenly, whatever the size of a piece: 10 over 4 pieces gives 2.5
            // each. With no pieces the loop does not run, so count is never zero here.
            body->SetMass(mass / static_cast<float>(count));
            body->SetKinematic(false);
            // Pieces start with the velocity of the body that carried the object, so a moving
            // object breaks without stopping dead.
            body->SetVelocity(inherited);
            Vector3 away = Normalize(body->GetWorldCentreOfMass() - point);
            // A piece whose centre of mass lies exactly on the break point has no direction away
            // from it, and is sent upward.
            if (away == Vector3Zero()) {
                away = Vector3Up();
            }
            // An impulse changes velocity by force divided by mass: a force of 5 on a piece of
            // mass 2.5 adds 2 metres per second.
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

void FieldTraits<ModelPieces>::Read(const DataNode& node, ModelPieces& value, LoadContext&) {
    // Clears earlier data first, so a null node leaves no pieces and Created builds nothing from
    // the model.
    value = {};
    if (node.GetJson().IsNull()) {
        return;
    }
    value.path = node.AsText();
    const ImportedModel* imported = nullptr;
    try {
        imported = RenderAssets::Current().LoadModel(value.path);
    } catch (const DataError&) {
        throw;
    } catch (const Error& refused) {
        node.Fail("{0}", refused.what());
    }
    if (imported == nullptr) {
        node.Fail("There is no model \"{0}\": the content has no {0}.glb or {0}.gltf.", value.path);
    }
    const std::vector<const ModelNode*> pieces = imported->GetPieces();
    if (pieces.empty()) {
        node.Fail("The model \"{0}\" has no pieces: it needs a node \"Pieces\" with a mesh for each piece.",
                  value.path);
    }
    for (const ModelNode& candidate : imported->nodes) {
        if (candidate.name == "Pieces") {
            value.position = candidate.position;
            value.rotation = candidate.rotation;
            value.scale = candidate.scale;
            break;
        }
    }
    for (const ModelNode* piece : pieces) {
        // A piece without a mesh has nothing to draw or collide with and is left out.
        if (piece->mesh < 0) {
            continue;
        }
        value.pieces.push_back({piece->name, imported->meshes.at(static_cast<std::size_t>(piece->mesh)),
                                piece->position, piece->rotation, piece->scale});
    }
}

void Debris::Describe(TypeBuilder<Debris>& type) {
    type.Field("lifetime", &Debris::lifetime).Field("fadeDuration", &Debris::fadeDuration);
}

// With a lifetime of 5 and a fade of 2, an age of 6 gives a share of 0.5 and pieces at half size;
// at 7 the root is destroyed. A fade of zero or less skips the shrinking and destroys it as soon
// as the lifetime is reached.
void Debris::PhysicsStep() {
    age += Clock::physicsStep;
    if (age < lifetime) {
        return;
    }
    // Scales are recorded once, when the fade begins. Each step shrinks from these values; using
    // the current scale instead would compound the shrinking.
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
        // A piece may have been destroyed on its own since the fade began.
        if (Object* alive = piece.Get()) {
            alive->GetTransform().SetLocalScale(scale * (1.0F - share));
        }
    }
}

}  // namespace Engine
