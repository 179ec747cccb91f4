#pragma once

#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// A named list kept in a settings asset.
class IRegistry {
public:
    virtual ~IRegistry() = default;

    virtual const std::string& GetRegistryId() const = 0;
};

template <class T>
class ITypedRegistry : public IRegistry {
public:
    /// A new copy on every call, so that no caller changes the asset.
    virtual std::vector<T> Registry() const = 0;
};

/// A settings asset that lists values for the designers: `{"type": "...", "registryId": "...", "registry": [...]}`.
template <class T>
class SerializedRegistry : public Engine::Asset, public ITypedRegistry<T> {
public:
    template <class D>
    static void DescribeBase(Engine::TypeBuilder<D>& type) {
        type.Field("registryId", &SerializedRegistry::registryId).Field("registry", &SerializedRegistry::registry);
    }

    std::vector<T> Registry() const override { return registry; }
    const std::string& GetRegistryId() const override { return registryId; }

    std::string registryId;
    std::vector<T> registry;
};

}  // namespace Kestrova::Vortane::Game
