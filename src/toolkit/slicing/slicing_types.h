#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the slicable object, for data to name.
void AddSlicingTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
