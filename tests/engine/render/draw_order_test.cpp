#include "engine/render/draw_source.h"
#include "engine/render/lighting.h"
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
        float alpha = 1.0F;
        StencilMode stencil = StencilMode::Off;
        int reference = 0;
    };

    void CollectDraws(const Camera& /*camera*/, std::vector<DynamicBatch>& /*batches*/) override {}

    void CollectScreenDraws(std::vector<DynamicBatch>& batches) override {
        for (const Rectangle& rectangle : rectangles) {
            DynamicBatch batch{
                .material = rectangle.material, .stencil = rectangle.stencil, .stencilReference = rectangle.reference};
            const Vector2 low = rectangle.low * size;
            const Vector2 high = rectangle.high * size;
            const Color color(1.0F, 1.0F, 1.0F, rectangle.alpha);
            batch.vertices = {{{low.x, low.y, 0.0F}, color},
                              {{low.x, high.y, 0.0F}, color},
                              {{high.x, high.y, 0.0F}, color},
                              {{high.x, low.y, 0.0F}, color}};
            batch.indices = {0, 1, 2, 0, 2, 3};
            batches.push_back(batch);
        }
    }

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
    const auto at = [&](Vector3 point) {
        return graphics.ReadPicture().GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    graphics.Render();
    const Color sky = at(corner);

    Cube({0.0F, 0.0F, 4.0F}, Flat(Color::Red()));
    // Double-sided: both faces blend half of their green in, so a quarter of what lies under shows.
    Cube({1.6F, 2.6F, 5.0F}, Interface(Color(0.0F, 1.0F, 0.0F, 0.5F)));
    graphics.Render();
    ExpectColor(at(camera.WorldToScreenPoint({0.0F, 0.0F, 3.5F})), Color::Red());
    ExpectColor(at(corner), Color(sky.r * 0.25F, 0.75F + sky.g * 0.25F, sky.b * 0.25F), 3.0F / 255.0F);
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 3) << "the sky and the two cubes";
}

TEST_F(RenderTest, ClearBlendedBatchesAreLeftOutButStencilMasksStay) {
    Graphics graphics(SmallPlain());
    FlatCamera(grey);
    Overlay overlay;
    graphics.AddDrawSource(overlay);
    const auto green = Interface(Color::Green());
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
    ExpectColor(picture.GetPixel(16, 48), Color::Green());
    ExpectColor(picture.GetPixel(48, 48), grey);
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 3) << "the mask, the green and the mask's undoing";
    graphics.RemoveDrawSource(overlay);
}

TEST_F(RenderTest, AGroundThatReceivesNoShadowsIsLitUnderTheBlocker) {
    Graphics graphics(
        {.width = 64, .height = 64, .quality = {.shadows = true, .shadowResolution = 512, .multisampling = 0}});
    Camera& camera = FlatCamera(grey);
    camera.GetTransform().SetPosition({0.0F, 10.0F, 0.0F});
    camera.GetTransform().SetEulerAngles({90.0F, 0.0F, 0.0F});
    CreateObject("Sun").AddComponent<Sun>().GetTransform().SetRotation(LookRotation({1.0F, -1.0F, 0.0F}));
    auto& ground = CreateObject("Ground").AddComponent<MeshRenderer>();
    ground.SetMesh(MeshBuilder::Plane({20.0F, 20.0F}));
    ground.SetMaterial(0, std::make_shared<Material>(ShaderLook::Lit, Color::White()));
    MeshRenderer& body = Cube({0.0F, 1.5F, 0.0F}, std::make_shared<Material>(ShaderLook::Lit, Color::Red()));

    const Vector3 shadow = camera.WorldToScreenPoint({1.5F, 0.0F, 0.0F});
    const auto groundAt = [&] {
        graphics.Render();
        return graphics.ReadPicture().GetPixel(static_cast<int>(shadow.x), static_cast<int>(shadow.y)).g;
    };
    const float shaded = groundAt();
    ground.receiveShadows = false;
    const float unshaded = groundAt();
    EXPECT_GT(unshaded, shaded * 1.3F);
    body.castShadows = false;
    ground.receiveShadows = true;
    EXPECT_NEAR(groundAt(), unshaded, 1.0F / 255.0F) << "as lit as with nothing in the sun's way";
}

}  // namespace
}  // namespace Engine::Testing
