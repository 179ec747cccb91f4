/*
 * Checks what physics takes from files: settings, object templates and the errors for bad data.
 * The tests write JSON into a temporary folder, load it through Resources and compare the outcome
 * with live physics state or with the error's text. Files, and meshes that a template names, must
 * be in place before the load. The base fixture's physics exists before the content does, so the
 * settings test has to configure it by hand.
 */
#include "engine/assets/content.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/physics/fracturable.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_assets.h"
#include "engine/scene/type_registry.h"
#include "physics_fixture.h"

namespace Engine::Testing {
namespace {

/// The physics of a content folder of its own, with the layer's types registered.
class PhysicsContent : public PhysicsTest {
protected:
    // The body runs once all members are built, so Content is given the registry first and the
    // physics types join it before a test loads anything.
    PhysicsContent() { AddPhysicsTypes(types); }
    ~PhysicsContent() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& path, std::string_view text) { WriteFile(folder / path, text); }

    // mkdtemp writes a unique suffix over the X's in the buffer it is given, so the name must be a
    // writable string. The returned pointer is into that buffer and becomes a path before the
    // string dies.
    static std::filesystem::path MakeFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "vortane-physics-XXXXXX").string();
        return mkdtemp(name.data());
    }

    // Declared before content, because members are initialised in this order and Content needs the
    // finished folder.
    std::filesystem::path folder = MakeFolder();
    TypeRegistry types;
    Content content{folder, types};
    RenderAssets meshes;
};

TEST_F(PhysicsContent, TheCollisionMatrixGravityAndTriggerDefaultComeFromTheSettings) {
    Write("Settings/Physics.json", R"({"type": "PhysicsSettings", "gravity": [0, -5, 0], "queriesHitTriggers": false,
        "collisions": [{"layer": "Enemy", "collidesWith": ["Default", "Enemy"]}]})");
    {
        // A physics made while there is content reads its settings by itself.
        const Physics fromContent(app.loop);
        EXPECT_FALSE(fromContent.GetLayersCollide(enemy, ground));
        EXPECT_EQ(&Physics::Current(), &fromContent);
    }
    // The inner physics has gone, so the fixture's is current again. It still has its defaults,
    // under which Enemy and Ground collide.
    EXPECT_EQ(&Physics::Current(), &physics);
    EXPECT_TRUE(physics.GetLayersCollide(enemy, ground));
    const auto settings = Resources::Load<PhysicsSettings>(PhysicsSettings::path);
    ASSERT_TRUE(settings);
    physics.Configure(*settings);
    EXPECT_EQ(physics.GetGravity(), Vector3(0.0F, -5.0F, 0.0F));
    EXPECT_FALSE(physics.GetQueriesHitTriggers());
    EXPECT_FALSE(physics.GetLayersCollide(enemy, ground));
    // The row for Enemy settles both directions of the pair; Ground has no row of its own.
    EXPECT_FALSE(physics.GetLayersCollide(ground, enemy));
    EXPECT_TRUE(physics.GetLayersCollide(enemy, enemy));
    EXPECT_TRUE(physics.GetLayersCollide(enemy, 0));
    EXPECT_TRUE(physics.GetLayersCollide(ground, ground));
    EXPECT_EQ(physics.GetCollisionMask(enemy), LayerMask::Of(0) | LayerMask::Of(enemy));

    // An enemy falls through the ground; a default object lands on it. Queries go by their masks alone.
    Floor().GetObject().SetLayer(ground);
    // 100 steps are 2 s, and a free fall at gravity 5 covers 0.5 * 5 * 2 * 2 = 10 m, far past the
    // -1 checked below.
    Object& imp = Make("Imp", {0.0F, 1.0F, 0.0F});
    imp.SetLayer(enemy);
    imp.AddComponent<SphereCollider>();
    imp.AddComponent<Rigidbody>();
    Object& crate = Make("Crate", {3.0F, 1.0F, 0.0F});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    Steps(100);
    EXPECT_LT(imp.GetTransform().GetPosition().y, -1.0F);
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.5F, 0.02F);
    EXPECT_EQ(physics.Raycast({0.0F, 5.0F, 0.0F}, Vector3Down(), 10.0F, LayerMask::Of(ground))
                  ->collider->GetObject()
                  .GetName(),
              "Floor");

    physics.SetLayersCollide(enemy, ground, true);
    EXPECT_TRUE(physics.GetLayersCollide(ground, enemy));
    Write("Settings/Bad.json", R"({"type": "PhysicsSettings", "collisions": [{"layer": "Ghost"}]})");
    try {
        // No layer is called Ghost. The load and Configure are both inside the try, so the error
        // may come from either.
        physics.Configure(*Resources::Load<PhysicsSettings>("Settings/Bad"));
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("\"Ghost\""), std::string::npos) << error.what();
    }
}

TEST_F(PhysicsContent, TemplatesSetCollidersAndBodiesAndMakeTheRootOfAPartsPieces) {
    auto slab = std::make_shared<Mesh>("Pieces/Slab");
    slab->SetPositions({{-0.25F, -0.5F, -0.5F},
                        {0.25F, -0.5F, -0.5F},
                        {-0.25F, 0.5F, -0.5F},
                        {0.25F, 0.5F, -0.5F},
                        {-0.25F, -0.5F, 0.5F},
                        {0.25F, -0.5F, 0.5F},
                        {-0.25F, 0.5F, 0.5F},
                        {0.25F, 0.5F, 0.5F}});
    meshes.AddMesh("Pieces/Slab", slab);
    // Left brings a kinematic body of mass 3 and Right brings no body, so the checks after the
    // break show what Fracture overrides and what it adds.
    Write("Props/CratePieces.json", R"({"name": "Pieces", "children": [
        {"name": "Left", "position": [-0.25, 0, 0], "components": [
            {"type": "ConvexCollider", "mesh": "Pieces/Slab"},
            {"type": "Rigidbody", "isKinematic": true, "mass": 3}]},
        {"name": "Right", "position": [0.25, 0, 0], "components": [
            {"type": "SphereCollider", "radius": 0.25}]}]})");
    Write("Props/Crate.json", R"({"name": "Crate", "position": [0, 0.5, 0],
        "components": [{"type": "Fracturable", "pieces": "Props/CratePieces", "intact": "#intact", "mass": 2}],
        "children": [{"name": "Intact", "id": "intact", "components": [
            {"type": "BoxCollider", "size": [1, 1, 1], "centre": [0, 0, 0]},
            {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": "X", "isTrigger": true}]}]})");
    Floor();
    Object& crate = Resources::LoadTemplate<Fracturable>("Props/Crate").Instantiate().GetObject();
    auto& fracturable = *crate.GetComponent<Fracturable>();
    Object* root = fracturable.GetPiecesRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsActive());
    EXPECT_EQ(root->GetParent(), &crate);
    const auto* capsule = crate.FindChild("Intact")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->GetDirection(), Axis::X);
    EXPECT_TRUE(capsule->IsTrigger());
    // A radius of 0 finds what contains the point: the box and the trigger capsule. The pieces are
    // under an inactive root, so their colliders and Left's body do not count yet.
    EXPECT_EQ(physics.OverlapSphere({0.0F, 0.5F, 0.0F}, 0.0F).size(), 2U);
    EXPECT_EQ(physics.GetStatistics().bodies, 0);

    fracturable.Fracture(Vector3Zero());
    EXPECT_TRUE(root->IsActive());
    EXPECT_EQ(physics.GetStatistics().bodies, 2);
    const Rigidbody& left = *root->FindChild("Left")->GetComponent<Rigidbody>();
    EXPECT_FALSE(left.IsKinematic());
    // The part's mass of 2 is split evenly over 2 pieces, whatever their sizes, and replaces the 3
    // from the template.
    EXPECT_EQ(left.GetMass(), 1.0F);
    EXPECT_LT(left.GetVelocity().x, -0.9F);
    // The intact crate's colliders have gone; the pieces, which meet in its middle, are there.
    std::vector<std::string> names;
    // No step has run since the break, so the pieces have not moved. Left's face is at x = -0.25 +
    // 0.25 = 0 and Right's surface at 0.25 - 0.25 = 0: touching the point is enough.
    for (const Ref<Collider>& collider : physics.OverlapSphere({0.0F, 0.5F, 0.0F}, 0.0F)) {
        names.push_back(collider->GetObject().GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Right"}));
}

TEST_F(PhysicsContent, APartWhoseModelIsMissingIsAFaultOfItsFileAndField) {
    Write("Props/Vase.json", R"({"name": "Vase", "components": [{"type": "Fracturable", "model": "Models/Vase"}]})");
    try {
        (void)Resources::LoadTemplate<Fracturable>("Props/Vase");
        ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Props/Vase"), std::string::npos) << text;
        EXPECT_NE(text.find("model"), std::string::npos) << text;
        EXPECT_NE(text.find("no model \"Models/Vase\""), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace Engine::Testing
