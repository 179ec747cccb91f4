/*
 * Gives the interface tests a world with one canvas, an `Interface` to lay it out and a temporary
 * content folder that holds one real font. The members build the world and an empty content, then
 * the constructor's body registers the types and puts the font in place, so tests can load it from
 * the first line. The helpers add rectangles and labels at a parent's bottom left, write further
 * content files and paint a test texture.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "rects.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Engine::Testing {

/// A content folder of its own with the lettering font in it, and a screen canvas at the reference size.
class UiTest : public testing::Test {
protected:
    UiTest() {
        // `content` was built with this registry and folder while both were still empty. They are
        // filled here, so nothing may be loaded through `content` before this body has run.
        AddRenderTypes(types);
        AddUiTypes(types);
        std::filesystem::create_directories(folder / "fonts");
        // `VORTANE_FONTS` is a path set by the build. If the font isn't there, the copy throws and
        // the test fails before it starts.
        std::filesystem::copy_file(std::filesystem::path(VORTANE_FONTS) / "Dosis-ExtraBold.otf",
                                   folder / "fonts/Dosis-ExtraBold.otf");
        Write("Fonts/Lettering.json", R"({"type": "Font", "file": "fonts/Dosis-ExtraBold.otf"})");
    }
    void Write(const std::string& path, std::string_view text) { WriteFile(folder / path, text); }

    Object& AddRect(std::string name, Object& parent, Vector2 at, Vector2 size) {
        return AddCornerRect(app.world, std::move(name), parent, at, size);
    }

    Text& AddText(Object& parent, std::string text, Vector2 size, float fontSize = 60.0F) {
        auto& label = AddRect("Label", parent, {0, 0}, size).AddComponent<Text>();
        label.SetText(std::move(text));
        label.SetFontSize(fontSize);
        return label;
    }

    /// A texture of one colour whose alpha is 255 inside a centred disc and 0 outside.
    static std::shared_ptr<Texture> Disc(int size) {
        // Starts as opaque white; the loop below changes just the fourth byte of a pixel, its
        // alpha. The cast comes first so that the product is worked out in `size_t`, not in `int`.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 255);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Measured from the middle of the pixel to the middle of the image. For a size of
                // 4, the corner pixel is 1.5 off both ways: 4.5 exceeds the squared radius of 4,
                // so it is clear. Its neighbour gives 0.25 + 2.25 = 2.5 and is opaque.
                const float dx = static_cast<float>(x) + 0.5F - size * 0.5F;
                const float dy = static_cast<float>(y) + 0.5F - size * 0.5F;
                pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                    dx * dx + dy * dy <= size * size * 0.25F ? 255 : 0;
            }
        }
        return std::make_shared<Texture>("Disc", size, size, std::move(pixels));
    }

    // The order is needed: `content` takes the folder and the types, and the canvas is made in
    // `app`. Members go in reverse, so the folder outlasts what was built on it.
    TemporaryFolder folder;
    TypeRegistry types;
    Layers layers{{"Default", "", "Ground", "Enemy"}};
    TestWorld app;
    Content content{folder.Get(), types};
    RenderAssets assets;
    Interface ui;
    Object& canvasObject = app.world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

}  // namespace Engine::Testing
