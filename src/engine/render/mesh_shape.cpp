/*
 * Turns a shape's content fields into a mesh on the first request: a builder makes the geometry,
 * tint and occlusion are baked into it, and the result is cached for later calls. Fields changed
 * after that first call no longer affect the mesh.
 */
#include "engine/render/mesh_shape.h"

#include "engine/render/mesh_builder.h"

namespace Engine {

void MeshShape::Describe(TypeBuilder<MeshShape>& type) {
    type.Field("shape", &MeshShape::shape)
        .Field("size", &MeshShape::size)
        .Field("radius", &MeshShape::radius)
        .Field("segments", &MeshShape::segments)
        .Field("tint", &MeshShape::tint)
        .Field("occlusion", &MeshShape::occlusion);
}

std::shared_ptr<Mesh> MeshShape::GetMesh() const {
    if (built) {
        return built;
    }
    switch (shape) {
        case MeshShapeKind::Sphere:
            built = MeshBuilder::Sphere(0.5F, segments);
            break;
        case MeshShapeKind::RoundedBox:
            // A box takes a sixth of the segments, at least 2: the default 24 gives 4, and 6 gives
            // 2.
            built = MeshBuilder::RoundedBox(size, radius, std::max(segments / 6, 2));
            break;
        case MeshShapeKind::Cylinder:
            built = MeshBuilder::Cylinder(size.x * 0.5F, size.y, radius, segments);
            break;
        case MeshShapeKind::Cone:
            built = MeshBuilder::Cone(size.x * 0.5F, size.y, segments);
            break;
        case MeshShapeKind::Plane:
            built = MeshBuilder::Plane({size.x, size.z}, std::max(segments / 6, 1));
            break;
    }
    // The sphere is built with diameter 1, so size works directly as a scale: (2, 1, 2) gives a
    // body 2 wide and 1 high.
    if (shape == MeshShapeKind::Sphere && size != Vector3(1.0F)) {
        Mesh scaled(built->GetName());
        scaled.Append(*built, glm::scale(Matrix4(1.0F), size));
        built = std::make_shared<Mesh>(std::move(scaled));
    }
    MeshBuilder::Tint(*built, tint);
    MeshBuilder::BakeOcclusion(*built, occlusion);
    // Data is written with the mesh's name, so the content path replaces the builder's name.
    if (!GetPath().empty()) {
        built->SetName(GetPath());
    }
    return built;
}

}  // namespace Engine
