/*
 * Loads a crate from JSON, slices it with a plane and checks what stands in the scene afterwards.
 * The fixture writes the templates and shapes into a temporary folder, and MakeCrate puts the
 * crate under a scaled shelf with a turn and a scale of its own, so that parent and local
 * placement both matter. One test follows the two parts from the cut until they have landed; the
 * other supplies a template that cannot serve and checks that slicing throws and leaves the crate
 * active.
 */
#include "toolkit/slicing/slicable.h"

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_types.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "toolkit/slicing/slicing_types.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

class Slicables : public ::testing::Test {
protected:
    Slicables() {
        Engine::AddPhysicsTypes(types);
        Engine::AddRenderTypes(types);
        AddSlicingTypes(types);
        // Piece has the renderer, collider and body of a part but names no mesh, since the meshes
        // come from the cut. Bare has a renderer alone, which the refusal test relies on.
        Engine::WriteFile(folder / "Props/Piece.json", R"({"name": "Piece", "components": [
            {"type": "MeshRenderer"}, {"type": "MeshCollider"}, {"type": "Rigidbody"}]})");
        Engine::WriteFile(folder / "Props/Bare.json", R"({"name": "Bare", "components": [{"type": "MeshRenderer"}]})");
        Engine::WriteFile(folder / "Shapes/Crate.json",
                          R"({"type": "MeshShape", "shape": "RoundedBox", "size": [1, 1, 1], "radius": 0.1})");
        Engine::WriteFile(folder / "Props/Crate.json", R"({"name": "Crate", "components": [
            {"type": "MeshRenderer", "mesh": "Shapes/Crate"},
            {"type": "Slicable", "template": "Props/Piece", "mesh": "Shapes/Crate"}]})");
        ground.GetTransform().SetPosition({0.0F, -1.0F, 0.0F});
        ground.AddComponent<Engine::BoxCollider>().SetSize({20.0F, 1.0F, 20.0F});
        shelf.GetTransform().SetPosition({0.0F, 2.0F, 0.0F});
        shelf.GetTransform().SetLocalScale(Vector3(2.0F));
    }

    // The shelf stands at height 2 with scale 2, so the crate's world x is 2 * 0.5 = 1, its y is 2
    // + 2 * 0.25 = 2.5 and its scale is 2 * 0.5 = 1. The cutting planes in the tests depend on
    // these numbers.
    Slicable& MakeCrate() {
        Slicable& crate =
            *Engine::Resources::LoadTemplate<>("Props/Crate").Instantiate({.parent = &shelf}).GetComponent<Slicable>();
        crate.GetTransform().SetLocalPosition({0.5F, 0.25F, 0.0F});
        crate.GetTransform().SetLocalEulerAngles({0.0F, 30.0F, 0.0F});
        crate.GetTransform().SetLocalScale(Vector3(0.5F));
        return crate;
    }

    // Members are built in this order and destroyed in reverse, so the folder outlives the content
    // that reads it and the world exists before the two objects are created. The constructor body
    // registers the types and writes the files after that, so nothing may be loaded before it has
    // run.
    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
    const Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    const Engine::Content content{folder.Get(), types};
    Engine::RenderAssets renderAssets;
    Engine::Object& ground = Engine::CreateObject("Ground");
    Engine::Object& shelf = Engine::CreateObject("Shelf");
};

TEST_F(Slicables, ASlicedObjectBreaksIntoTwoPhysicalPartsWhereItStood) {
    Slicable& crate = MakeCrate();
    crate.material = std::make_shared<Engine::Material>();
    const Engine::Transform& whole = crate.GetTransform();
    // The plane is given in world space as a normal and a distance, with normal · p + distance = 0
    // on it. The crate stands at x = 1, so a distance of -1 cuts through its middle.
    crate.Slice({{1.0F, 0.0F, 0.0F}, -whole.GetPosition().x}, 3.0F);

    EXPECT_FALSE(crate.GetObject().IsActiveSelf());
    const std::vector<Engine::MeshCollider*> parts = app.world.FindComponents<Engine::MeshCollider>();
    ASSERT_EQ(parts.size(), 2U);
    std::vector<float> heights;
    for (Engine::MeshCollider* part : parts) {
        const Engine::Object& piece = part->GetObject();
        EXPECT_EQ(piece.GetParent(), &shelf);
        EXPECT_EQ(piece.GetTransform().GetLocalPosition(), whole.GetLocalPosition());
        EXPECT_LT(Engine::Angle(piece.GetTransform().GetLocalRotation(), whole.GetLocalRotation()), 1e-3F);
        EXPECT_EQ(piece.GetTransform().GetLocalScale(), whole.GetLocalScale());
        // The mass is not shared out: both parts get the full 3.
        EXPECT_EQ(piece.GetComponent<Engine::Rigidbody>()->GetMass(), 3.0F);
        const auto* renderer = piece.GetComponent<Engine::MeshRenderer>();
        EXPECT_EQ(renderer->GetSharedMesh(), part->GetMesh());
        EXPECT_GT(part->GetMesh()->GetTriangleCount(), 0U);
        EXPECT_EQ(renderer->GetMaterial(), crate.material);
        heights.push_back(piece.GetTransform().GetPosition().y);
    }
    const float cut = whole.GetPosition().x;
    EXPECT_GT(parts[0]->GetBounds().centre.x, cut) << "The left part, made first, lies on the positive side.";
    EXPECT_LT(parts[1]->GetBounds().centre.x, cut);

    app.RunFor(1.5);
    // The ground's top lies at -1 + 0.5 = -0.5. Free fall under earth gravity would cover about 11
    // m in 1.5 s, so a part still above -1 has been stopped by the ground.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const float fallen = parts[i]->GetTransform().GetPosition().y;
        EXPECT_LT(fallen, heights[i] - 1.0F) << "The parts fall as bodies of their own.";
        EXPECT_GT(fallen, -1.0F) << "...onto the ground.";
    }
}

TEST_F(Slicables, APartTemplateWithoutABodyIsRefusedAndTheObjectStays) {
    Slicable& crate = MakeCrate();
    crate.partTemplate = Engine::Resources::LoadTemplate<>("Props/Bare");
    // The plane lies at y = 2.5, the crate's own height, so it does cross the crate and the error
    // comes from the template.
    EXPECT_THROW(crate.Slice({{0.0F, 1.0F, 0.0F}, -2.5F}, 1.0F), Engine::Error);
    EXPECT_TRUE(crate.GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
