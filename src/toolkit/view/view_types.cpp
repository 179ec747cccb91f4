/*
 * Registers the view types one by one in the registry that the caller passes. RagdollBones gets no
 * entry of its own here, though both Ragdoll and RagdollTriggersCreator hold one as a field.
 */
#include "toolkit/view/view_types.h"

#include "engine/scene/type_registry.h"
#include "toolkit/view/detectors.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/particles_placeholder.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Toolkit {

void AddViewTypes(Engine::TypeRegistry& registry) {
    registry.Add<BlendShapeTweener>();
    registry.Add<MaterialParameterController>();
    registry.Add<ParametrizedMeshesController>();
    registry.Add<ModelMaterialsController>();
    registry.Add<ModelMaterialsUvsSwapper>();
    registry.Add<ParticlesPlaceholder>();
    registry.Add<Ragdoll>();
    registry.Add<RagdollTriggersCreator>();
    registry.Add<RaycastDetector>();
    registry.Add<TransformPathAligner>();
}

}  // namespace Kestrova::Vortane::Toolkit
