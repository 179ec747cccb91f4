/*
 * Drives how a model looks at run time: blend shape weights, float material parameters, whole
 * materials and texture coordinates. The two value sliders work alike, with a tween calling
 * SetCurrentValue at each step and a newer change killing the one before. Events link the rest: a
 * parameter's normalized value decides whether its overlay mesh shows, and a material swap tells
 * the UV swapper which coordinates to write. The Created methods take the first snapshots and
 * subscriptions, so they have to run before any swap.
 */
#include "toolkit/view/material_controllers.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/application.h"

namespace Kestrova::Vortane::Toolkit {

using Engine::Tween;

// Looks up the application on every call, so the source can change once one starts. The fallback
// is static and lives on between calls, which makes successive picks continue one sequence instead
// of restarting it.
Engine::Random& ViewRandom() {
    static Engine::Random own{0};
    Engine::Application* application = Engine::Application::TryCurrent();
    return application != nullptr ? application->GetRandom() : own;
}

void BlendShapeTweener::Describe(Engine::TypeBuilder<BlendShapeTweener>& type) {
    type.Field("targetKeyIndex", &BlendShapeTweener::targetKeyIndex)
        .Field("initialValue", &BlendShapeTweener::initialValue)
        .Field("minimumValue", &BlendShapeTweener::minimumValue)
        .Field("maximumValue", &BlendShapeTweener::maximumValue)
        .Field("normalizedSpeed", &BlendShapeTweener::normalizedSpeed)
        .Field("changeEase", &BlendShapeTweener::changeEase)
        .Field("useStartTweening", &BlendShapeTweener::useStartTweening)
        .Field("startTweeningTargetValue", &BlendShapeTweener::startTweeningTargetValue)
        .Method("ChangeToMax", &BlendShapeTweener::ChangeToMax)
        .Method("ChangeToMin", &BlendShapeTweener::ChangeToMin)
        .Method("InstantChangeToMax", &BlendShapeTweener::InstantChangeToMax)
        .Method("InstantChangeToMin", &BlendShapeTweener::InstantChangeToMin);
}

// The initial value is applied before the optional tween, because ChangeValueTo reads its starting
// point back from the renderer. The returned task is dropped; the tween itself is held in
// changeTween.
void BlendShapeTweener::Created() {
    targetRenderer = GetComponent<Engine::SkinnedMeshRenderer>();
    if (!targetRenderer) {
        throw Engine::Error(Engine::Format("'{0}' has a BlendShapeTweener without a SkinnedMeshRenderer beside it.",
                                           GetObject().GetName()));
    }
    SetCurrentValue(initialValue);
    if (useStartTweening) {
        (void)ChangeValueTo(startTweeningTargetValue);
    }
}

void BlendShapeTweener::SetCurrentValue(float value) {
    currentValue = value;
    if (Engine::SkinnedMeshRenderer* renderer = targetRenderer.Get()) {
        renderer->SetBlendShapeWeight(targetKeyIndex, value);
    }
}

Engine::Task<> BlendShapeTweener::ChangeValueTo(float value) {
    // Stops the earlier tween first, or both would write the same weight. The start is then read
    // from the renderer, so the slide begins at what the mesh shows even if other code has changed
    // the weight.
    changeTween.Kill();
    if (const Engine::SkinnedMeshRenderer* renderer = targetRenderer.Get()) {
        currentValue = renderer->GetBlendShapeWeight(targetKeyIndex);
    }
    // The duration grows with the distance: at a normalizedSpeed of 2, going from 0.25 to 1 takes
    // 1.5 seconds, so a larger number is slower. The step callback holds a bare this, valid only
    // while the component lives, and the tween is given the component as its target.
    changeTween = Tween::Value(currentValue, value, normalizedSpeed * std::abs(value - currentValue),
                               [this](float step) { SetCurrentValue(step); })
                      .SetEase(changeEase)
                      .SetTarget(*this);
    return changeTween.AsTask();
}

void MaterialParameterController::Describe(Engine::TypeBuilder<MaterialParameterController>& type) {
    type.Field("targetRenderer", &MaterialParameterController::targetRenderer)
        .Field("targetMaterialIndexes", &MaterialParameterController::targetMaterialIndexes)
        .Field("parameterName", &MaterialParameterController::parameterName)
        .Field("minimumValue", &MaterialParameterController::minimumValue)
        .Field("maximumValue", &MaterialParameterController::maximumValue)
        .Field("currentValue", &MaterialParameterController::currentValue)
        .Field("normalizedSpeed", &MaterialParameterController::normalizedSpeed)
        .Field("changeEase", &MaterialParameterController::changeEase)
        .Method("ChangeToMax", &MaterialParameterController::ChangeToMax)
        .Method("ChangeToMin", &MaterialParameterController::ChangeToMin)
        .Method("InstantChangeToMax", &MaterialParameterController::InstantChangeToMax)
        .Method("InstantChangeToMin", &MaterialParameterController::InstantChangeToMin);
}

float MaterialParameterController::GetNormalizedValue() const {
    const float range = maximumValue - minimumValue;
    // Equal bounds would divide by zero. Reversed bounds still work: with a minimum of 1 and a
    // maximum of 0, a value of 0.25 gives -0.75 / -1 = 0.75.
    if (range == 0.0F) {
        return 0.0F;
    }
    return std::clamp((currentValue - minimumValue) / range, 0.0F, 1.0F);
}

void MaterialParameterController::SetCurrentValue(float value) {
    // From here on ChangeValueTo starts from currentValue and no longer asks the material, which
    // does not see values set through the property block.
    valueSet = true;
    block.SetFloat(parameterName, value);
    Engine::Renderer* renderer = targetRenderer.Get();
    for (const int slot : targetMaterialIndexes) {
        // Written before the event, since GetNormalizedValue reads it: with bounds 0 and 2, a
        // value of 0.5 raises 0.25. The event goes out even when the renderer is gone.
        currentValue = value;
        if (renderer != nullptr) {
            renderer->SetPropertyBlock(block, slot);
        }
        NormalizedValueChanged.Raise(GetNormalizedValue());
    }
}

Engine::Task<> MaterialParameterController::ChangeValueTo(float value) {
    changeTween.Kill();
    // The value shown is the one last set; before any, the material's own.
    if (!valueSet && !targetMaterialIndexes.empty()) {
        if (const Engine::Renderer* renderer = targetRenderer.Get()) {
            const auto materials = renderer->GetMaterials();
            // A negative index turns into a huge unsigned number, so the size test below rejects
            // it as well and currentValue keeps what it had.
            const auto slot = static_cast<std::size_t>(targetMaterialIndexes.front());
            if (slot < materials.size() && materials[slot]) {
                currentValue = materials[slot]->GetFloat(parameterName, currentValue);
            }
        }
    }
    // The length is worked out from the starting value settled above, so that lookup has to come
    // first: from 0.5 to 1 at a normalizedSpeed of 1 lasts 0.5 seconds.
    changeTween = Tween::Value(currentValue, value, normalizedSpeed * std::abs(value - currentValue),
                               [this](float step) { SetCurrentValue(step); })
                      .SetEase(changeEase)
                      .SetTarget(*this);
    return changeTween.AsTask();
}

void ParametrizedMeshesController::Describe(Engine::TypeBuilder<ParametrizedMeshesController>& type) {
    DescribeBase(type);
    type.Field("normalizedValueClipping", &ParametrizedMeshesController::normalizedValueClipping);
}

void ParametrizedMeshesController::Created() {
    for (const Engine::Ref<MaterialParameterController>& mesh : meshes) {
        MaterialParameterController* controller = mesh.Get();
        if (controller == nullptr) {
            continue;
        }
        // The bare controller pointer is valid inside the handler because the event belongs to
        // that controller. With a clipping of 0.1, a normalized 0 hides the object and 0.25 shows
        // it; the comparison below skips SetActive on the many tween steps that change nothing.
        controller->NormalizedValueChanged.Add(this, [this, controller](float value) {
            Engine::Object& object = controller->GetObject();
            const bool shown = value >= normalizedValueClipping;
            if (object.IsActiveSelf() != shown) {
                object.SetActive(shown);
            }
        });
        // Has to follow the subscription, since the event it raises gives the mesh its first
        // visibility.
        controller->SetCurrentValue(controller->minimumValue);
    }
    // Runs last, so disableOnAwake has the final word over the visibility set in the loop. A
    // random pick made there only records the choice, as OnCurrentSelected is empty in this class;
    // the mesh appears once its value reaches the clipping bound.
    AdditionalMeshesController::Created();
}

// Replaces the base version, which deactivates the object directly. Here the minimum value travels
// through NormalizedValueChanged and the handler from Created decides the visibility.
void ParametrizedMeshesController::TryDeselectCurrent() {
    if (MaterialParameterController* selected = GetCurrentSelected()) {
        selected->SetCurrentValue(selected->minimumValue);
        SetCurrentSelected(nullptr);
    }
}

void ModelMaterialsController::Describe(Engine::TypeBuilder<ModelMaterialsController>& type) {
    type.Field("targetRenderer", &ModelMaterialsController::targetRenderer)
        .Field("mainMaterialsIndexes", &ModelMaterialsController::mainMaterialsIndexes)
        .Method("ReturnInitialMainMaterials", &ModelMaterialsController::ReturnInitialMainMaterials)
        .Method("ReturnInitialMaterials", &ModelMaterialsController::ReturnInitialMaterials);
}

void ModelMaterialsController::Created() {
    if (const Engine::Renderer* renderer = targetRenderer.Get()) {
        const auto materials = renderer->GetMaterials();
        // Copies the shared pointers rather than keeping the span, so the first materials stay
        // alive and listed after the renderer's slots are replaced.
        initialMaterials.assign(materials.begin(), materials.end());
    }
}

std::shared_ptr<const Engine::Material> ModelMaterialsController::GetActiveMaterial() const {
    const Engine::Renderer* renderer = targetRenderer.Get();
    return renderer != nullptr ? renderer->GetMaterial() : nullptr;
}

// The span owns nothing, so a caller that needs the list after a swap has to copy it, as Created
// does. Without a renderer it is empty.
std::span<const std::shared_ptr<const Engine::Material>> ModelMaterialsController::GetActiveMaterials() const {
    const Engine::Renderer* renderer = targetRenderer.Get();
    return renderer != nullptr ? renderer->GetMaterials() : std::span<const std::shared_ptr<const Engine::Material>>();
}

void ModelMaterialsController::ChangeMaterialTo(std::shared_ptr<const Engine::Material> newMaterial,
                                                int materialIndex) {
    if (Engine::Renderer* renderer = targetRenderer.Get()) {
        renderer->SetMaterial(materialIndex, std::move(newMaterial));
    }
    OnCustomMaterialsSet.Raise();
}

// Raises OnCustomMaterialsSet once per slot through ChangeMaterialTo and once more at the end: two
// main slots give three events. Handlers must therefore bear repeats, as TryChangeToCustom does by
// writing the same coordinates again.
void ModelMaterialsController::ChangeMainMaterialsTo(const std::shared_ptr<const Engine::Material>& newMaterial) {
    for (const int slot : mainMaterialsIndexes) {
        ChangeMaterialTo(newMaterial, slot);
    }
    OnCustomMaterialsSet.Raise();
}

void ModelMaterialsController::ChangeMaterialsTo(std::vector<std::shared_ptr<const Engine::Material>> newMaterials) {
    if (Engine::Renderer* renderer = targetRenderer.Get()) {
        renderer->SetMaterials(std::move(newMaterials));
    }
}

// Raises no event itself; ReturnInitialMainMaterials raises a single one after its last slot. An
// index outside the saved list is ignored, so with three saved materials index 3 does nothing.
void ModelMaterialsController::ReturnInitialMaterial(int materialIndex) {
    Engine::Renderer* renderer = targetRenderer.Get();
    const auto slot = static_cast<std::size_t>(materialIndex);
    if (renderer == nullptr || materialIndex < 0 || slot >= initialMaterials.size()) {
        return;
    }
    renderer->SetMaterial(materialIndex, initialMaterials[slot]);
}

void ModelMaterialsController::ReturnInitialMainMaterials() {
    for (const int slot : mainMaterialsIndexes) {
        ReturnInitialMaterial(slot);
    }
    OnInitialMaterialsSet.Raise();
}

void ModelMaterialsController::ReturnInitialMaterials() {
    if (Engine::Renderer* renderer = targetRenderer.Get()) {
        // Passed without a move, so the saved list remains for the next return.
        renderer->SetMaterials(initialMaterials);
    }
    OnInitialMaterialsSet.Raise();
}

void ModelMaterialsUvsSwapper::Describe(Engine::TypeBuilder<ModelMaterialsUvsSwapper>& type) {
    type.Field("targetMeshRenderer", &ModelMaterialsUvsSwapper::targetMeshRenderer)
        .Field("initialUvsIndex", &ModelMaterialsUvsSwapper::initialUvsIndex)
        .Field("customUvsIndex", &ModelMaterialsUvsSwapper::customUvsIndex);
}

void ModelMaterialsUvsSwapper::Created() {
    controller = GetComponent<ModelMaterialsController>();
    if (!controller) {
        throw Engine::Error(
            Engine::Format("'{0}' has a ModelMaterialsUvsSwapper without a ModelMaterialsController beside it.",
                           GetObject().GetName()));
    }
    // Subscribed only after the check above has passed; each pair of owner and method here must
    // match a Remove in Destroyed.
    controller->OnInitialMaterialsSet.Add(this, &ModelMaterialsUvsSwapper::TryChangeToInitial);
    controller->OnCustomMaterialsSet.Add(this, &ModelMaterialsUvsSwapper::TryChangeToCustom);
    if (const Engine::SkinnedMeshRenderer* renderer = targetMeshRenderer.Get()) {
        if (const std::shared_ptr<Engine::Mesh> mesh = renderer->GetSharedMesh()) {
            // Both sets are copied up front because TryChangeToCustom overwrites the initial
            // channel, after which the mesh no longer holds the first coordinates.
            const auto initial = mesh->GetUvs(initialUvsIndex);
            const auto custom = mesh->GetUvs(customUvsIndex);
            initialUvs.assign(initial.begin(), initial.end());
            customUvs.assign(custom.begin(), custom.end());
        }
    }
}

void ModelMaterialsUvsSwapper::Destroyed() {
    // The controller may have been destroyed first; its events went with it, and nothing is left
    // to remove.
    if (ModelMaterialsController* alive = controller.Get()) {
        alive->OnInitialMaterialsSet.Remove(this, &ModelMaterialsUvsSwapper::TryChangeToInitial);
        alive->OnCustomMaterialsSet.Remove(this, &ModelMaterialsUvsSwapper::TryChangeToCustom);
    }
}

void ModelMaterialsUvsSwapper::TryChangeToInitial() {
    if (const Engine::SkinnedMeshRenderer* renderer = targetMeshRenderer.Get()) {
        if (const std::shared_ptr<Engine::Mesh> mesh = renderer->GetSharedMesh()) {
            mesh->SetUvs(initialUvsIndex, initialUvs);
        }
    }
}

void ModelMaterialsUvsSwapper::TryChangeToCustom() {
    if (const Engine::SkinnedMeshRenderer* renderer = targetMeshRenderer.Get()) {
        if (const std::shared_ptr<Engine::Mesh> mesh = renderer->GetSharedMesh()) {
            // Writes to the initial channel, not the custom one: with the default indexes, channel
            // 0 receives the coordinates copied from channel 1.
            mesh->SetUvs(initialUvsIndex, customUvs);
        }
    }
}

}  // namespace Kestrova::Vortane::Toolkit
