#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the described types of the characters' look and body: material and mesh controllers, particle anchors, the
/// ragdoll and the detectors, for data to name.
void AddViewTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
