/*
 * Builds a scene from the repository's content and draws it at the three quality levels, checking
 * sky, grass and the number of draw calls. It then compares a picture without shadows with one
 * that has them. The test does not use the render fixture, so it sets up types, layers, world,
 * content and assets itself before the scene is opened.
 */
#include "engine/assets/content.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

/// Opens a scene of the repository's content, as the application would.
Scene& OpenScene(Content& content, World& world, std::string_view name) {
    Scene& scene = world.BeginScene(std::string(name));
    // Each root is handed over to the world, and the scene is activated after the last one, when
    // its tree is complete.
    for (std::unique_ptr<Object>& root : content.BuildScene(content.ReadScene(name), world)) {
        world.Adopt(std::move(root), scene, nullptr);
    }
    world.ActivateScene(scene);
    return scene;
}

TEST(RenderTestScene, DrawsASkyAnIslandAndShadowsAtEveryQualityLevel) {
    TypeRegistry types;
    AddRenderTypes(types);
    const Layers layers({"Default"});
    TestWorld app;
    Content content(VORTANE_CONTENT_SOURCE, types);
    RenderAssets assets;
    OpenScene(content, app.world, "RenderTest");
    const auto quality = Resources::Load<QualitySettings>("Settings/Quality");
    ASSERT_TRUE(quality);
    ASSERT_EQ(quality->levels.size(), 3U);

    Graphics graphics({.quality = quality->GetDefault()});
    for (const QualityLevel& level : quality->levels) {
        graphics.SetQuality(level);
        graphics.Render();
        const Picture picture = graphics.ReadPicture();
        // GetPixel counts y from the bottom: 950 is in the sky and 300 on the island.
        const Color sky = picture.GetPixel(270, 950);
        EXPECT_GT(sky.b, sky.r) << level.name << ": the sky at the top is blue";
        const Color grass = picture.GetPixel(270, 300);
        EXPECT_GT(grass.g, grass.b) << level.name << ": the island fills the lower middle";
        EXPECT_LE(graphics.GetLastFrameStats().drawCalls, 150);
    }
    // The sun's shadows darken some of what is lit when they are off.
    graphics.SetQuality(*quality->Find("Low"));
    graphics.Render();
    const Picture open = graphics.ReadPicture();
    graphics.SetQuality(*quality->Find("Medium"));
    graphics.Render();
    const Picture shadowed = graphics.ReadPicture();
    int darker = 0;
    for (int y = 0; y < open.height; y += 4) {
        for (int x = 0; x < open.width; x += 4) {
            darker += shadowed.GetPixel(x, y).g < open.GetPixel(x, y).g * 0.85F ? 1 : 0;
        }
    }
    // Every fourth column and row gives one sample in 16, so dividing by 16 and by 100 makes 1% of
    // the samples.
    EXPECT_GT(darker, open.width * open.height / 16 / 100) << "at least 1% of the picture lies in shadow";
}

}  // namespace
}  // namespace Engine::Testing
