#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Dev {

/// Adds the test scenes' own glue, which only the developer's program knows, for data to name.
void AddShowcaseTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Dev
