#pragma once

namespace Engine {
class Application;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane {

/// Adds every described type of the game that its data may name, folder by folder.
void AddTypes(Engine::TypeRegistry& registry);

/// Installs the game's modules into a new application, in the order in which they depend on each other. The player's
/// program and the developer's share this list, so that both run the same game.
void InstallModules(Engine::Application& application);

}  // namespace Kestrova::Vortane
