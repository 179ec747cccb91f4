#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the animator and its graph, for data to name.
void AddAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
