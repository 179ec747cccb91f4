#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the state machine's described types, for data to name.
void AddStateTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
