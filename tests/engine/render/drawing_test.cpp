/*
 * Draws small worlds and checks the outcome by reading back pixels, frame statistics and baked
 * vertices. A test that draws makes its Graphics first, fills the world through the fixture's
 * helpers and reads the pixel at (32, 48), the middle of the 64 by 96 picture. Tests that alter
 * something call Render again before they read. The two skinning tests need no Graphics: they look
 * at bounds and at meshes that the renderer bakes.
 */
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, AScreenshotShowsTheSceneAtTheCentrePixel) {
    Graphics graphics(SmallPlain());
    FlatCamera(Color::Blue());
    const MeshRenderer& cube = Cube({0.0F, 0.0F, 4.0F}, Flat(Color(1.0F, 0.25F, 0.0F)));

    const std::filesystem::path file = folder / "shot.png";
    // No Render comes before this, so the screenshot has to draw its own frame; the statistics
    // read below belong to that frame.
    graphics.SaveScreenshot(file);
    const auto written = Texture::LoadPng(file, "shot.png");
    ASSERT_EQ(written->GetWidth(), 64);
    ASSERT_EQ(written->GetHeight(), 96);
    const auto pixel = [&](int x, int yFromTop) {
        // Four bytes a pixel in rows of 64 from the top: (32, 48) starts at (48 * 64 + 32) * 4 =
        // 12416.
        const auto at = (static_cast<std::size_t>(yFromTop) * 64 + static_cast<std::size_t>(x)) * 4;
        const auto p = written->GetPixels();
        return Color(p[at] / 255.0F, p[at + 1] / 255.0F, p[at + 2] / 255.0F);
    };
    ExpectColor(pixel(32, 48), Color(1.0F, 0.25F, 0.0F));
    ExpectColor(pixel(1, 1), Color::Blue());
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 1);
    EXPECT_EQ(graphics.GetLastFrameStats().triangles,
              static_cast<std::int64_t>(cube.GetSharedMesh()->GetTriangleCount()));
}

TEST_F(RenderTest, PropertyBlocksOverrideTheirSlotAndSurviveAMaterialSwap) {
    Graphics graphics(SmallPlain());
    FlatCamera();
    MeshRenderer& cube = Cube({0.0F, 0.0F, 4.0F}, Flat(Color::Red()));
    PropertyBlock block;
    block.SetColor("color", Color::Green());
    cube.SetPropertyBlock(block, 0);
    ExpectColor(graphics.ReadPicture().GetPixel(32, 48), Color::Green());

    // The block belongs to the renderer's slot and not to the material, so the white stays hidden
    // under the block's green until the blocks are cleared.
    cube.SetMaterial(0, Flat(Color::White()));
    graphics.Render();
    ExpectColor(graphics.ReadPicture().GetPixel(32, 48), Color::Green());
    EXPECT_EQ(cube.GetMaterial()->GetColor("color"), Color::White()) << "the material itself is left alone";

    cube.ClearPropertyBlocks();
    graphics.Render();
    ExpectColor(graphics.ReadPicture().GetPixel(32, 48), Color::White());
}

TEST_F(RenderTest, CamerasDrawOnlyTheLayersOfTheirMaskAndWhatIsInFront) {
    Graphics graphics(SmallPlain());
    Camera& camera = FlatCamera();
    camera.cullingMask = LayerMask::Of(2);
    MeshRenderer& ground = Cube({0.0F, 0.0F, 4.0F}, Flat(Color::Green()), 2);
    // Nearer than the ground and on the same line of sight, so it would paint the centre red if
    // the mask were ignored.
    MeshRenderer& enemy = Cube({0.0F, 0.0F, 3.0F}, Flat(Color::Red()), 3);
    MeshRenderer& behind = Cube({0.0F, 0.0F, -4.0F}, Flat(Color::Green()), 2);
    int sightings = 0;
    ground.BecameVisible.Add(&camera, [&sightings] { ++sightings; });

    graphics.Render();
    ExpectColor(graphics.ReadPicture().GetPixel(32, 48), Color::Green());
    EXPECT_TRUE(ground.IsVisible());
    EXPECT_FALSE(enemy.IsVisible()) << "masked out, though nearer";
    EXPECT_FALSE(behind.IsVisible()) << "outside the frustum";
    graphics.Render();
    EXPECT_EQ(sightings, 1) << "raised on becoming visible, not while staying so";

    ground.forceRenderingOff = true;
    graphics.Render();
    EXPECT_FALSE(ground.IsVisible());
    ExpectColor(graphics.ReadPicture().GetPixel(32, 48), Color::Blue());
}

TEST_F(RenderTest, RepeatedMeshesWithOneMaterialShareADrawCall) {
    Graphics graphics(SmallPlain());
    FlatCamera();
    const auto material = Flat(Color::Red());
    const auto mesh = MeshBuilder::Sphere(0.2F, 8);
    for (int i = 0; i < 5; ++i) {
        auto& renderer = CreateObject("Pebble").AddComponent<MeshRenderer>();
        // The five stand at x = -1, -0.5, 0, 0.5 and 1 and share one mesh and one material, so
        // they can go in one call; the cube differs in both and makes the second.
        renderer.GetTransform().SetPosition({static_cast<float>(i) * 0.5F - 1.0F, 0.0F, 6.0F});
        renderer.SetMesh(mesh);
        renderer.SetMaterial(0, material);
    }
    const MeshRenderer& cube = Cube({0.0F, -1.0F, 6.0F}, Flat(Color::Green()));
    graphics.Render();
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 2);
    EXPECT_EQ(graphics.GetLastFrameStats().triangles,
              static_cast<std::int64_t>(5 * mesh->GetTriangleCount() + cube.GetSharedMesh()->GetTriangleCount()));
}

TEST_F(RenderTest, OverlayCamerasDrawOverTheirBase) {
    Graphics graphics(SmallPlain());
    Camera& base = FlatCamera();
    base.cullingMask = LayerMask::Of(0);
    Cube({0.0F, 0.0F, 4.0F}, Flat(Color::Red()));
    auto& overlay = CreateObject("Overlay").AddComponent<Camera>();
    overlay.role = CameraRole::Overlay;
    overlay.cullingMask = LayerMask::Of(3);
    base.stack.push_back(overlay);
    // Farther than the red cube at 4, so green at the centre shows that the base's depth does not
    // hide what the overlay draws. The blue corner shows that the overlay keeps the base's picture
    // where it draws nothing.
    Cube({0.0F, 0.0F, 8.0F}, Flat(Color::Green()), 3);

    ExpectColor(graphics.ReadPicture().GetPixel(32, 48), Color::Green());
    ExpectColor(graphics.ReadPicture().GetPixel(1, 1), Color::Blue());
}

TEST_F(RenderTest, SkinnedMeshesFollowTheirBonesAndBlendShapesAndBakeToAStaticMesh) {
    auto mesh = std::make_shared<Mesh>("Stick");
    mesh->SetPositions({{0.0F, 0.0F, 0.0F}, {0.0F, 1.0F, 0.0F}, {1.0F, 1.0F, 0.0F}});
    mesh->SetIndices({0, 1, 2});
    // Vertex 0 hangs on bone 0, the hip, and vertices 1 and 2 on bone 1, the hand: the indices
    // refer to the order of the list given to SetBones.
    mesh->SetBoneWeights(
        {{{0, 0, 0, 0}, {1.0F, 0, 0, 0}}, {{1, 0, 0, 0}, {1.0F, 0, 0, 0}}, {{1, 0, 0, 0}, {1.0F, 0, 0, 0}}});
    // Both bones bound at the origin of the model.
    mesh->SetBindPoses({Matrix4(1.0F), Matrix4(1.0F)});
    mesh->AddBlendShape({"Stretch", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {}});

    Object& body = CreateObject("Body");
    body.GetTransform().SetPosition({10.0F, 0.0F, 0.0F});
    Object& hip = CreateObject("Hip", &body);
    Object& hand = CreateObject("Hand", &body);
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.SetMesh(mesh);
    skin.SetBones({hip.GetTransform(), hand.GetTransform()});
    hand.GetTransform().SetLocalPosition({0.0F, 2.0F, 0.0F});
    skin.SetBlendShapeWeight(0, 100.0F);
    // The mesh has one shape, so index 5 is out of range: the call must change nothing, and the
    // weight reads back as 0.
    skin.SetBlendShapeWeight(5, 100.0F);

    Mesh baked;
    skin.BakeMesh(baked);
    ASSERT_EQ(baked.GetVertexCount(), 3U);
    ExpectNear(baked.GetPositions()[0], {0.0F, 0.0F, 0.0F});
    ExpectNear(baked.GetPositions()[1], {0.0F, 3.0F, 0.0F});
    // The full weight adds (1, 0, 0) to (1, 1, 0), and the hand lifts the result by 2 to (2, 3,
    // 0). Baked positions are relative to the body, so its 10 along x does not appear.
    ExpectNear(baked.GetPositions()[2], {2.0F, 3.0F, 0.0F});
    EXPECT_EQ(baked.GetIndices().size(), 3U);
    EXPECT_EQ(skin.GetBlendShapeWeight(5), 0.0F) << "a shape the mesh lacks";
}

TEST_F(RenderTest, ASkinnedMeshsBoxRidesWithItsRootBone) {
    // A ragdoll or a carrier takes the root bone far from the renderer's object: the box goes with the bone, as the
    // drawn vertices do, and is not left behind where the object stands.
    auto mesh = std::make_shared<Mesh>("Stick");
    mesh->SetPositions({{-0.5F, 0.0F, 0.0F}, {0.5F, 0.0F, 0.0F}, {0.0F, 2.0F, 0.0F}});
    mesh->SetIndices({0, 1, 2});
    mesh->SetBoneWeights(
        {{{0, 0, 0, 0}, {1.0F, 0, 0, 0}}, {{0, 0, 0, 0}, {1.0F, 0, 0, 0}}, {{0, 0, 0, 0}, {1.0F, 0, 0, 0}}});
    // The pelvis bound one unit up the model.
    mesh->SetBindPoses({glm::translate(Matrix4(1.0F), Vector3(0.0F, -1.0F, 0.0F))});

    Object& body = CreateObject("Body");
    body.GetTransform().SetPosition({0.0F, 3.0F, 0.0F});
    Object& pelvis = CreateObject("Pelvis", &body);
    pelvis.GetTransform().SetLocalPosition({0.0F, 1.0F, 0.0F});
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.SetMesh(mesh);
    skin.SetBones({pelvis.GetTransform()});
    skin.rootBone = pelvis.GetTransform();
    // The box of the vertices has its centre at (0, 1, 0); the bind pose takes that to the bone's
    // origin, and the pelvis stands at 3 + 1 = 4.
    ExpectNear(skin.GetBounds().centre, {0.0F, 4.0F, 0.0F});

    // The bones fall to the ground while the object stays up.
    pelvis.GetTransform().SetPosition({2.0F, 1.0F, 0.0F});
    ExpectNear(skin.GetBounds().centre, {2.0F, 1.0F, 0.0F});
    ExpectNear(skin.GetBounds().extents, {0.5F, 1.0F, 0.0F});
    Mesh baked;
    skin.BakeMesh(baked);
    // Vertex 2 at (0, 2, 0) is (0, 1, 0) to the bone and (2, 2, 0) in the world; less the body's
    // height of 3 that gives (2, -1, 0).
    ExpectNear(baked.GetPositions()[2], {2.0F, -1.0F, 0.0F});
}

}  // namespace
}  // namespace Engine::Testing
