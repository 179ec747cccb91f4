/*
 * Builds the scene that the render benchmarks draw, and keeps the lists by which they reach into
 * it. The constructor makes the camera, the light and the environment, then a grid of props, a row
 * of bending columns and a row of fountains, and finally steps the particles until the fountains
 * are full. On the way it collects plain pointers to renderers, bones and fountains and sums the
 * triangles. Those pointers lead into objects of the world passed in, so that world must outlive
 * the scene. Animate then needs only the collected bones.
 */
#include "bench/render_scene.h"

#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Bench {
namespace {

using namespace Engine;

/// A bendy column of two bones, weighted by height, as an arm or a tail is.
std::shared_ptr<Mesh> SkinnedColumn() {
    std::shared_ptr<Mesh> column = MeshBuilder::Cylinder(0.3F, 2.0F, 0.12F, 24);
    std::vector<BoneWeights> weights;
    for (const Vector3& p : column->GetPositions()) {
        // A vertex at y = -1 gets 0 and follows bone 0 alone, one at y = 0 gets 0.5 and is shared
        // equally, and one at y = 1 gets 1 and follows bone 1. The clamp keeps heights beyond that
        // in range, and the two weights add up to 1.
        const float upper = std::clamp(p.y * 0.5F + 0.5F, 0.0F, 1.0F);
        weights.push_back({{0, 1, 0, 0}, {1.0F - upper, upper, 0.0F, 0.0F}});
    }
    column->SetBoneWeights(std::move(weights));
    // One pose for each bone index used above. They are identities because Root and Tip are
    // created without a placement of their own, so the unbent column keeps the shape of its mesh.
    column->SetBindPoses({Matrix4(1.0F), Matrix4(1.0F)});
    return column;
}

}  // namespace

RenderScene::RenderScene(World& world) {
    Object& cameraObject = world.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0.0F, 16.0F, -24.0F});
    cameraObject.GetTransform().SetEulerAngles({32.0F, 0.0F, 0.0F});
    cameraObject.AddComponent<Camera>();
    Object& sun = world.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0F, -40.0F, 0.0F});
    sun.AddComponent<Sun>().shadowDistance = 40.0F;
    world.CreateObject("Environment").AddComponent<Environment>();

    // Six shapes of 300 to 500 triangles, and six clay colours.
    meshes = {MeshBuilder::Sphere(0.5F, 20),
              MeshBuilder::RoundedBox(Vector3(0.9F), 0.2F, 3),
              MeshBuilder::Cylinder(0.4F, 1.0F, 0.1F, 20),
              MeshBuilder::Sphere(0.45F, 18),
              MeshBuilder::RoundedBox(Vector3(1.0F, 0.6F, 0.8F), 0.25F, 3),
              MeshBuilder::Cone(0.5F, 1.2F, 64)};
    const Color colours[] = {{0.9F, 0.55F, 0.3F}, {0.4F, 0.75F, 0.35F}, {0.6F, 0.45F, 0.9F},
                             {0.95F, 0.8F, 0.3F}, {0.35F, 0.6F, 0.9F},  {0.9F, 0.4F, 0.5F}};
    std::vector<std::shared_ptr<const Material>> materials;
    for (const Color& colour : colours) {
        materials.push_back(std::make_shared<Material>(ShaderLook::Lit, colour));
    }
    for (int i = 0; i < staticCount; ++i) {
        Object& object = world.CreateObject("Prop");
        // Twelve to a row, 1.6 apart and centred on x = 0: column 0 stands at -8.8 and column 11
        // at 8.8. The 138 props fill eleven rows and half of a twelfth.
        const int column = i % 12;
        const int row = i / 12;
        object.GetTransform().SetPosition(
            {(static_cast<float>(column) - 5.5F) * 1.6F, 0.5F, static_cast<float>(row) * 1.6F - 4.0F});
        // Turns the props to unlike but repeatable angles: prop 9 stands at 333 degrees, prop 10
        // at 370 - 360 = 10.
        object.GetTransform().SetEulerAngles({0.0F, static_cast<float>(i * 37 % 360), 0.0F});
        auto& renderer = object.AddComponent<MeshRenderer>();
        const auto& mesh = meshes[static_cast<std::size_t>(i) % meshes.size()];
        renderer.SetMesh(mesh);
        // The i / 6 shifts the colour by one each time the six meshes start over. Mesh 0 gets
        // colour 0 at i = 0, colour 1 at i = 6 (31 % 6) and colour 2 at i = 12 (62 % 6); without
        // it a mesh would keep one colour throughout.
        renderer.SetMaterial(0, materials[static_cast<std::size_t>(i * 5 + i / 6) % materials.size()]);
        renderers.push_back(&renderer);
        // Counted per object, not per mesh, as each prop is drawn even though six meshes serve
        // them all.
        triangles += static_cast<std::int64_t>(mesh->GetTriangleCount());
    }
    // One mesh serves all twelve columns; only the bones differ from one to the next.
    const std::shared_ptr<Mesh> column = SkinnedColumn();
    for (int i = 0; i < skinnedCount; ++i) {
        Object& object = world.CreateObject("Tail");
        object.GetTransform().SetPosition({(static_cast<float>(i) - 5.5F) * 1.6F, 1.0F, -6.0F});
        Object& root = world.CreateObject("Root", &object);
        Object& tip = world.CreateObject("Tip", &object);
        auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
        renderer.SetMesh(column);
        // The order must match the weights: index 0 is the root, index 1 the tip. Only the tip is
        // put among the swinging bones, so the foot of a column stands still while its top bends.
        renderer.SetBones({root.GetTransform(), tip.GetTransform()});
        renderer.SetMaterial(0, materials[static_cast<std::size_t>(i) % materials.size()]);
        swingingBones.push_back(&tip.GetTransform());
        renderers.push_back(&renderer);
        triangles += static_cast<std::int64_t>(column->GetTriangleCount());
    }
    glow = std::make_shared<Material>(ShaderLook::Additive, Color(1.0F, 0.7F, 0.3F));
    for (int i = 0; i < fountainCount; ++i) {
        Object& object = world.CreateObject("Fountain");
        object.GetTransform().SetPosition({(static_cast<float>(i) - 2.0F) * 3.6F, 1.0F, 4.0F});
        object.GetTransform().SetEulerAngles({-90.0F, 0.0F, 0.0F});
        auto& fountain = object.AddComponent<ParticleSystem>();
        fountain.maxParticles = particlesPerFountain;
        fountain.startLifetime = particleLifetime;
        fountain.startSpeed = ValueRange(0.6F * particleSpeed, particleSpeed);
        fountain.startSize = particleSize;
        fountain.gravity = particleGravity;
        // 300 particles over 2 seconds is 150 a second, so a fountain reaches its limit just as
        // its oldest particles die, and then holds it.
        fountain.rateOverTime = static_cast<float>(particlesPerFountain) / particleLifetime;
        fountain.shape = ParticleShape::Cone;
        fountain.radius = 0.2F;
        fountain.angle = 20.0F;
        fountain.simulationSpace = ParticleSpace::World;
        fountain.colorOverLife = ColorGradient({{0.0F, Color::White()}, {1.0F, Color(1.0F, 1.0F, 1.0F, 0.0F)}});
        fountain.material = glow;
        fountain.Play();
        fountains.push_back(&fountain);
    }
    // Full before the first frame: a lifetime and a little more, in frames.
    for (int frame = 0; frame < 150; ++frame) {
        // 150 steps of a sixtieth are 2.5 seconds against a lifetime of 2.
        Particles::StepAll(1.0F / 60.0F);
    }
}

void RenderScene::Animate(float time) {
    for (std::size_t i = 0; i < swingingBones.size(); ++i) {
        // The angle comes from the time itself and isn't added up, so equal times give equal poses
        // and the swing stays within 25 degrees either way. Adding i puts each column one radian
        // ahead of the one before.
        swingingBones[i]->SetLocalEulerAngles({0.0F, 0.0F, 25.0F * std::sin(time * 3.0F + static_cast<float>(i))});
    }
}

}  // namespace Bench
