#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace Engine {

/// Rounded shapes made in code, for scenes and tests until models come from files. Each is centred on the origin,
/// has normals, uvs and white vertex colours, and is a new mesh of its own.
class MeshBuilder {
public:
    /// `segments` around the equator; half as many from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5F, int segments = 24);
    /// A box whose edges and corners are rounded with `radius`, each rounding cut into `segments` steps.
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size = Vector3(1.0F), float radius = 0.2F, int segments = 4);
    /// Upright along y, from -height/2 to height/2, its rims rounded with `rounding`.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5F, float height = 1.0F, float rounding = 0.1F,
                                          int segments = 24);
    /// Upright along y, its point at height/2 and its base, a disc, at -height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5F, float height = 1.0F, int segments = 24);
    /// A square on the xz plane facing up.
    static std::shared_ptr<Mesh> Plane(Vector2 size = Vector2(1.0F), int segments = 1);

    /// Darkens the vertex colours' occlusion (alpha) toward the bottom of the mesh and on faces that look down,
    /// where a resting toy gets less light from around; `strength` 0 leaves it open, 1 is the darkest.
    static void BakeOcclusion(Mesh& mesh, float strength = 0.5F);
    /// Multiplies every vertex colour's rgb by `tint`.
    static void Tint(Mesh& mesh, Color tint);
};

}  // namespace Engine
