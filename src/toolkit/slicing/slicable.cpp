/*
 * Cuts a mesh along a plane and puts two instances of a template in its place. Slice checks that
 * there is a mesh, has MeshSlicer produce both halves, and hands each to CreatePart with opposite
 * pushes. CreatePart then places, equips and launches one instance, with Require turning a
 * component that the template lacks into an error.
 */
#include "toolkit/slicing/slicable.h"

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

template <class T>
T& Require(Engine::Object& part, const Engine::Template<>& from) {
    T* found = part.GetComponent<T>();
    if (found == nullptr) {
        throw Engine::Error(Engine::Format("The part template \"{0}\" has no {1}: a slicable part needs one.",
                                           from.GetPath(), Engine::ShortTypeName(Engine::TypeName<T>())));
    }
    return *found;
}

}  // namespace

void Slicable::Slice(const Plane& plane, float mass) {
    if (!mesh) {
        throw Engine::Error(
            Engine::Format("The slicable \"{0}\" has no mesh: set the mesh that it cuts.", GetObject().GetName()));
    }
    auto [left, right] = MeshSlicer::SliceMesh(*mesh, GetTransform(), plane);
    // Normalizing leaves the strength to pushForce alone: a normal of (0, 2, 0) with pushForce 3
    // pushes the left part by (0, 3, 0) and the right by (0, -3, 0).
    const Engine::Vector3 push = Engine::Normalize(plane.normal) * pushForce;
    CreatePart(std::move(left), mass, push);
    CreatePart(std::move(right), mass, -push);
    GetObject().SetActive(false);
}

Engine::Object& Slicable::CreatePart(std::shared_ptr<Engine::Mesh> partMesh, float mass, Engine::Vector3 push) {
    Engine::Object& part = partTemplate.Instantiate();
    // The local position, rotation and scale copied below are relative to the parent, so they
    // match the whole's placement only under the same parent.
    part.SetParent(GetObject().GetParent(), true);
    const Engine::Transform& whole = GetTransform();
    Engine::Transform& placed = part.GetTransform();
    placed.SetLocalPosition(whole.GetLocalPosition());
    placed.SetLocalRotation(whole.GetLocalRotation());
    placed.SetLocalScale(whole.GetLocalScale());
    // All three are looked up before any is changed, so a missing one throws before the part gets
    // a mesh or a mass.
    auto& renderer = Require<Engine::MeshRenderer>(part, partTemplate);
    auto& collider = Require<Engine::MeshCollider>(part, partTemplate);
    auto& body = Require<Engine::Rigidbody>(part, partTemplate);
    // The renderer is served first because the move into the collider may leave partMesh empty.
    renderer.SetMesh(partMesh);
    renderer.SetMaterials({material});
    collider.SetMesh(std::move(partMesh));
    body.SetMass(mass);
    if (push != Engine::Vector3(0.0F)) {
        body.AddForce(push, Engine::ForceMode::Impulse);
    }
    return part;
}

}  // namespace Kestrova::Vortane::Toolkit
