#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the described types of the characters' animators, for data to name.
void AddAnimationTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
