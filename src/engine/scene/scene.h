#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/referable.h"

namespace Engine {

class Object;

/// A set of root objects that load and unload together. Several are open at once; one of them is active, and
/// objects made without a parent join it.
class Scene final : public Referable {
public:
    ~Scene() override;

    const std::string& GetName() const { return name; }
    /// Its objects exist and run: between activation and unloading.
    bool IsLoaded() const { return live; }
    /// The scene that keeps objects across loads.
    bool IsPersistent() const { return persistent; }

    std::size_t GetRootCount() const { return roots.size(); }
    Object& GetRoot(std::size_t index) const { return *roots.at(index); }
    /// The first root with this name, or null.
    Object* FindRoot(std::string_view rootName) const;

    /// Fills the injected members of a new object tree of this scene before it is created; the scene's container
    /// sets it. Without one, the world's default applies.
    void SetInjector(std::function<void(Object&)> inject) { injector = std::move(inject); }
    const std::function<void(Object&)>& GetInjector() const { return injector; }

private:
    friend class World;
    friend class Object;

    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}

    std::string name;
    std::vector<std::unique_ptr<Object>> roots;
    std::function<void(Object&)> injector;
    bool live = false;
    bool persistent = false;
};

}  // namespace Engine
