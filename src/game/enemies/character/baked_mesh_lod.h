#pragma once

#include <memory>

#include "engine/async/fire_and_forget.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// Stands a static copy of a skinned mesh's pose in for it while the enemy sleeps before its point, and, once woken,
/// while the real mesh has been out of view for more than a second of frames. Sits beside a mesh renderer that
/// draws the copy where the skinned mesh's object is.
class BakedMeshLod final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BakedMeshLod>& type);

    /// Bakes the present pose and shows the copy in place of the skinned mesh.
    void BakeAndReplace();
    /// Shows the real mesh, and from now on returns to it whenever the copy comes into view.
    void Unbake();

    bool IsShowingBaked() const;

    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshToBake;
    bool bakeAtStart = false;

protected:
    void Created() override;
    void Start() override;
    void Update() override;
    void Destroyed() override;

private:
    /// More invisible frames in a row than this bring the copy back.
    static constexpr int maxInvisibleFrames = 60;

    void ShowRealMesh();
    void OnBakedBecameVisible();
    Engine::FireAndForget BakeAfterAFrame();

    Engine::Ref<Engine::MeshRenderer> localMeshRenderer;
    bool isUnbaked = false;
    int realMeshInvisibleFrames = 0;
    std::shared_ptr<Engine::Mesh> mesh;
    /// The baked pose of the skinned renderer's shadow mesh, when it has one.
    std::shared_ptr<Engine::Mesh> shadowMesh;
};

}  // namespace Kestrova::Vortane::Game
