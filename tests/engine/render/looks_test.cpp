/*
 * Checks how looks, mesh edits, draw sources, textures and shadows show in finished pictures.
 * Several tests draw a scene, change one thing and draw it again, so that the two results can be
 * compared. The helper Centre renders before it reads, which makes it fit for use straight after a
 * change; the shadow tests render and read for themselves, at other picture sizes. The tests with
 * content files also cover loading, both what succeeds and which error a broken file gives.
 */
#include <algorithm>
#include <span>

#include "engine/core/errors.h"
#include "engine/render/debug_lines.h"
#include "engine/render/draw_source.h"
#include "engine/render/lighting.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

// Above zero in each channel, so that adding to the background, covering it and leaving it alone
// give different colours.
constexpr Color grey(0.2F, 0.2F, 0.2F);

Color Centre(Graphics& graphics) {
    graphics.Render();
    // The middle of a 64 by 96 picture, so this fits SmallPlain and not the square SmallShadowed.
    return graphics.ReadPicture().GetPixel(32, 48);
}

TEST_F(RenderTest, LooksAddDissolveAndRevealAsTheirParametersSay) {
    Graphics graphics(SmallPlain());
    FlatCamera(grey);
    auto glow = std::make_shared<Material>(ShaderLook::Additive, Color(0.5F, 0.0F, 0.0F));
    MeshRenderer& cube = Cube({0.0F, 0.0F, 4.0F}, glow);
    // Additive keeps the background: 0.2 + 0.5 = 0.7 in red, and 0.2 + 0 in the other two.
    ExpectColor(Centre(graphics), Color(0.7F, 0.2F, 0.2F));

    auto dissolving = std::make_shared<Material>(ShaderLook::Dissolve, Color::Red());
    cube.SetMaterial(0, dissolving);
    EXPECT_GT(Centre(graphics).r, 0.4F) << "whole at 0";
    PropertyBlock gone;
    gone.SetFloat("dissolve", 1.0F);
    cube.SetPropertyBlock(gone);
    ExpectColor(Centre(graphics), grey);

    auto revealing = std::make_shared<Material>(ShaderLook::OverlayReveal, Color::Red());
    revealing->parameters.SetColor("overlayColor", Color::Green());
    // A property block outlives a change of material, so the one for dissolve has to go before the
    // next look is tried.
    cube.ClearPropertyBlocks();
    cube.SetMaterial(0, revealing);
    const Color bare = Centre(graphics);
    EXPECT_GT(bare.r, bare.g);
    PropertyBlock covered;
    covered.SetFloat("reveal", 1.0F);
    cube.SetPropertyBlock(covered);
    const Color frozen = Centre(graphics);
    EXPECT_GT(frozen.g, frozen.r);
}

TEST_F(RenderTest, WritingAMeshShowsInTheNextFrame) {
    Graphics graphics(SmallPlain());
    FlatCamera(grey);
    MeshRenderer& cube = Cube({0.0F, 0.0F, 4.0F}, Flat(Color::Red()));
    ExpectColor(Centre(graphics), Color::Red());
    const std::shared_ptr<Mesh> mesh = cube.GetSharedMesh();
    // A copy is edited and handed back through SetPositions. The renderer is not touched, so the
    // next frame and the bounds must pick up the change from the shared mesh by themselves.
    std::vector<Vector3> moved(mesh->GetPositions().begin(), mesh->GetPositions().end());
    for (Vector3& p : moved) {
        p.x += 10.0F;
    }
    mesh->SetPositions(std::move(moved));
    ExpectColor(Centre(graphics), grey);
    EXPECT_NEAR(cube.GetBounds().centre.x, 10.0F, 1e-4F) << "the bounds follow the mesh";
}

/// A square of screen space over the middle of the picture, as an interface would draw.
class Badge final : public IDrawSource {
public:
    explicit Badge(std::shared_ptr<const Material> look) : material(std::move(look)) {}

    void CollectDraws(const Camera& camera, std::vector<DynamicBatch>& batches) override {
        ++asked;
        const Vector2 size = camera.GetPixelSize();
        DynamicBatch batch{.material = material, .screenSpace = true};
        // At 64 by 96 the square runs from (25.6, 38.4) to (38.4, 57.6), which takes in the centre
        // pixel (32, 48).
        const Vector2 low = size * 0.4F;
        const Vector2 high = size * 0.6F;
        batch.vertices = {
            {{low.x, low.y, 0.0F}}, {{low.x, high.y, 0.0F}}, {{high.x, high.y, 0.0F}}, {{high.x, low.y, 0.0F}}};
        batch.indices = {0, 1, 2, 0, 2, 3};
        // Two equal batches, which the renderer can merge: the test expects one draw call for
        // both.
        batches.push_back(batch);
        batches.push_back(batch);
    }

    std::shared_ptr<const Material> material;
    int asked = 0;
};

TEST_F(RenderTest, DrawSourcesAndDebugLinesReachThePicture) {
    Graphics graphics(SmallPlain());
    FlatCamera(grey);
    Cube({0.0F, 0.0F, 4.0F}, Flat(Color::Red()));
    auto material = std::make_shared<Material>(ShaderLook::Unlit, Color::Green());
    // With both sides drawn, the winding of the badge's triangles in screen space does not matter.
    material->doubleSided = true;
    Badge badge(material);
    graphics.AddDrawSource(badge);
    DebugLines::Add({-5.0F, -1.0F, 4.0F}, {5.0F, -1.0F, 4.0F}, Color::Yellow());

    const Color centre = Centre(graphics);
    ExpectColor(centre, Color::Green());
    const Picture picture = graphics.ReadPicture();
    const Camera& camera = *World::Current().FindComponent<Camera>();
    const Vector3 onLine = camera.WorldToScreenPoint({1.0F, -1.0F, 4.0F});
    // A line is a pixel wide, on whichever row its centre rounds to.
    bool yellow = false;
    for (int dy = -1; dy <= 1; ++dy) {
        const Color at = picture.GetPixel(static_cast<int>(onLine.x), static_cast<int>(onLine.y) + dy);
        yellow = yellow || (at.r > 0.9F && at.g > 0.9F && at.b < 0.1F);
    }
    EXPECT_TRUE(yellow);
    // One frame with one camera asks once; reading the picture a second time draws no new frame.
    EXPECT_EQ(badge.asked, 1);
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 3) << "the cube, both badges in one call, the lines";

    graphics.RemoveDrawSource(badge);
    DebugLines::Age(1.0F);
    ExpectColor(Centre(graphics), Color::Red());
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 1) << "a line of no duration goes after its frame";
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, ADissolvedSurfaceCastsNoShadow) {
    Graphics graphics(SmallShadowed());
    const auto [camera, ground] = SunlitGroundFromAbove(grey);
    MeshRenderer& body = Cube({0.0F, 1.5F, 0.0F}, std::make_shared<Material>(ShaderLook::Dissolve, Color::Red()));

    // The sun shines along (1, -1, 0), so a body 1.5 up throws its shadow 1.5 along x. Seen from
    // above, the cube does not cover that spot: its upper edge at x = 0.5 and height 2 hides the
    // ground up to 0.5 * 10 / 8 = 0.625.
    const Vector3 shadow = camera.WorldToScreenPoint({1.5F, 0.0F, 0.0F});
    // Renders on each call, so the second reading sees the property block. The two readings are
    // compared by ratio, so the test needs no exact shade for the lit ground.
    const auto groundAt = [&] {
        graphics.Render();
        return graphics.ReadPicture().GetPixel(static_cast<int>(shadow.x), static_cast<int>(shadow.y)).g;
    };
    const float shaded = groundAt();
    PropertyBlock gone;
    gone.SetFloat("dissolve", 1.0F);
    body.SetPropertyBlock(gone);
    EXPECT_GT(groundAt(), shaded * 1.3F);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, MaterialsFromContentTintTheirTexture) {
    WritePng(folder / "Textures/Moss.png", 2, 2,
             std::vector<std::uint8_t>{0, 200, 100, 255, 0, 200, 100, 255, 0, 200, 100, 255, 0, 200, 100, 255});
    // The alpha 80 is 128 of 255, about half, yet the picture must show the texture's colour at
    // full strength: blended over the grey, red would come out near 0.1 and not 0.
    Write("Materials/Moss.json", R"({"type": "Material", "look": "Unlit",
        "parameters": {"color": "#FFFFFF80", "mainTexture": "Textures/Moss.png", "smoothness": 0.5}})");
    const auto moss = Resources::Load<Material>("Materials/Moss");
    ASSERT_TRUE(moss);
    EXPECT_EQ(moss->GetFloat("smoothness"), 0.5F);
    EXPECT_EQ(moss->parameters.FindTexture("mainTexture"), RenderAssets::Current().LoadTexture("Textures/Moss.png"));

    Graphics graphics(SmallPlain());
    FlatCamera(grey);
    Cube({0.0F, 0.0F, 4.0F}, moss);
    ExpectColor(Centre(graphics), Color(0.0F, 200.0F / 255.0F, 100.0F / 255.0F));

    Write("Materials/Broken.json", R"({"type": "Material", "parameters": {"mainTexture": "Textures/Absent.png"}})");
    try {
        Resources::Load<Material>("Materials/Broken");
        ADD_FAILURE() << "a missing texture was accepted";
    } catch (const DataError& error) {
        // The error names the file and the field that hold the reference, not the picture that is
        // absent.
        EXPECT_EQ(error.GetFile(), "Materials/Broken.json");
        EXPECT_EQ(error.GetField(), "parameters.mainTexture");
    }
}

/// Graphics that draw only when asked, as a run without a display does, start their context with the first picture,
/// and the textures loaded meanwhile hold only their file until it needs them: a broken file is still told at once.
TEST_F(RenderTest, GraphicsThatDrawOnlyWhenAskedStartAndDecodeTexturesWithTheFirstPicture) {
    // The third pixel is red and the rest are alike, so a later decoding that changed the order of
    // rows or columns would show in the comparison at the end.
    const std::vector<std::uint8_t> moss{0, 200, 100, 255, 0, 200, 100, 255, 255, 0, 0, 0, 0, 200, 100, 255};
    WritePng(folder / "Textures/Moss.png", 2, 2, moss);
    const std::string png = ReadFile(folder / "Textures/Moss.png");
    Write("Textures/Cut.png", png.substr(0, png.size() / 2));
    Write("Materials/Moss.json",
          R"({"type": "Material", "look": "Unlit", "parameters": {"mainTexture": "Textures/Moss.png"}})");
    Graphics graphics(SmallPlain());
    // This comes before any texture is loaded, because putting off the decoding depends on it.
    graphics.SetDrawEveryFrame(false);
    EXPECT_THROW(RenderAssets::Current().LoadTexture("Textures/Cut.png"), DataError);
    const auto material = Resources::Load<Material>("Materials/Moss");
    const std::shared_ptr<const Texture> texture = material->parameters.FindTexture("mainTexture");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_FALSE(graphics.IsStarted());

    FlatCamera(grey);
    Cube({0.0F, 0.0F, 4.0F}, material);
    ExpectColor(Centre(graphics), Color(0.0F, 200.0F / 255.0F, 100.0F / 255.0F));
    EXPECT_TRUE(graphics.IsStarted());
    EXPECT_TRUE(texture->HasPixels());
    const std::span<const std::uint8_t> pixels = texture->GetPixels();
    // The temporary texture lives until the comparison ends, so its span stays valid that long.
    EXPECT_TRUE(std::ranges::equal(pixels, Texture::LoadPng(folder / "Textures/Moss.png", "Kept")->GetPixels()))
        << "decoded later, the pixels differ from those decoded at once";
}

/// A round body, seen from half-way round to the sun, at every size of shadow map: its sunlit side must come out
/// as with shadows off, with no stripes of its own shadow on it.
TEST_F(RenderTest, ARoundBodyCastsNoShadowOnItsOwnLitSide) {
    Camera& camera = FlatCamera(grey);
    camera.fieldOfView = 30.0F;
    const Vector3 toSun = Normalize(Vector3(0.3F, 0.75F, -0.6F));
    CreateObject("Sun").AddComponent<Sun>().GetTransform().SetRotation(LookRotation(-toSun));
    auto& body = CreateObject("Body").AddComponent<MeshRenderer>();
    body.SetMesh(MeshBuilder::Sphere(1.0F, 48));
    body.SetMaterial(0, std::make_shared<Material>(ShaderLook::Lit, Color::White()));
    const Vector3 centre(0.0F, 0.0F, 5.0F);
    body.GetTransform().SetPosition(centre);
    const Vector3 eye = centre + Normalize(toSun + Vector3(-0.9F, -0.2F, -0.5F)) * 5.0F;
    camera.GetTransform().SetPosition(eye);
    camera.GetTransform().SetRotation(LookRotation(centre - eye));

    for (const int resolution : {512, 1024, 2048}) {
        GraphicsOptions options{.width = 96, .height = 96, .quality = {.shadows = false, .multisampling = 0}};
        Graphics graphics(options);
        // The same Graphics draws first without shadows and then with them, so the shadow setting
        // alone separates the two pictures.
        graphics.Render();
        const Picture open = graphics.ReadPicture();
        graphics.SetQuality({.shadows = true, .shadowResolution = resolution, .multisampling = 0});
        graphics.Render();
        const Picture shadowed = graphics.ReadPicture();
        int lit = 0;
        int darkened = 0;
        for (int y = 0; y < open.height; ++y) {
            for (int x = 0; x < open.width; ++x) {
                const Color before = open.GetPixel(x, y);
                // The side that the sun reaches is the bright part of the body.
                if (before.g < 0.75F) {
                    continue;
                }
                ++lit;
                // A drop of more than 0.03, about 8 steps of 255, counts as shadow; smaller
                // differences are let through.
                darkened += shadowed.GetPixel(x, y).g < before.g - 0.03F ? 1 : 0;
            }
        }
        // Without this floor a picture with no lit pixels would pass, as 0 <= 0 / 100 holds.
        EXPECT_GT(lit, 300) << resolution;
        // Integer division: 350 lit pixels allow 3 dark ones.
        EXPECT_LE(darkened, lit / 100) << resolution << ": pixels of the lit side in the body's own shadow";
    }
}

}  // namespace
}  // namespace Engine::Testing
