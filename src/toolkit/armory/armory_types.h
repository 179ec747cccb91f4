#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the armory's weapons, processors, launchers, projectiles, sources, reactors, providers, spawners and
/// utilizers, for data to name.
void AddArmoryTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
