#pragma once

#include <string>

namespace Engine {

class DataNode;
class TypeInfo;

/// A settings asset: design values read from a content file, shared and never changed once loaded.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    /// The content path it was loaded from; empty for one made in code or written inline in another file.
    const std::string& GetPath() const { return path; }
    void SetPath(std::string contentPath) { path = std::move(contentPath); }

    /// After every field has been read from `node`: fails through the node, naming the field, where the fields do
    /// not fit together (a name that refers to nothing, say).
    virtual void CheckRead(const DataNode& node) const { static_cast<void>(node); }

    /// The description it was read as; null for one made in code.
    const TypeInfo* GetType() const { return type; }
    void SetType(const TypeInfo& described) { type = &described; }

private:
    std::string path;
    const TypeInfo* type = nullptr;
};

}  // namespace Engine
