#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the described types of the tweens, for data to name.
void AddTweenTypes(TypeRegistry& registry);

}  // namespace Engine
