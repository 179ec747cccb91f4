#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// Draws a mesh where its object is. Renderers of the same mesh and material are drawn together in one call.
class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    std::shared_ptr<Mesh> GetSharedMesh() const override { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }
    Bounds GetLocalBounds() const override { return mesh ? mesh->GetBounds() : Bounds{}; }

private:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
