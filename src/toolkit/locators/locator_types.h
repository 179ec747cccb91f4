#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Adds the cast and sphere locators and their testers, for data to name.
void AddLocatorTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Toolkit
