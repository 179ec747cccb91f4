#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/gltf_import.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/field_traits.h"

namespace Engine {

class Content;

/// The meshes and textures of one application's content, each read once and then shared. Models are glTF files
/// ("Models/Imp" is Models/Imp.glb or .gltf; "Models/Imp#Head" picks a mesh by name), shapes are MeshShape files,
/// textures are PNG files named with their extension. Main thread only; needs no graphics card.
class RenderAssets {
public:
    RenderAssets();
    RenderAssets(const RenderAssets&) = delete;
    RenderAssets& operator=(const RenderAssets&) = delete;
    ~RenderAssets();

    /// The assets of the running application; throws Error when there is none.
    static RenderAssets& Current();
    static RenderAssets* TryCurrent();

    /// Null when there is no such model or shape; a damaged file throws DataError naming it.
    std::shared_ptr<Mesh> LoadMesh(std::string_view path);
    /// The whole glTF model ("Models/Imp"), with its nodes and animations; null when there is none.
    const ImportedModel* LoadModel(std::string_view path);
    /// Null when there is no such file; a damaged file throws DataError naming it.
    std::shared_ptr<const Texture> LoadTexture(std::string_view path);
    /// A mesh made in code that content can then name by `path`.
    void AddMesh(std::string path, std::shared_ptr<Mesh> mesh);

    /// The same for a field of data: fails on `node` when there is no such file.
    std::shared_ptr<Mesh> LoadMesh(const DataNode& node);
    std::shared_ptr<const Texture> LoadTexture(const DataNode& node);

private:
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
    std::map<std::string, ImportedModel, std::less<>> models;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
    RenderAssets* previous = nullptr;
};

/// A mesh in data is its content path (see RenderAssets). Clones share it.
template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
    static void Read(const DataNode& node, std::shared_ptr<Mesh>& value, LoadContext& context);
    static void Copy(std::shared_ptr<Mesh>& target, const std::shared_ptr<Mesh>& source, CloneContext&) {
        target = source;
    }
    static Json Write(const std::shared_ptr<Mesh>& value, WriteContext&) {
        return value ? Json(value->GetName()) : Json();
    }
};

/// A texture in data is the content path of its PNG file, with the extension.
template <>
struct FieldTraits<std::shared_ptr<const Texture>> {
    static void Read(const DataNode& node, std::shared_ptr<const Texture>& value, LoadContext&) {
        value = node.GetJson().IsNull() ? nullptr : RenderAssets::Current().LoadTexture(node);
    }
    static void Copy(std::shared_ptr<const Texture>& target, const std::shared_ptr<const Texture>& source,
                     CloneContext&) {
        target = source;
    }
    static Json Write(const std::shared_ptr<const Texture>& value, WriteContext&) {
        return value ? Json(value->GetName()) : Json();
    }
};

}  // namespace Engine
