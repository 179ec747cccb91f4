/*
 * Renders small interface scenes offscreen, reads the picture back and compares single pixels with
 * expected colours. The fixture gives an interface and a graphics object the same size. Each test
 * then builds objects under the shared canvas, calls Render and reads the result with ReadPicture,
 * so a change to the scene needs another Render before it can be seen. Positions are written in
 * reference pixels and turned into picture pixels by At. The tests cover masks, the order of
 * canvas and cameras, the sharing of draw calls, and particles inside a canvas.
 */
#include "engine/particles/particle_system.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/interface_drawing.h"
#include "engine/ui/mask.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

/// Offscreen graphics of 108 by 192 pixels, a tenth of the reference, that draw the interface.
class DrawingTest : public Testing::UiTest {
protected:
    DrawingTest() {
        // The screen must have the same size as graphics below: 108 pixels for 1080 reference
        // pixels make the factor of 10 that At divides by.
        ui.SetScreen({108, 192});
        graphics.AddDrawSource(Particles::GetDrawSource());
        graphics.AddDrawSource(ui.GetDrawSource());
    }

    Image& AddImage(std::string name, Object& parent, Vector2 at, Vector2 size, Color color) {
        auto& image = AddRect(std::move(name), parent, at, size).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    /// The colour at a point given in reference pixels.
    Color At(const Picture& picture, float x, float y) {
        // The cast drops the fraction, so (230, 630) reads pixel (23, 63). Rows count from the
        // bottom, as y does on the canvas.
        return picture.GetPixel(static_cast<int>(x / 10.0F), static_cast<int>(y / 10.0F));
    }
    // Allows about five steps of an 8-bit channel (0.02 * 255 = 5.1) for rounding. Alpha is not
    // compared.
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02F && std::abs(a.g - b.g) < 0.02F && std::abs(a.b - b.b) < 0.02F;
    }

    // A member of the derived class, so it is destroyed before the base's ui, whose draw source it
    // was given.
    Graphics graphics{{.width = 108, .height = 192, .quality = {.shadows = false, .multisampling = 0}}};
};

TEST_F(DrawingTest, MasksClipTheirChildrenInsideOrOutsideTheirShape) {
    const Color red = Color::Red();
    const Color green = Color::Green();
    auto& camera = app.world.CreateObject("Camera").AddComponent<Camera>();
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    const struct {
        const char* what;
        bool image;
        bool inverted;
        Color centre;
        Color corner;
        Color outside;
    } cases[] = {
        {"rectangle", false, false, red, red, Color::Blue()},
        {"inverted rectangle", false, true, green, green, red},
        {"image", true, false, red, Color::Blue(), Color::Blue()},
        {"inverted image", true, true, green, red, red},
    };
    for (const auto& test : cases) {
        // A green square that masks a red one twice its size around it.
        Object& holder = AddRect("Holder", canvasObject, {0, 0}, {1080, 1920});
        // The window spans (200, 600) to (800, 1200), and its red child (0, 400) to (1000, 1400),
        // because the child's offset counts from the window's corner. So (500, 900) is the middle
        // of both, (230, 630) lies just inside the window's corner, and (100, 500) is on the child
        // but outside the window.
        Image& window = AddImage("Window", holder, {200, 600}, {600, 600}, green);
        if (test.image) {
            // The disc reaches about 300 from the middle at (500, 900), while the corner point
            // (230, 630) is about 382 away. That point therefore tells a mask by image from a mask
            // by rectangle.
            window.SetSprite(Disc(64));
            window.GetObject().AddComponent<ImageMask>().inverted = test.inverted;
        } else {
            window.GetObject().AddComponent<RectMask>().inverted = test.inverted;
        }
        AddImage("Inside", window.GetObject(), {-200, -200}, {1000, 1000}, red);
        graphics.Render();
        const Picture drawn = graphics.ReadPicture();
        EXPECT_TRUE(Near(At(drawn, 500, 900), test.centre)) << test.what << " centre " << ToText(At(drawn, 500, 900));
        EXPECT_TRUE(Near(At(drawn, 230, 630), test.corner)) << test.what << " corner " << ToText(At(drawn, 230, 630));
        EXPECT_TRUE(Near(At(drawn, 100, 500), test.outside)) << test.what << " outside " << ToText(At(drawn, 100, 500));
        // Beyond the red square nothing was drawn, and the stencil of one frame leaves nothing for the next.
        EXPECT_TRUE(Near(At(drawn, 1000, 1800), Color::Blue())) << test.what;
        holder.SetActive(false);
        graphics.Render();
        EXPECT_TRUE(Near(At(graphics.ReadPicture(), 500, 900), Color::Blue())) << test.what;
        // The canvas outlives the loop's turn, so the holder goes before the next case adds its
        // own.
        app.world.DestroyImmediate(holder);
    }
}

TEST_F(DrawingTest, TheInterfaceDrawsWithoutCamerasOrWithMasksOfNothingInFewCalls) {
    Image& panel = AddImage("Panel", canvasObject, {0, 0}, {1080, 960}, Color::Yellow());
    AddImage("Badge", panel.GetObject(), {100, 100}, {200, 200}, Color::Red());
    Text& first = AddText(panel.GetObject(), "Score <color=green>12</color>", {800, 200});
    first.outlineWidth = 4.0F;
    AddText(panel.GetObject(), "<b>Best</b> 40", {800, 200})
        .GetObject()
        .GetComponent<RectTransform>()
        ->SetAnchoredPosition({0, 400});

    graphics.Render();
    EXPECT_TRUE(Near(At(graphics.ReadPicture(), 900, 500), Color::Yellow()));
    EXPECT_TRUE(Near(At(graphics.ReadPicture(), 200, 200), Color::Red()));
    // Plain images share one call, the two texts over them another: their outlines and glyphs share the atlas.
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 2);

    auto& camera = app.world.CreateObject("Camera").AddComponent<Camera>();
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    // The mask leaves the camera no layer to draw, yet the panel must still show. The panel ends
    // at y 960, so the point at 1500 shows the camera's background.
    camera.cullingMask = LayerMask::Nothing();
    graphics.Render();
    EXPECT_TRUE(Near(At(graphics.ReadPicture(), 900, 500), Color::Yellow()));
    EXPECT_TRUE(Near(At(graphics.ReadPicture(), 900, 1500), Color::Blue()));

    // Tied to the camera, the canvas draws at the end of its picture, under an overlay camera that clears it.
    auto& overlay = app.world.CreateObject("Overlay").AddComponent<Camera>();
    overlay.role = CameraRole::Overlay;
    overlay.clear = CameraClear::Color;
    overlay.backgroundColor = Color::Magenta();
    camera.stack.emplace_back(overlay);
    graphics.Render();
    // The canvas has no camera yet, so it comes after the whole stack and covers the magenta
    // clear.
    EXPECT_TRUE(Near(At(graphics.ReadPicture(), 900, 500), Color::Yellow()));
    canvas.camera = camera;
    graphics.Render();
    EXPECT_TRUE(Near(At(graphics.ReadPicture(), 900, 500), Color::Magenta()));
}

TEST_F(DrawingTest, ParticlesUnderAScreenCanvasDrawWithItInCanvasUnitsAndInTheOrderOfTheTree) {
    auto& camera = app.world.CreateObject("Camera").AddComponent<Camera>();
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    // Makes one motionless square: a single burst of one particle, with no rate, no speed and a
    // point shape, stays on the system's position with a side of 300. Each call makes a material
    // of its own, so comparing pointers below tells which system a batch came from.
    const auto addBurst = [&](Object& object) -> ParticleSystem& {
        auto& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.looping = false;
        system.rateOverTime = 0.0F;
        system.bursts = {{.time = 0.0F, .count = 1}};
        system.shape = ParticleShape::Point;
        system.startSpeed = ValueRange(0.0F);
        system.startSize = ValueRange(300.0F);
        system.material = std::make_shared<Material>(ShaderLook::Interface, Color::Green());
        system.Play();
        return system;
    };
    AddImage("Panel", canvasObject, {0, 0}, {1080, 1920}, Color::Red());
    ParticleSystem& confetti = addBurst(AddRect("Confetti", canvasObject, {500, 900}, {0, 0}));
    AddImage("Cover", canvasObject, {560, 860}, {300, 300}, Color::Yellow());
    ParticleSystem& inWorld = addBurst(app.world.CreateObject("InWorld"));
    Particles::StepAll(0.01F);
    ASSERT_EQ(confetti.GetParticleCount(), 1U);

    graphics.Render();
    const Picture drawn = graphics.ReadPicture();
    // 300 canvas units across, centred on the system: over the panel before it, under the cover after it.
    EXPECT_TRUE(Near(At(drawn, 500, 900), Color::Green())) << ToText(At(drawn, 500, 900));
    // The square spans (350, 750) to (650, 1050). This point is near its upper left corner, (300,
    // 900) is 50 units beyond its left edge, and (600, 950) lies both on it and on the cover,
    // which starts at (560, 860).
    EXPECT_TRUE(Near(At(drawn, 380, 1020), Color::Green())) << ToText(At(drawn, 380, 1020));
    EXPECT_TRUE(Near(At(drawn, 300, 900), Color::Red())) << ToText(At(drawn, 300, 900));
    EXPECT_TRUE(Near(At(drawn, 600, 950), Color::Yellow())) << ToText(At(drawn, 600, 950));

    // The cameras leave it to the canvas, and still draw the systems in the world.
    std::vector<DynamicBatch> batches;
    Particles::GetDrawSource().CollectDraws(camera, batches);
    ASSERT_EQ(batches.size(), 1U);
    // Four vertices are the one quad of the one particle.
    EXPECT_EQ(batches[0].vertices.size(), 4U);
    EXPECT_EQ(batches[0].material, inWorld.material);

    // Gone with its object, it draws nowhere.
    app.world.DestroyImmediate(confetti.GetObject());
    graphics.Render();
    // The panel fills the canvas, so red here means that nothing is left on top of it.
    EXPECT_TRUE(Near(At(graphics.ReadPicture(), 500, 900), Color::Red()));
}

}  // namespace
}  // namespace Engine
