/*
 * Helps to check materials by eye: one component turns its object, the other builds a button in
 * code and swaps materials when it is pressed. A press runs Switch, which walks the two lists pair
 * by pair; for each pair the world is searched for meshes with the one material, and their slot 0
 * gets the other. A flag remembers which list is showing and so picks the direction of the next
 * swap.
 */
#include "framework/visual_tests/material_test_scripts.h"

#include "engine/async/scheduler.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Vortane::Framework {

void RotateY::Update() {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 angles = transform.GetEulerAngles();
    // Seconds are added directly as degrees, so a frame of 0.02 seconds turns the object by 0.02
    // degrees, whatever the frame rate.
    angles.y += Engine::Scheduler::Current().GetClock().GetDeltaTime();
    transform.SetEulerAngles(angles);
}

void MaterialsTestSwitchScript::Created() {
    // A canvas of its own over everything, with the button 200 by 200 screen pixels at the top left.
    Engine::Object& root = Engine::CreateObject("Materials Switch", &GetObject());
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = 1000;
    Engine::Object& button = Engine::CreateObject("Switch", &root);
    auto& rect = button.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
    rect.SetPivot({0.0F, 1.0F});
    // Sizes count in canvas units, which the scale factor turns into pixels: at a factor of 2 the
    // side is 100 units.
    rect.SetSizeDelta(Engine::Vector2(200.0F / canvas.GetScaleFactor()));
    auto& image = button.AddComponent<Engine::Image>();
    image.SetColor(Engine::Color(0.17F, 0.11F, 0.33F, 0.85F));
    auto& click = button.AddComponent<Engine::Button>();
    click.targetGraphic = &image;
    // The method is given by name, so this string has to match the one in Describe.
    click.onClick.AddCall(*this, "Switch");
    Engine::Object& label = Engine::CreateObject("Label", &button);
    auto& labelRect = label.AddComponent<Engine::RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the label over the whole button.
    labelRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    labelRect.SetSizeDelta({0.0F, 0.0F});
    auto& text = label.AddComponent<Engine::Text>();
    text.SetText("Switch");
    text.SetFontSize(rect.GetSizeDelta().y / 4.0F);
    text.SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text.SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    // The label covers the button, so it is kept out of raycasts to let presses reach the image.
    text.raycastTarget = false;
}

void MaterialsTestSwitchScript::Switch() {
    // Stops at the end of the shorter list; entries without a partner are left as they are.
    for (std::size_t i = 0; i < originalMaterials.size() && i < replacementMaterials.size(); ++i) {
        if (currentMode) {
            ReplaceMat(replacementMaterials[i], originalMaterials[i]);
        } else {
            ReplaceMat(originalMaterials[i], replacementMaterials[i]);
        }
    }
    // Flipped only after the loop, because every pair reads the flag for its direction.
    currentMode = !currentMode;
}

void MaterialsTestSwitchScript::ReplaceMat(const std::shared_ptr<const Engine::Material>& original,
                                           const std::shared_ptr<const Engine::Material>& replacement) {
    for (Engine::MeshRenderer* mesh : FindAllMeshesWith(original)) {
        ReplaceMat(*mesh, replacement);
    }
}

void MaterialsTestSwitchScript::ReplaceMat(Engine::MeshRenderer& mesh,
                                           const std::shared_ptr<const Engine::Material>& replacement) {
    mesh.SetMaterial(0, replacement);
}

std::vector<Engine::MeshRenderer*> MaterialsTestSwitchScript::FindAllMeshesWith(
    const std::shared_ptr<const Engine::Material>& original) const {
    std::vector<Engine::MeshRenderer*> found;
    for (Engine::MeshRenderer* mesh : Engine::World::Current().FindComponents<Engine::MeshRenderer>()) {
        // Compares pointers: a different material object with the same settings does not match.
        if (mesh->GetMaterial() == original) {
            found.push_back(mesh);
        }
    }
    return found;
}

void AddVisualTestTypes(Engine::TypeRegistry& registry) {
    registry.Add<RotateY>().Add<MaterialsTestSwitchScript>();
}

}  // namespace Kestrova::Vortane::Framework
