#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the armory's weapons, processors, launchers, projectiles, sources, reactors and their helpers, for data to
/// name.
void AddArmoryTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
