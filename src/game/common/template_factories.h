#pragma once

#include <string_view>

#include "engine/assets/template.h"
#include "engine/scene/injected.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Game {

/// Gives the template of T for an identifier.
template <class T>
class IFactoryPrefabProvider {
public:
    virtual ~IFactoryPrefabProvider() = default;

    virtual Engine::Template<T> GetPrefab(std::string_view identifier) const = 0;
};

/// Makes injected instances of templates of T.
template <class T>
class BaseFactoryFromTemplate {
public:
    virtual ~BaseFactoryFromTemplate() = default;

    /// An instance under `parent` (in the active scene without one), its components injected as they are created.
    virtual T& CreateFromTemplate(const Engine::Template<T>& prefab, Engine::Object* parent) {
        return prefab.Instantiate({.parent = parent});
    }
};

/// Makes injected instances of the template that a settings asset gives for an identifier. A subclass describes
/// the injection of `provider`.
template <class T, class Provider>
class BaseFactoryFromSettings {
public:
    virtual ~BaseFactoryFromSettings() = default;

    /// An instance without a parent; the container's error when the provider has no template.
    T& Create(std::string_view identifier) { return provider->GetPrefab(identifier).Instantiate(); }

protected:
    Engine::Injected<const Provider> provider;
};

}  // namespace Kestrova::Vortane::Game
