/*
 * Checks two small components on hand-made objects: a web that sets and may tween a blend shape as
 * it wakes, and a transformed model that reports its bounds. Both use one shared triangle whose
 * size is known, so the expected numbers can be worked out by hand. A web is filled in while its
 * object is inactive and starts when the object is activated; bounds are asked for directly,
 * without running frames.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/player/arsenal/base_hand_states.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// A world with a web mesh of one blend shape and a unit triangle mesh for the transformed models.
class SmallViews : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    SmallViews() {
        // The triangle spans 0 to 1 in x and 0 to 2 in y, and the bounds tests build on these
        // numbers. The bounds are recalculated last, once the shape is in place.
        triangle->SetPositions({{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}, {0.0F, 2.0F, 0.0F}});
        triangle->SetIndices({0, 1, 2});
        triangle->AddBlendShape({"Grow", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}});
        triangle->RecalculateBounds();
    }

    /// A web, made inactive so that its fields are set before it wakes.
    WebView& MakeWeb(Engine::Object*& object) {
        object = &Engine::CreateObject("Web");
        object->SetActive(false);
        auto& skin = object->AddComponent<Engine::SkinnedMeshRenderer>();
        skin.SetMesh(triangle);
        auto& web = object->AddComponent<WebView>();
        web.webRenderer = Engine::Ref<Engine::SkinnedMeshRenderer>(&skin);
        return web;
    }
    // Placed at x = 4 the part covers 4 to 5, as the triangle is one unit wide.
    Engine::MeshRenderer& MakeTriangle(Engine::Object& parent, Engine::Vector3 position) {
        Engine::Object& part = Engine::CreateObject("Part", &parent);
        part.GetTransform().SetPosition(position);
        auto& renderer = part.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(triangle);
        return renderer;
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    std::shared_ptr<Engine::Mesh> triangle = std::make_shared<Engine::Mesh>("Triangle");
};

std::unique_ptr<Testing::ContentCopy> SmallViews::content;

TEST_F(SmallViews, AWebStartsAtItsInitialShapeAndGrowsToItsTargetOnlyWhenAsked) {
    // Both cases share one world, so the web is destroyed and a frame is run at the end of each
    // round before the next web is made.
    for (const bool grows : {false, true}) {
        Engine::Object* object = nullptr;
        WebView& web = MakeWeb(object);
        web.initialShapeValue = 20.0F;
        web.tweenShapeValue = grows;
        web.targetShapeValue = 80.0F;
        web.tweenDuration = 0.5F;
        // Activation wakes the web. The weight is read before any frame runs, so the initial shape
        // has to be set during waking, not on the first update.
        object->SetActive(true);
        auto& skin = *object->GetComponent<Engine::SkinnedMeshRenderer>();
        EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(0), 20.0F) << "set as it is made";
        // After 15 frames the half-second tween is still under way; after 45 in all it has ended.
        world.Frames(15);
        const float halfway = skin.GetBlendShapeWeight(0);
        world.Frames(30);
        if (grows) {
            EXPECT_GT(halfway, 20.0F);
            EXPECT_LT(halfway, 80.0F) << "a tween, not a jump";
            EXPECT_NEAR(skin.GetBlendShapeWeight(0), 80.0F, 1e-3F);
        } else {
            EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(0), 20.0F) << "no tween asked";
        }
        Engine::Destroy(*object);
        world.Frames(1);
    }
}

TEST_F(SmallViews, AWebWithoutItsRendererDoesNothing) {
    Engine::Object* object = nullptr;
    WebView& web = MakeWeb(object);
    // The skinned renderer stays on the object and just the reference is cleared, so a weight of 0
    // shows that the web does not look for a renderer by itself.
    web.webRenderer = {};
    web.tweenShapeValue = true;
    object->SetActive(true);
    world.Frames(40);
    EXPECT_FLOAT_EQ(object->GetComponent<Engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 0.0F);
}

TEST_F(SmallViews, ATransformedModelIsAsBigAsItsSourceOrElseAllItsRenderers) {
    Engine::Object& model = Engine::CreateObject("Sheep");
    auto& transformed = model.AddComponent<MagicallyTransformedModel>();
    EXPECT_EQ(transformed.GetBounds().extents, Engine::Vector3(0.0F)) << "nothing to measure";

    // The parts cover 0 to 1 and 4 to 5 in x, so together they reach from 0 to 5. With the far one
    // disabled the maximum falls back to 1.
    MakeTriangle(model, {0.0F, 0.0F, 0.0F});
    Engine::MeshRenderer& far = MakeTriangle(model, {4.0F, 0.0F, 0.0F});
    Engine::Bounds all = transformed.GetBounds();
    EXPECT_FLOAT_EQ(all.GetMin().x, 0.0F);
    EXPECT_FLOAT_EQ(all.GetMax().x, 5.0F) << "every renderer below the model";

    far.SetEnabled(false);
    EXPECT_FLOAT_EQ(transformed.GetBounds().GetMax().x, 1.0F) << "a hidden renderer is left out";

    // The far part becomes the source. A minimum of 4 instead of 0 proves that the near part no
    // longer counts, though its renderer is still enabled.
    transformed.sourceRenderer = Engine::Ref<Engine::Renderer>(&far);
    far.SetEnabled(true);
    Engine::Bounds source = transformed.GetBounds();
    EXPECT_FLOAT_EQ(source.GetMin().x, 4.0F);
    EXPECT_FLOAT_EQ(source.GetMax().y, 2.0F) << "the source alone";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
