/*
 * Checks which colours reach the picture, and how many draws or triangles that took, where sky,
 * opaque and blended meshes, screen batches, stencil masks and shadows meet. Each test builds a
 * small scene, renders it and compares single pixels, often at places found through the camera,
 * and the frame's statistics where they matter. The draw source defined here is handed to the
 * graphics by reference, so it is added before rendering and removed before it goes out of scope.
 */
#include "engine/render/draw_source.h"
#include "engine/render/lighting.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

constexpr Color grey(0.2F, 0.2F, 0.2F);

/// Screen-space batches over the picture, each a rectangle in fractions of the screen.
class Overlay final : public IDrawSource {
public:
    struct Rectangle {
        std::shared_ptr<const Material> material;
        Vector2 low;
        Vector2 high;
        // Goes into the vertex colours, apart from the alpha of the material's own colour. The
        // tests set one or the other to zero.
        float alpha = 1.0F;
        StencilMode stencil = StencilMode::Off;
        int reference = 0;
    };

    void CollectDraws(const Camera& /*camera*/, std::vector<DynamicBatch>& /*batches*/) override {}

    void CollectScreenDraws(std::vector<DynamicBatch>& batches) override {
        for (const Rectangle& rectangle : rectangles) {
            DynamicBatch batch{
                .material = rectangle.material, .stencil = rectangle.stencil, .stencilReference = rectangle.reference};
            // Turns fractions into pixels: at 64 by 96, a corner of (0.5, 1) becomes (32, 96).
            const Vector2 low = rectangle.low * size;
            const Vector2 high = rectangle.high * size;
            const Color color(1.0F, 1.0F, 1.0F, rectangle.alpha);
            batch.vertices = {{{low.x, low.y, 0.0F}, color},
                              {{low.x, high.y, 0.0F}, color},
                              {{high.x, high.y, 0.0F}, color},
                              {{high.x, low.y, 0.0F}, color}};
            // Two triangles that share the diagonal from corner 0, at the low end, to corner 2, at
            // the high end.
            batch.indices = {0, 1, 2, 0, 2, 3};
            batches.push_back(batch);
        }
    }

    // The pixels read in the stencil test rely on this size: (32, 48) is its middle.
    Vector2 size{64.0F, 96.0F};
    std::vector<Rectangle> rectangles;
};

std::shared_ptr<Material> Interface(Color color) {
    return std::make_shared<Material>(ShaderLook::Interface, color);
}

TEST_F(RenderTest, TheSkyFillsWhatOpaqueMeshesLeaveAndLiesUnderBlendedOnes) {
    Graphics graphics(SmallPlain());
    Camera& camera = FlatCamera();
    camera.clear = CameraClear::Skybox;
    const Vector3 corner = camera.WorldToScreenPoint({1.6F, 2.6F, 5.0F});
    // Reads the picture back on each call, so the colour is that of the latest render.
    const auto at = [&](Vector3 point) {
        return graphics.ReadPicture().GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    graphics.Render();
    // The bare sky at the spot the green cube will cover. Its colour is measured, not assumed, and
    // goes into the expected blend below.
    const Color sky = at(corner);

    Cube({0.0F, 0.0F, 4.0F}, Flat(Color::Red()));
    // Double-sided: both faces blend half of their green in, so a quarter of what lies under shows.
    Cube({1.6F, 2.6F, 5.0F}, Interface(Color(0.0F, 1.0F, 0.0F, 0.5F)));
    graphics.Render();
    ExpectColor(at(camera.WorldToScreenPoint({0.0F, 0.0F, 3.5F})), Color::Red());
    // Each of the two faces keeps half of what lies under it, so 0.5 x 0.5 = 0.25 of the sky
    // remains. Green adds 0.5 with the first face and comes to 0.25 + 0.5 = 0.75 with the second.
    ExpectColor(at(corner), Color(sky.r * 0.25F, 0.75F + sky.g * 0.25F, sky.b * 0.25F), 3.0F / 255.0F);
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 3) << "the sky and the two cubes";
}

TEST_F(RenderTest, ClearBlendedBatchesAreLeftOutButStencilMasksStay) {
    Graphics graphics(SmallPlain());
    FlatCamera(grey);
    Overlay overlay;
    graphics.AddDrawSource(overlay);
    const auto green = Interface(Color::Green());
    // Three rectangles over the whole screen that show nothing in different ways: no alpha in the
    // vertices, none in the material's colour, and none in the vertices of an additive material.
    overlay.rectangles = {
        {.material = green, .low = {0.0F, 0.0F}, .high = {1.0F, 1.0F}, .alpha = 0.0F},
        {.material = Interface(Color(1.0F, 0.0F, 0.0F, 0.0F)), .low = {0.0F, 0.0F}, .high = {1.0F, 1.0F}},
        {.material = std::make_shared<Material>(ShaderLook::Additive, Color::White()),
         .low = {0.0F, 0.0F},
         .high = {1.0F, 1.0F},
         .alpha = 0.0F},
    };
    graphics.Render();
    ExpectColor(graphics.ReadPicture().GetPixel(32, 48), grey);
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 0) << "nothing shows, so nothing is drawn";

    // A mask over the left half writes no colour, yet stays, and clips the green drawn inside it.
    overlay.rectangles = {
        {.material = green, .low = {0.0F, 0.0F}, .high = {0.5F, 1.0F}, .stencil = StencilMode::Raise},
        {.material = Interface(Color::Red()),
         .low = {0.0F, 0.0F},
         .high = {1.0F, 1.0F},
         .alpha = 0.0F,
         .stencil = StencilMode::Inside,
         .reference = 1},
        {.material = green, .low = {0.0F, 0.0F}, .high = {1.0F, 1.0F}, .stencil = StencilMode::Inside, .reference = 1},
        {.material = green, .low = {0.0F, 0.0F}, .high = {0.5F, 1.0F}, .stencil = StencilMode::Lower, .reference = 1},
    };
    graphics.Render();
    const Picture picture = graphics.ReadPicture();
    // The left half ends at x = 32, so 16 lies inside the mask and 48 outside it, although the
    // green batch itself covers the whole screen.
    ExpectColor(picture.GetPixel(16, 48), Color::Green());
    ExpectColor(picture.GetPixel(48, 48), grey);
    // Four batches are given. The red one with zero alpha tests against the mask without changing
    // it, so it is left out like those above.
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 3) << "the mask, the green and the mask's undoing";
    graphics.RemoveDrawSource(overlay);
}

TEST_F(RenderTest, AGroundThatReceivesNoShadowsIsLitUnderTheBlocker) {
    Graphics graphics(SmallShadowed());
    const auto [camera, ground] = SunlitGroundFromAbove(grey);
    MeshRenderer& body = Cube({0.0F, 1.5F, 0.0F}, std::make_shared<Material>(ShaderLook::Lit, Color::Red()));

    // The body hangs 1.5 above the ground and its shadow is sought 1.5 to the side along x, where
    // the camera above sees the ground and not the body.
    const Vector3 shadow = camera.WorldToScreenPoint({1.5F, 0.0F, 0.0F});
    const auto groundAt = [&] {
        graphics.Render();
        // One channel is enough to measure the light on a grey ground, and the red body has no
        // green to add to it.
        return graphics.ReadPicture().GetPixel(static_cast<int>(shadow.x), static_cast<int>(shadow.y)).g;
    };
    const float shaded = groundAt();
    ground.receiveShadows = false;
    const float unshaded = groundAt();
    EXPECT_GT(unshaded, shaded * 1.3F);
    body.castShadows = false;
    // The ground must receive shadows again for the last check to mean anything: now only the
    // body's castShadows keeps the spot lit.
    ground.receiveShadows = true;
    EXPECT_NEAR(groundAt(), unshaded, 1.0F / 255.0F) << "as lit as with nothing in the sun's way";
}

TEST_F(RenderTest, AShadowMeshCastsTheShadowInPlaceOfTheMeshAndIsPosedByTheSameBones) {
    Graphics graphics(SmallShadowed());
    const auto [camera, ground] = SunlitGroundFromAbove(grey);
    // A fine ball and a coarse one, both held by one bone bound at the body's origin.
    const auto skinned = [](std::shared_ptr<Mesh> mesh) {
        // Each vertex gives its whole weight to bone 0, and the bind pose is the identity, so the
        // mesh moves exactly as the bone does.
        mesh->SetBoneWeights(std::vector<BoneWeights>(mesh->GetVertexCount(), {{0, 0, 0, 0}, {1.0F, 0, 0, 0}}));
        mesh->SetBindPoses({Matrix4(1.0F)});
        return mesh;
    };
    const std::shared_ptr<Mesh> fine = skinned(MeshBuilder::Sphere(0.5F, 24));
    const std::shared_ptr<Mesh> coarse = skinned(MeshBuilder::Sphere(0.5F, 6));
    Object& body = CreateObject("Body");
    body.GetTransform().SetPosition({0.0F, 1.5F, 0.0F});
    // A child of the body with no offset of its own, so at first the bone sits at the body's
    // origin, as the bind pose requires.
    Object& bone = CreateObject("Bone", &body);
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    skin.SetMesh(fine);
    skin.SetBones({bone.GetTransform()});
    skin.SetMaterial(0, std::make_shared<Material>(ShaderLook::Lit, Color::Red()));

    const auto groundAt = [&](Vector3 point) {
        const Vector3 screen = camera.WorldToScreenPoint(point);
        return graphics.ReadPicture().GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)).g;
    };
    const auto triangles = [&] {
        graphics.Render();
        return graphics.GetLastFrameStats().triangles;
    };
    const auto plane = static_cast<std::int64_t>(ground.GetSharedMesh()->GetTriangleCount());
    const auto many = static_cast<std::int64_t>(fine->GetTriangleCount());
    const auto few = static_cast<std::int64_t>(coarse->GetTriangleCount());
    // Ground and ball are each drawn twice in a frame, once for the shadow and once for the
    // picture. With a shadow mesh set, the picture keeps the fine ball and the shadow takes the
    // coarse one, hence many + few.
    EXPECT_EQ(triangles(), 2 * plane + 2 * many);
    skin.shadowMesh = coarse;
    EXPECT_EQ(triangles(), 2 * plane + many + few);

    // The bone carries the ball 3 m along z, and its coarse shadow goes with it.
    const float lit = groundAt({1.5F, 0.0F, 3.0F});
    bone.GetTransform().SetLocalPosition({0.0F, 0.0F, 3.0F});
    // In this test groundAt only reads, so the moved bone needs a render of its own before the
    // next checks.
    graphics.Render();
    EXPECT_LT(groundAt({1.5F, 0.0F, 3.0F}), lit / 1.3F);
    // The old place is lit again, so the shadow has moved and not merely gained a second copy.
    EXPECT_GT(groundAt({1.5F, 0.0F, 0.0F}), groundAt({1.5F, 0.0F, 3.0F}) * 1.3F);
}

}  // namespace
}  // namespace Engine::Testing
