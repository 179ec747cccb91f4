#pragma once

namespace Engine {

class TypeRegistry;

/// Adds the described types of sound, for data to name.
void AddAudioTypes(TypeRegistry& registry);

}  // namespace Engine
