#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the damage contract's described types: receivers, the stand-in target and the modifier creators.
void AddDamageTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
