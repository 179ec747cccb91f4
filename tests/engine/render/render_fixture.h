#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_types.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "support/test_world.h"

namespace Engine::Testing {

/// A content folder of its own, the renderer's types and assets, and a world at 60 frames a second. Graphics are made
/// only by the tests that draw, small and plain so that pixels can be told exactly.
class RenderTest : public testing::Test {
protected:
    RenderTest() { AddRenderTypes(types); }
    ~RenderTest() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& path, std::string_view text) { WriteFile(folder / path, text); }

    static std::filesystem::path MakeFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "vortane-render-XXXXXX").string();
        return mkdtemp(name.data());
    }

    static std::shared_ptr<const Material> Flat(Color color) {
        return std::make_shared<Material>(ShaderLook::Unlit, color);
    }

    /// A cube of one flat colour at `position`.
    static MeshRenderer& Cube(Vector3 position, std::shared_ptr<const Material> material, int layer = 0) {
        Object& object = CreateObject("Cube");
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(MeshBuilder::RoundedBox(Vector3(1.0F), 0.05F, 1));
        renderer.SetMaterial(0, std::move(material));
        return renderer;
    }

    /// A camera at the origin looking along +z at a plain background.
    static Camera& FlatCamera(Color background = Color::Blue()) {
        auto& camera = CreateObject("Camera").AddComponent<Camera>();
        camera.clear = CameraClear::Color;
        camera.backgroundColor = background;
        return camera;
    }

    /// A white lit ground 20 m wide under a sun from the side, seen straight down from 10 m over `background`.
    struct SunlitGround {
        Camera& camera;
        MeshRenderer& ground;
    };
    static SunlitGround SunlitGroundFromAbove(Color background) {
        Camera& camera = FlatCamera(background);
        camera.GetTransform().SetPosition({0.0F, 10.0F, 0.0F});
        camera.GetTransform().SetEulerAngles({90.0F, 0.0F, 0.0F});
        CreateObject("Sun").AddComponent<Sun>().GetTransform().SetRotation(LookRotation({1.0F, -1.0F, 0.0F}));
        auto& ground = CreateObject("Ground").AddComponent<MeshRenderer>();
        ground.SetMesh(MeshBuilder::Plane({20.0F, 20.0F}));
        ground.SetMaterial(0, std::make_shared<Material>(ShaderLook::Lit, Color::White()));
        return {camera, ground};
    }

    static GraphicsOptions SmallShadowed() {
        return {.width = 64, .height = 64, .quality = {.shadows = true, .shadowResolution = 512, .multisampling = 0}};
    }

    static GraphicsOptions SmallPlain() {
        return {.width = 64, .height = 96, .quality = {.shadows = false, .multisampling = 0}};
    }

    std::filesystem::path folder = MakeFolder();
    TypeRegistry types;
    Layers layers{{"Default", "", "Ground", "Enemy"}};
    TestWorld app;
    Content content{folder, types};
    RenderAssets assets;
};

inline void ExpectColor(Color actual, Color expected, float tolerance = 2.0F / 255.0F) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << ToText(actual);
    EXPECT_NEAR(actual.g, expected.g, tolerance) << ToText(actual);
    EXPECT_NEAR(actual.b, expected.b, tolerance) << ToText(actual);
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ToText(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ToText(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ToText(actual);
}

}  // namespace Engine::Testing
