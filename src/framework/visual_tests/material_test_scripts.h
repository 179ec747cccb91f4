#pragma once

#include <memory>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Engine {
class MeshRenderer;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// Spins its object about the world's vertical axis at one degree per second of game time.
class RotateY final : public Engine::Component {
protected:
    void Update() override;
};

/// Puts a "Switch" button at the screen's top left that swaps the materials of every mesh in the open scenes between
/// two lists, pair by pair, and back on the next press.
class MaterialsTestSwitchScript final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MaterialsTestSwitchScript>& type) {
        type.Field("originalMaterials", &MaterialsTestSwitchScript::originalMaterials)
            .Field("replacementMaterials", &MaterialsTestSwitchScript::replacementMaterials)
            .Method("Switch", &MaterialsTestSwitchScript::Switch);
    }

    void Switch();
    /// Every mesh renderer that shows `original` as its first material shows `replacement` instead.
    void ReplaceMat(const std::shared_ptr<const Engine::Material>& original,
                    const std::shared_ptr<const Engine::Material>& replacement);
    void ReplaceMat(Engine::MeshRenderer& mesh, const std::shared_ptr<const Engine::Material>& replacement);
    /// The mesh renderers on active objects of the open scenes whose first material is `original`.
    std::vector<Engine::MeshRenderer*> FindAllMeshesWith(const std::shared_ptr<const Engine::Material>& original) const;
    /// True while the replacements are on screen.
    bool IsReplaced() const { return currentMode; }

    std::vector<std::shared_ptr<const Engine::Material>> originalMaterials;
    /// Entry i takes the place of original entry i, so there are at least as many.
    std::vector<std::shared_ptr<const Engine::Material>> replacementMaterials;

protected:
    void Created() override;

private:
    bool currentMode = false;
};

/// Adds the described types of the scripts for visual tests, for data to name.
void AddVisualTestTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
