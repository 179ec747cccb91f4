#pragma once

namespace Engine {
class Application;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane {

/// Adds every described type of the game that its data may name, folder by folder.
void AddTypes(Engine::TypeRegistry& registry);

/// Sets a new application up to start the game: the stand-ins of the outside services, the code libraries whose
/// modules the scene "Loader" installs, and the first scene, "Splash". The player's program and the developer's share
/// this, so that both run the same game.
void InstallModules(Engine::Application& application);

/// Sets a new application up with the game's services alone and returns once they have started: the same stand-ins,
/// modules and start-up steps, without the splash and the first scene. A test scene that needs the game's services
/// opens over this.
void InstallServices(Engine::Application& application);

}  // namespace Kestrova::Vortane
