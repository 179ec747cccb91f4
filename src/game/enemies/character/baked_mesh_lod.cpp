/*
 * Swaps a skinned mesh and its baked copy by setting the skinned renderer's enabled flag against
 * the copy's forceRenderingOff. BakeAndReplace poses and shows the copy, and ShowRealMesh goes
 * back. While the real mesh is enabled, Update counts its frames out of view and bakes again after
 * too many. Once Unbake has run, the copy's BecameVisible event brings the real mesh back.
 */
#include "game/enemies/character/baked_mesh_lod.h"

#include "engine/async/fire_and_forget.h"
#include "engine/async/waits.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Game {

void BakedMeshLod::Describe(Engine::TypeBuilder<BakedMeshLod>& type) {
    type.Field("skinnedMeshToBake", &BakedMeshLod::skinnedMeshToBake)
        .Field("bakeAtStart", &BakedMeshLod::bakeAtStart)
        .Method("BakeAndReplace", &BakedMeshLod::BakeAndReplace)
        .Method("Unbake", &BakedMeshLod::Unbake);
}

void BakedMeshLod::Created() {
    mesh = std::make_shared<Engine::Mesh>(GetObject().GetName());
    localMeshRenderer = GetObject().GetComponent<Engine::MeshRenderer>();
    if (Engine::MeshRenderer* copy = localMeshRenderer.Get()) {
        // Nothing has been baked yet, so the copy stays hidden until the first bake.
        copy->forceRenderingOff = true;
        copy->BecameVisible.Add(this, &BakedMeshLod::OnBakedBecameVisible);
    }
}

void BakedMeshLod::Start() {
    if (bakeAtStart) {
        BakeAfterAFrame();
    }
}

Engine::FireAndForget BakedMeshLod::BakeAfterAFrame() {
    co_await Engine::Seconds(0.0F);
    BakeAndReplace();
}

bool BakedMeshLod::IsShowingBaked() const {
    const Engine::SkinnedMeshRenderer* real = skinnedMeshToBake.Get();
    // The skinned renderer's enabled flag is the record of which mesh shows; without that renderer
    // the answer is false.
    return real != nullptr && !real->IsEnabled();
}

void BakedMeshLod::BakeAndReplace() {
    Engine::SkinnedMeshRenderer* real = skinnedMeshToBake.Get();
    Engine::MeshRenderer* copy = localMeshRenderer.Get();
    if (real == nullptr || copy == nullptr) {
        return;
    }
    real->BakeMesh(*mesh);
    copy->SetMesh(mesh);
    if (real->shadowMesh) {
        // The copy's shadow is posed at the same moment, from the same coarser mesh.
        if (!shadowMesh) {
            shadowMesh = std::make_shared<Engine::Mesh>(GetObject().GetName() + "Shadow");
        }
        real->BakeShadowMesh(*shadowMesh);
        copy->shadowMesh = shadowMesh;
    }
    // Materials are taken again at each bake, so a change made to the real mesh since the last one
    // shows on the copy.
    copy->SetMaterials(
        std::vector<std::shared_ptr<const Engine::Material>>(real->GetMaterials().begin(), real->GetMaterials().end()));
    copy->forceRenderingOff = false;
    real->SetEnabled(false);
}

void BakedMeshLod::Unbake() {
    isUnbaked = true;
    ShowRealMesh();
}

void BakedMeshLod::ShowRealMesh() {
    if (Engine::MeshRenderer* copy = localMeshRenderer.Get()) {
        copy->forceRenderingOff = true;
    }
    if (Engine::SkinnedMeshRenderer* real = skinnedMeshToBake.Get()) {
        real->SetEnabled(true);
    }
}

void BakedMeshLod::OnBakedBecameVisible() {
    // Before Unbake, a copy that comes into view stays as it is.
    if (isUnbaked) {
        // After a bake from Update the count stands at 61. Left there, the next invisible frame
        // would make it 62 and bake again at once.
        realMeshInvisibleFrames = 0;
        ShowRealMesh();
    }
}

void BakedMeshLod::Update() {
    Engine::SkinnedMeshRenderer* real = skinnedMeshToBake.Get();
    if (real == nullptr || !real->IsEnabled()) {
        return;
    }
    if (!real->GetObject().IsActive()) {
        ShowRealMesh();
        return;
    }
    if (real->IsVisible()) {
        realMeshInvisibleFrames = 0;
        return;
    }
    ++realMeshInvisibleFrames;
    // With a limit of 60, the 60th invisible frame in a row changes nothing and the 61st bakes.
    // The bake disables the real renderer, so the next Update returns at its first check.
    if (realMeshInvisibleFrames > maxInvisibleFrames) {
        BakeAndReplace();
    }
}

void BakedMeshLod::Destroyed() {
    if (Engine::MeshRenderer* copy = localMeshRenderer.Get()) {
        // The copy shares ownership of both meshes, so it must let go of them too before they can
        // be freed.
        copy->SetMesh(nullptr);
        copy->shadowMesh = nullptr;
    }
    mesh.reset();
    shadowMesh.reset();
}

}  // namespace Kestrova::Vortane::Game
