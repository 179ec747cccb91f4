#pragma once

#include <memory>

#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "toolkit/slicing/mesh_slicer.h"

namespace Kestrova::Vortane::Toolkit {

/// Replaces its object by two physical parts cut from its mesh, each an instance of `template`, standing where the
/// whole stood. The sliced object stays in the scene, inactive.
class Slicable final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Slicable>& type) {
        type.Field("template", &Slicable::partTemplate)
            .Field("pushForce", &Slicable::pushForce)
            .Field("mesh", &Slicable::mesh)
            .Field("material", &Slicable::material);
    }

    /// Cuts with a world-space plane; each part gets the whole `mass`. A template without a mesh renderer, a mesh
    /// collider or a rigid body throws Error; the part made before stays, and this object stays active.
    void Slice(const Plane& plane, float mass);

    /// Instantiated once per part; it needs a MeshRenderer, a MeshCollider and a Rigidbody.
    Engine::Template<> partTemplate;
    /// The impulse, in newton seconds, that pushes each part away from the cut along the plane's normal.
    float pushForce = 0.0F;
    /// The mesh to cut, placed by this object's transform.
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<const Engine::Material> material;

private:
    Engine::Object& CreatePart(std::shared_ptr<Engine::Mesh> partMesh, float mass, Engine::Vector3 push);
};

}  // namespace Kestrova::Vortane::Toolkit
