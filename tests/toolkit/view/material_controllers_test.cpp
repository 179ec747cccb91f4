/*
 * Checks the components that change how a renderer looks: material parameters, blend shape
 * weights, overlay meshes, material slots and texture coordinates. A test adds a component to an
 * object that is switched off, fills in its fields and switches the object on, which creates it.
 * Results are read back from the renderer or from the events. Changes over time run on tweens tied
 * to the world's loop, so they move as a test runs frames.
 */
#include "toolkit/view/material_controllers.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Material;
using Engine::Vector2;
using Engine::Vector3;

// A new material for each call, so the tests can tell two of them apart by pointer even if their
// values agree.
std::shared_ptr<const Material> MakeMaterial(float dissolve) {
    auto material = std::make_shared<Material>(Engine::ShaderLook::Dissolve, Engine::Color::White());
    material->parameters.SetFloat("dissolve", dissolve);
    return material;
}

/// A triangle with two sets of texture coordinates, and a blend shape that lifts it by 1.
std::shared_ptr<Engine::Mesh> MakeMesh() {
    // The two coordinate sets differ at each vertex, so that a test can tell which one is in
    // place. The mesh is new for each call, since a test changes its coordinates.
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetIndices({0, 1, 2});
    mesh->SetUvs(0, {{0, 0}, {1, 0}, {0, 1}});
    mesh->SetUvs(1, {{0.5F, 0.5F}, {0.75F, 0.5F}, {0.5F, 0.75F}});
    mesh->AddBlendShape({"Lift", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {}});
    return mesh;
}

/// A character's renderer with three slots, all of one dissolve material whose own value is 0.25.
class ViewControllers : public ::testing::Test {
protected:
    ViewControllers() { tweens.Attach(app.loop); }

    /// Adds a component to an object that is switched off, so that its fields can be set before it is created.
    template <class T>
    T& AddLater(Engine::Object& object) {
        // Switches off the whole object, other components included; the caller has to switch it on
        // again once the fields are set.
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    // Controls "dissolve" in the given slots. The fields are complete before the character is
    // switched on, and the controller returned is ready for use.
    MaterialParameterController& Dissolve(std::vector<int> slots) {
        auto& controller = AddLater<MaterialParameterController>(character);
        controller.targetRenderer = renderer;
        controller.targetMaterialIndexes = std::move(slots);
        controller.parameterName = "dissolve";
        character.SetActive(true);
        return controller;
    }

    // The order matters: objects are created in a world that exists, and the renderer's
    // initialiser uses the material and the character declared above it.
    Engine::Testing::TestWorld app;
    Engine::Tweens tweens{app.GetClock()};
    std::shared_ptr<const Material> material = MakeMaterial(0.25F);
    Engine::Object& character = Engine::CreateObject("Imp");
    Engine::MeshRenderer& renderer = [this]() -> Engine::MeshRenderer& {
        auto& added = character.AddComponent<Engine::MeshRenderer>();
        added.SetMesh(MakeMesh());
        added.SetMaterials({material, material, material});
        return added;
    }();
};

TEST_F(ViewControllers, AParameterIsSetThroughTheSlotsOverridesAndReportedOncePerSlotClampedToItsBounds) {
    MaterialParameterController& dissolve = Dissolve({0, 2});
    std::vector<float> reports;
    dissolve.NormalizedValueChanged.Add(&dissolve, [&reports](float value) { reports.push_back(value); });
    // The value is written as given and just the report is clamped: 3 within 0 to 2 is stored as 3
    // and reported as 1. Bounds that are equal leave no range to divide by and report 0. Bounds
    // may also run downward: 0.25 from 1 to 0 is (0.25 - 1) / (0 - 1) = 0.75.
    const struct {
        float minimum, maximum, value, normalized;
    } cases[] = {{0, 1, 0.5F, 0.5F}, {0, 2, -1, 0}, {0, 2, 3, 1}, {0.3F, 0.3F, 0.3F, 0}, {1, 0, 0.25F, 0.75F}};
    for (const auto& test : cases) {
        reports.clear();
        dissolve.minimumValue = test.minimum;
        dissolve.maximumValue = test.maximum;
        dissolve.SetCurrentValue(test.value);
        // Two slots are controlled, so one call reports the same number twice.
        EXPECT_EQ(reports, (std::vector{test.normalized, test.normalized})) << test.value;
        EXPECT_EQ(renderer.GetPropertyBlock(0).FindFloat("dissolve"), test.value);
        EXPECT_EQ(renderer.GetPropertyBlock(2).FindFloat("dissolve"), test.value);
    }
    EXPECT_FALSE(renderer.GetPropertyBlock(1).Has("dissolve"));
    EXPECT_EQ(material->GetFloat("dissolve"), 0.25F) << "the material itself is shared and stays";
}

TEST_F(ViewControllers, AChangeStartsFromTheMaterialBeforeAnyValueAndFromTheValueLastSetAfter) {
    MaterialParameterController& dissolve = Dissolve({1});
    dissolve.changeEase = Engine::Ease::Linear;
    // From the material's 0.25 to 1 at a second per unit: 0.75 s.
    const Engine::Task<> rise = dissolve.ChangeToMax();
    // Half of the time: 0.25 + 0.375 = 0.625.
    app.RunFor(0.375);
    EXPECT_NEAR(dissolve.GetCurrentValue(), 0.625F, 0.02F);
    EXPECT_FALSE(rise.IsCompleted());

    // A newer change ends the first and starts where the value stands, not at the material's value.
    const Engine::Task<> fall = dissolve.ChangeToMin();
    // The replaced task completes at once, so code that waits for it is not left waiting.
    EXPECT_TRUE(rise.IsCompleted());
    app.Frames();
    // One frame down from 0.625. A start from the material's 0.25 would show about 0.23 here.
    EXPECT_NEAR(dissolve.GetCurrentValue(), 0.61F, 0.02F);
    // At one unit a second the remaining 0.61 takes 0.61 s, so 0.65 s is enough, and the end value
    // is met exactly.
    app.RunFor(0.65);
    EXPECT_EQ(dissolve.GetCurrentValue(), 0.0F);
    EXPECT_TRUE(fall.IsCompleted());

    // A change to the value held takes no time: it ends in the next frame.
    const Engine::Task<> stay = dissolve.ChangeToMin();
    EXPECT_FALSE(stay.IsCompleted());
    app.Frames();
    EXPECT_TRUE(stay.IsCompleted());
}

TEST_F(ViewControllers, ABlendShapeChangeStartsFromTheWeightShown) {
    Engine::Object& face = Engine::CreateObject("Face");
    auto& skinned = face.AddComponent<Engine::SkinnedMeshRenderer>();
    skinned.SetMesh(MakeMesh());
    auto& lift = AddLater<BlendShapeTweener>(face);
    lift.initialValue = 0.5F;
    lift.changeEase = Engine::Ease::Linear;
    face.SetActive(true);
    // The initial value reaches the renderer as the component is created, before a change is asked
    // for.
    EXPECT_EQ(skinned.GetBlendShapeWeight(0), 0.5F);

    // Sets the weight past the tweener, which last set 0.5. From 0.8 the change shows 0.4 after
    // 0.4 s; from 0.5 it would show 0.1.
    skinned.SetBlendShapeWeight(0, 0.8F);
    const Engine::Task<> change = lift.ChangeToMin();
    app.RunFor(0.4);
    EXPECT_NEAR(skinned.GetBlendShapeWeight(0), 0.4F, 0.02F);
    // 0.85 s in all, a little over the 0.8 s that the way from 0.8 to 0 takes.
    app.RunFor(0.45);
    EXPECT_TRUE(change.IsCompleted());
    EXPECT_EQ(lift.GetCurrentValue(), 0.0F);
}

TEST_F(ViewControllers, OverlayMeshesShowWhileTheirValueReachesTheClippingAndHideWhenDeselected) {
    std::vector<MaterialParameterController*> shells;
    for (int i = 0; i < 3; ++i) {
        Engine::Object& shell = Engine::CreateObject("Shell" + std::to_string(i), &character);
        shell.AddComponent<Engine::MeshRenderer>().SetMesh(MakeMesh());
        auto& reveal = AddLater<MaterialParameterController>(shell);
        reveal.targetRenderer = shell.GetComponent<Engine::Renderer>();
        reveal.targetMaterialIndexes = {0};
        reveal.parameterName = "reveal";
        shell.SetActive(true);
        // Starts the shells at full value, so that the zeros checked below must come from the
        // creation of the meshes' controller.
        reveal.SetCurrentValue(1.0F);
        shells.push_back(&reveal);
    }
    // Added last, when the shells exist and can be listed; it switches off the character above
    // them until its fields are set.
    auto& frozen = AddLater<ParametrizedMeshesController>(character);
    for (MaterialParameterController* shell : shells) {
        frozen.meshes.emplace_back(shell);
    }
    frozen.normalizedValueClipping = 0.5F;
    character.SetActive(true);

    // Created at their minimum, all hidden; the random choice shows nothing by itself.
    MaterialParameterController* chosen = frozen.GetCurrentSelected();
    ASSERT_NE(chosen, nullptr);
    for (const MaterialParameterController* shell : shells) {
        EXPECT_EQ(shell->GetCurrentValue(), 0.0F);
        // Asks for the shell's own switch, which does not depend on whether the character above it
        // is active.
        EXPECT_FALSE(shell->GetObject().IsActiveSelf());
    }
    // The limit itself counts as reached: 0.5 shows the mesh and 0.49 hides it again.
    chosen->SetCurrentValue(0.5F);
    EXPECT_TRUE(chosen->GetObject().IsActiveSelf());
    chosen->SetCurrentValue(0.49F);
    EXPECT_FALSE(chosen->GetObject().IsActiveSelf());
    // Starts from the fully shown state, so that deselecting has both a value to bring back to the
    // minimum and a mesh to hide. The shell itself lives on, and the pointer stays usable.
    chosen->InstantChangeToMax();
    frozen.TryDeselectCurrent();
    EXPECT_EQ(frozen.GetCurrentSelected(), nullptr);
    EXPECT_EQ(chosen->GetCurrentValue(), 0.0F);
    EXPECT_FALSE(chosen->GetObject().IsActiveSelf());
}

TEST_F(ViewControllers, MaterialsSwapBySlotAndComeBackWithTheirEventsAndTheUvsFollow) {
    auto& materials = AddLater<ModelMaterialsController>(character);
    materials.targetRenderer = renderer;
    // Slot 1 is left out on purpose: it shows that a change of the main materials passes over the
    // others.
    materials.mainMaterialsIndexes = {0, 2};
    // The character is already off from the call above, so this one too waits for its fields.
    auto& swapper = character.AddComponent<ModelMaterialsUvsSwapper>();
    // The swapper reads a skinned renderer's mesh; this one shares the character's.
    Engine::Object& skin = Engine::CreateObject("Skin");
    auto& skinned = skin.AddComponent<Engine::SkinnedMeshRenderer>();
    skinned.SetMesh(renderer.GetSharedMesh());
    swapper.targetMeshRenderer = skinned;
    character.SetActive(true);
    int custom = 0;
    int initial = 0;
    materials.OnCustomMaterialsSet.Add(&materials, [&custom] { ++custom; });
    materials.OnInitialMaterialsSet.Add(&materials, [&initial] { ++initial; });
    const Engine::Mesh& mesh = *renderer.GetSharedMesh();
    // Copies, because the swap changes the mesh's own coordinates and the comparison needs them as
    // they were.
    const std::vector<Vector2> firstUvs(mesh.GetUvs(0).begin(), mesh.GetUvs(0).end());
    const std::vector<Vector2> secondUvs(mesh.GetUvs(1).begin(), mesh.GetUvs(1).end());

    const auto burning = MakeMaterial(1.0F);
    materials.ChangeMainMaterialsTo(burning);
    EXPECT_EQ(custom, 3) << "once per main slot, then once more";
    EXPECT_EQ(renderer.GetMaterials()[0], burning);
    EXPECT_EQ(renderer.GetMaterials()[1], material);
    EXPECT_EQ(renderer.GetMaterials()[2], burning);
    // Set 0 holds the second coordinates, even though the event came three times.
    EXPECT_TRUE(std::ranges::equal(mesh.GetUvs(0), secondUvs));

    materials.ReturnInitialMainMaterials();
    // The way back raises its event once, not once per slot.
    EXPECT_EQ(initial, 1);
    EXPECT_EQ(renderer.GetMaterials()[0], material);
    EXPECT_EQ(renderer.GetMaterials()[2], material);
    EXPECT_TRUE(std::ranges::equal(mesh.GetUvs(0), firstUvs));

    // Replaces the whole list, three slots by one, and unlike the change of the main materials
    // raises no event for it.
    materials.ChangeMaterialsTo({burning});
    EXPECT_EQ(custom, 3);
    EXPECT_EQ(renderer.GetMaterials().size(), 1U);
    // Returning does raise its event here, and brings back the number of slots as well as the
    // materials.
    materials.ReturnInitialMaterials();
    EXPECT_EQ(initial, 2);
    EXPECT_EQ(renderer.GetMaterials().size(), 3U);
    EXPECT_EQ(materials.GetInitialMaterials().size(), 3U);
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
