/*
 * Loads meshes, models and textures by content path and keeps each success in a map, so that
 * asking again gives the same object. A mesh is looked up among the cached and added ones first,
 * then in glTF models, then in shape files. Field readers reach the newest instance through
 * Current and use the overloads that take a data node, which report a missing file at that node.
 * Failed lookups are not remembered here.
 */
#include "engine/render/render_assets.h"

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_shape.h"

namespace Engine {
namespace {

RenderAssets* current = nullptr;

}  // namespace

// Instances nest: each remembers the one before it and its destructor puts that one back, so they
// must be destroyed in the reverse order of their making.
RenderAssets::RenderAssets() : previous(current) {
    current = this;
}

RenderAssets::~RenderAssets() {
    if (current == this) {
        current = previous;
    }
}

RenderAssets& RenderAssets::Current() {
    if (current == nullptr) {
        throw Error("No render assets exist: make the application's RenderAssets before loading meshes or textures.");
    }
    return *current;
}

RenderAssets* RenderAssets::TryCurrent() {
    return current;
}

// The mesh must not be null. It replaces one already known under the path, while holders of the
// old mesh keep theirs.
void RenderAssets::AddMesh(std::string path, std::shared_ptr<Mesh> mesh) {
    if (mesh->GetName().empty()) {
        mesh->SetName(path);
    }
    meshes[std::move(path)] = std::move(mesh);
}

std::shared_ptr<Mesh> RenderAssets::LoadMesh(std::string_view path) {
    if (const auto found = meshes.find(path); found != meshes.end()) {
        return found->second;
    }
    // "Models/Imp#Head" splits into the file "Models/Imp" and the mesh "Head"; without a '#', hash
    // is npos and the whole path is the file.
    const std::size_t hash = path.find('#');
    const std::string_view filePath = path.substr(0, hash);
    const ImportedModel* model = LoadModel(filePath);
    if (model == nullptr) {
        // Reached only when no model has this path, so a model wins over a shape of the same name.
        // A path with a '#' never names a shape.
        if (hash == std::string_view::npos && Content::Current().FindFile(filePath, ".json")) {
            const auto shape = Resources::Load<MeshShape>(filePath);
            std::shared_ptr<Mesh> mesh = shape->GetMesh();
            meshes.emplace(std::string(path), mesh);
            return mesh;
        }
        return nullptr;
    }
    std::shared_ptr<Mesh> mesh;
    if (hash == std::string_view::npos) {
        mesh = model->meshes.front();
    } else {
        mesh = model->Find(path.substr(hash + 1));
    }
    if (mesh) {
        // Keyed by the full path: "Models/Imp" and "Models/Imp#Head" are separate entries that may
        // share one mesh.
        meshes.emplace(std::string(path), mesh);
    }
    return mesh;
}

// The pointer stays valid as long as this object, because a map's entries do not move when others
// are added and none is removed.
const ImportedModel* RenderAssets::LoadModel(std::string_view path) {
    if (const auto found = models.find(path); found != models.end()) {
        return &found->second;
    }
    Content& content = Content::Current();
    std::optional<std::filesystem::path> file = content.FindFile(path, ".glb");
    std::string extension = ".glb";
    if (!file) {
        file = content.FindFile(path, ".gltf");
        extension = ".gltf";
    }
    if (!file) {
        return nullptr;
    }
    return &models.emplace(std::string(path), ImportGltf(*file, std::string(path) + extension)).first->second;
}

std::shared_ptr<Mesh> RenderAssets::LoadMesh(const DataNode& node) {
    const std::string path = node.AsText();
    std::shared_ptr<Mesh> mesh;
    try {
        mesh = LoadMesh(path);
    } catch (const DataError&) {
        // A DataError passes through unchanged; any other Error becomes a failure at the node that
        // named the path.
        throw;
    } catch (const Error& refused) {
        node.Fail("{0}", refused.what());
    }
    if (!mesh) {
        node.Fail("There is no mesh \"{0}\": the content has no model {0}.glb, {0}.gltf or shape {0}.json with it.",
                  path);
    }
    return mesh;
}

std::shared_ptr<const Texture> RenderAssets::LoadTexture(std::string_view path) {
    if (const auto found = textures.find(path); found != textures.end()) {
        return found->second;
    }
    const std::optional<std::filesystem::path> file = Content::Current().FindFile(path, "");
    if (!file) {
        return nullptr;
    }
    // Graphics that draw only when asked, as for screenshots, may never upload it: keep the file's bytes until then.
    const Graphics* graphics = Graphics::TryCurrent();
    // Without graphics the answer is Kept. The choice is made at the first load and stays with the
    // cached texture, even if graphics are made later.
    const TexturePixels keep =
        graphics != nullptr && !graphics->DrawsEveryFrame() ? TexturePixels::OnDemand : TexturePixels::Kept;
    std::shared_ptr<const Texture> texture = Texture::LoadPng(*file, std::string(path), keep);
    textures.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<const Texture> RenderAssets::LoadTexture(const DataNode& node) {
    const std::string path = node.AsText();
    std::shared_ptr<const Texture> texture;
    try {
        texture = LoadTexture(path);
    } catch (const DataError&) {
        throw;
    } catch (const Error& refused) {
        node.Fail("{0}", refused.what());
    }
    if (!texture) {
        node.Fail("There is no texture \"{0}\" in the content.", path);
    }
    return texture;
}

// A JSON null gives no mesh without asking for the current assets, so such data can be read when
// none exist.
void FieldTraits<std::shared_ptr<Mesh>>::Read(const DataNode& node, std::shared_ptr<Mesh>& value, LoadContext&) {
    value = node.GetJson().IsNull() ? nullptr : RenderAssets::Current().LoadMesh(node);
}

}  // namespace Engine
