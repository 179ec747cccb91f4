#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the progress bars and the staged bar, for data to name.
void AddProgressTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
