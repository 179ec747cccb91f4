#pragma once

#include <utility>
#include <vector>

#include "engine/async/event.h"

namespace Engine {

class Container;
class Scene;
class World;

/// Gives every scene that opens a container of its own below the application's: the scene's installers bind
/// into it, it starts before the scene's objects are injected from it, and it is disposed when the scene has
/// unloaded. The application's container injects everything else: the objects kept across loads. It lives within
/// the lives of the world and of the application's container.
class SceneContainers {
public:
    SceneContainers(World& world, Container& application);
    SceneContainers(const SceneContainers&) = delete;
    SceneContainers& operator=(const SceneContainers&) = delete;
    /// Leaves the world as it found it; the scene containers go with the application's.
    ~SceneContainers();

    /// The container of an open scene, or null.
    Container* Find(const Scene& scene) const;

    /// A scene's container is made and not yet started: the scene's installers bind here. An installer that
    /// fails is reported, and the scene opens all the same.
    Event<Scene&, Container&> Installing;

private:
    void Open(Scene& scene);
    void Close(Scene& scene);

    World& world;
    Container& application;
    std::vector<std::pair<const Scene*, Container*>> opened;
};

}  // namespace Engine
