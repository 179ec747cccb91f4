#pragma once

#include <string>

namespace Engine {

/// A settings asset: design values read from a content file, shared and never changed once loaded.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    /// The content path it was loaded from; empty for one made in code.
    const std::string& GetPath() const { return path; }
    void SetPath(std::string contentPath) { path = std::move(contentPath); }

private:
    std::string path;
};

}  // namespace Engine
