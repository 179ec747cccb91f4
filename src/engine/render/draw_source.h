#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine {

class Camera;

/// One corner of a triangle that is made anew each frame.
struct DynamicVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv{0.0F};
};

/// What a dynamic batch does with the stencil, by which interface masks clip what lies under them.
enum class StencilMode : std::uint8_t {
    /// Neither tests nor writes it.
    Off,
    /// Draws only where the stencil holds `stencilReference`.
    Inside,
    /// Draws no colour: raises the stencil by one where it holds `stencilReference`.
    Raise,
    /// Draws no colour: lowers the stencil by one where it holds `stencilReference`, hidden or not.
    Lower,
};

/// Triangles made on the processor each frame, drawn with a material: the way particles, text and interface quads
/// reach the screen. Batches of one material that follow each other in the drawing order are joined into one call.
struct DynamicBatch {
    std::shared_ptr<const Material> material;
    /// In the world; in pixels from the bottom left (depth ignored) when `screenSpace` is set.
    std::vector<DynamicVertex> vertices;
    /// Clockwise from the front, as for meshes; a material that is double-sided shows both faces.
    std::vector<std::uint32_t> indices;
    /// The object's layer, which the camera's culling mask must hold.
    int layer = 0;
    /// Blended batches are drawn far to near by this distance from the camera; 0 reads it from the first vertex.
    float sortDistance = 0.0F;
    /// Drawn after everything of the world, in the order given, as an interface is.
    bool screenSpace = false;
    /// Added to the material's queue, to order batches that share a distance.
    int queueOffset = 0;
    StencilMode stencil = StencilMode::Off;
    int stencilReference = 0;
    /// Fragments of this alpha or less are left out; a stencil write takes the shape of the texture's alpha by it.
    float alphaClip = 0.0F;
};

/// One copy of a mesh in an instanced batch.
struct MeshInstance {
    /// From the mesh's space to the world.
    Matrix4 model{1.0F};
    /// Multiplies the material's colour; its alpha is how opaque the copy is.
    Color color = Color::White();
};

/// Copies of one mesh, placed and tinted each frame and drawn with one material in one instanced call, lit as
/// meshes are (the mesh's vertex alpha stays its occlusion): the way mesh particles reach the screen. Every sub-mesh
/// is drawn with the material. Copies of a blended material are drawn in the order given, so give them far to near.
struct InstancedBatch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::vector<MeshInstance> instances;
    /// The object's layer, which the camera's culling mask must hold.
    int layer = 0;
    /// Blended batches are drawn far to near by this distance from the camera; 0 reads it from the first copy.
    float sortDistance = 0.0F;
};

/// The hook through which particles, text and interfaces give the graphics what to draw. A source is asked once for
/// every camera that draws, after that camera's meshes are sorted; what it adds joins the opaque or the blended
/// meshes by its material's queue, and screen-space batches come last, whatever the camera's culling mask. Once
/// every camera has drawn, and also when there is none, a source is asked for the screen-space batches that go
/// over everything. Register it with Graphics::AddDrawSource.
class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    virtual void CollectDraws(const Camera& camera, std::vector<DynamicBatch>& batches) = 0;
    /// Copies of meshes for the same camera, asked right after CollectDraws; they join the meshes of the camera's
    /// view, sorted and culled by the camera's mask as those are.
    virtual void CollectInstances(const Camera& /*camera*/, std::vector<InstancedBatch>& /*batches*/) {}
    /// In screen pixels, drawn in the order given over the picture of every camera.
    virtual void CollectScreenDraws(std::vector<DynamicBatch>& /*batches*/) {}
};

}  // namespace Engine
