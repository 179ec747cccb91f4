#pragma once

#include <memory>
#include <string_view>

namespace Engine {

class Asset;
class Object;

/// Where bindings from content find it. The application binds one over its assets in the container; bindings
/// that load from content resolve it when they make their instance.
class ContentLoader {
public:
    virtual ~ContentLoader() = default;
    /// The settings asset at a content path, or null when there is none.
    virtual std::shared_ptr<const Asset> LoadAsset(std::string_view path) = 0;
    /// The root object of the template at a content path, or null when there is none. The handle keeps the
    /// template loaded; the container clones it and lets go.
    virtual std::shared_ptr<const Object> LoadTemplate(std::string_view path) = 0;
};

}  // namespace Engine
