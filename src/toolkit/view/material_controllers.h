#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/parameter_set.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/utils/tools.h"

namespace Kestrova::Vortane::Toolkit {

/// The random source of the running application, or one of its own where none runs, as in a bare test world.
Engine::Random& ViewRandom();

/// Slides one blend shape of the skinned mesh on its object between two bounds.
class BlendShapeTweener final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<BlendShapeTweener>& type);

    float GetCurrentValue() const { return currentValue; }
    /// Applies the value at once.
    void SetCurrentValue(float value);
    /// A tweened change from the weight shown to `value`; completes when the change ends or a newer one replaces it.
    Engine::Task<> ChangeValueTo(float value);
    Engine::Task<> ChangeToMax() { return ChangeValueTo(maximumValue); }
    Engine::Task<> ChangeToMin() { return ChangeValueTo(minimumValue); }
    void InstantChangeToMax() { SetCurrentValue(maximumValue); }
    void InstantChangeToMin() { SetCurrentValue(minimumValue); }

    int targetKeyIndex = 0;
    float initialValue = 0.0F;
    float minimumValue = 0.0F;
    float maximumValue = 1.0F;
    /// Seconds per unit of change.
    float normalizedSpeed = 1.0F;
    Engine::Ease changeEase = Engine::Ease::InOutQuad;
    bool useStartTweening = false;
    float startTweeningTargetValue = 1.0F;

private:
    void Created() override;

    Engine::Ref<Engine::SkinnedMeshRenderer> targetRenderer;
    float currentValue = 1.0F;
    Engine::Tween changeTween;
};

/// Slides a float parameter of some material slots of a renderer between two bounds, through the renderer's
/// per-slot overrides, so that the materials themselves stay as they are.
class MaterialParameterController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MaterialParameterController>& type);

    float GetCurrentValue() const { return currentValue; }
    /// Applies the value to every target slot at once, raising NormalizedValueChanged once per slot.
    void SetCurrentValue(float value);
    /// A tweened change to `value`. It starts from the value last set, or from the first target slot's material
    /// before any was set; completes when the change ends or a newer one replaces it.
    Engine::Task<> ChangeValueTo(float value);
    Engine::Task<> ChangeToMax() { return ChangeValueTo(maximumValue); }
    Engine::Task<> ChangeToMin() { return ChangeValueTo(minimumValue); }
    void InstantChangeToMax() { SetCurrentValue(maximumValue); }
    void InstantChangeToMin() { SetCurrentValue(minimumValue); }
    /// Where the value stands between the bounds, from 0 to 1; 0 when the bounds are equal.
    float GetNormalizedValue() const;

    /// Raised with the normalized value each time a value is applied to a slot.
    Engine::Event<float> NormalizedValueChanged;

    Engine::Ref<Engine::Renderer> targetRenderer;
    std::vector<int> targetMaterialIndexes;
    std::string parameterName;
    float minimumValue = 0.0F;
    float maximumValue = 1.0F;
    float normalizedSpeed = 1.0F;
    Engine::Ease changeEase = Engine::Ease::InOutQuad;

private:
    float currentValue = 1.0F;
    bool valueSet = false;
    Engine::Tween changeTween;
    Engine::PropertyBlock block;
};

/// Extra meshes of a character (shells, crusts, webs) of which one at a time is chosen.
template <class T>
class AdditionalMeshesController : public Engine::Component {
public:
    template <class D>
    static void DescribeBase(Engine::TypeBuilder<D>& type) {
        type.Field("meshes", &AdditionalMeshesController::meshes)
            .Field("disableOnAwake", &AdditionalMeshesController::disableOnAwake)
            .Field("selectRandomOnAwake", &AdditionalMeshesController::selectRandomOnAwake)
            .Method("SelectRandom", &D::SelectRandom);
    }

    T* GetCurrentSelected() const { return currentSelected.Get(); }

    /// Lets go of the current choice and picks one of `meshes` at random.
    void SelectRandom() {
        TryDeselectCurrent();
        currentSelected = Framework::RandomElement(meshes, ViewRandom());
        OnCurrentSelected();
    }
    virtual void TryDeselectCurrent() {
        if (T* selected = currentSelected.Get()) {
            selected->GetObject().SetActive(false);
            currentSelected = {};
        }
    }

    std::vector<Engine::Ref<T>> meshes;
    bool disableOnAwake = true;
    bool selectRandomOnAwake = true;

protected:
    void Created() override {
        if (disableOnAwake) {
            for (const Engine::Ref<T>& mesh : meshes) {
                if (T* alive = mesh.Get()) {
                    alive->GetObject().SetActive(false);
                }
            }
        }
        if (selectRandomOnAwake) {
            SelectRandom();
        }
    }
    virtual void OnCurrentSelected() {
        if (T* selected = currentSelected.Get()) {
            selected->GetObject().SetActive(true);
        }
    }
    void SetCurrentSelected(T* selected) { currentSelected = selected; }

private:
    Engine::Ref<T> currentSelected;
};

/// Overlay meshes driven by their own parameter: each shows while its normalized value reaches the clipping bound.
class ParametrizedMeshesController final : public AdditionalMeshesController<MaterialParameterController> {
public:
    static void Describe(Engine::TypeBuilder<ParametrizedMeshesController>& type);

    /// Puts the current choice's parameter back to its minimum, which hides it, and forgets it.
    void TryDeselectCurrent() override;

    float normalizedValueClipping = 0.0F;

protected:
    void Created() override;
    void OnCurrentSelected() override {}
};

/// Swaps whole materials of a renderer for effect materials and back. Only the renderer's list of references
/// changes: the materials themselves are shared and never touched.
class ModelMaterialsController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ModelMaterialsController>& type);

    std::span<const std::shared_ptr<const Engine::Material>> GetInitialMaterials() const { return initialMaterials; }
    std::shared_ptr<const Engine::Material> GetActiveMaterial() const;
    std::span<const std::shared_ptr<const Engine::Material>> GetActiveMaterials() const;

    void ChangeMaterialTo(std::shared_ptr<const Engine::Material> newMaterial, int materialIndex);
    void ChangeMainMaterialsTo(const std::shared_ptr<const Engine::Material>& newMaterial);
    void ChangeMaterialsTo(std::vector<std::shared_ptr<const Engine::Material>> newMaterials);
    void ReturnInitialMaterial(int materialIndex);
    void ReturnInitialMainMaterials();
    void ReturnInitialMaterials();

    Engine::Event<> OnCustomMaterialsSet;
    Engine::Event<> OnInitialMaterialsSet;

    Engine::Ref<Engine::Renderer> targetRenderer;
    std::vector<int> mainMaterialsIndexes{0};

private:
    void Created() override;

    std::vector<std::shared_ptr<const Engine::Material>> initialMaterials;
};

/// Puts a second set of texture coordinates into the mesh's first channel while custom materials are on, and the
/// first set back with the initial materials. It writes the mesh itself, which every renderer of it shares.
class ModelMaterialsUvsSwapper final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ModelMaterialsUvsSwapper>& type);

    Engine::Ref<Engine::SkinnedMeshRenderer> targetMeshRenderer;
    int initialUvsIndex = 0;
    int customUvsIndex = 1;

private:
    void Created() override;
    void Destroyed() override;
    void TryChangeToInitial();
    void TryChangeToCustom();

    std::vector<Engine::Vector2> initialUvs;
    std::vector<Engine::Vector2> customUvs;
    Engine::Ref<ModelMaterialsController> controller;
};

}  // namespace Kestrova::Vortane::Toolkit
