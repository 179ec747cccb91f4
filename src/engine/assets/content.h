#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace Engine {

class Asset;
class DataNode;
class Object;
class TemplateAsset;
class TypeInfo;
class TypeRegistry;
class World;

namespace Detail {
class ObjectBuilder;
class ContentContext;
}  // namespace Detail

/// One fault that the content check found: where it is and what is wrong.
struct ContentFault {
    std::string file;
    /// A path such as `components[0].sinkDelay`; empty where the fault concerns the whole file.
    std::string field;
    std::string reason;

    friend auto operator<=>(const ContentFault&, const ContentFault&) = default;
};

/// A scene file read and parsed, waiting to be built.
struct SceneFile {
    std::string name;
    /// The content path with its extension, as messages name it.
    std::string file;
    Json json;
};

/// The content folder of one application: it turns content paths such as "Enemies/Imp" into files, and reads and
/// builds each template, settings asset and text once, sharing the result. A path that would leave the folder (an
/// absolute one, "..", a symbolic link out, a NUL) is refused, since paths can come from remote configuration.
/// Main thread only.
class Content {
public:
    /// `types` are the types that the data may name; it must outlive the content.
    Content(std::filesystem::path root, const TypeRegistry& types);
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    ~Content();

    /// The content of the running application; throws Error when there is none.
    static Content& Current();
    static Content* TryCurrent();

    const std::filesystem::path& GetRoot() const { return root; }
    const TypeRegistry& GetTypes() const { return types; }

    /// Throws Error, naming the path, for one that would leave the content folder or is malformed.
    static void CheckPath(std::string_view path);
    /// The file of a content path with this extension, or none when there is no such file. Throws Error for a path
    /// that CheckPath refuses or a file that a symbolic link puts outside the folder.
    std::optional<std::filesystem::path> FindFile(std::string_view path, std::string_view extension) const;
    /// Content paths without extension of the files with this extension in a folder and its sub-folders, sorted.
    /// An empty folder names the whole content.
    std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension) const;

    /// Null when there is no such file; a fault of the file throws DataError.
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view path);
    /// Null when there is no such file; a file that is not a settings asset throws DataError.
    std::shared_ptr<const Asset> LoadAsset(std::string_view path);
    /// The same loads, which also add to `added` the path of every template and settings asset that they put in the
    /// cache (the file itself, its bases, what its fields name), so that whoever unloads it can forget them too.
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view path, std::vector<std::string>& added);
    std::shared_ptr<const Asset> LoadAsset(std::string_view path, std::vector<std::string>& added);
    /// The settings assets in a folder and its sub-folders in sorted path order; templates there are passed over.
    std::vector<std::shared_ptr<const Asset>> LoadAllAssets(std::string_view folder);
    /// The templates in a folder and its sub-folders in sorted path order; settings assets there are passed over.
    std::vector<std::shared_ptr<const TemplateAsset>> LoadAllTemplates(std::string_view folder);
    /// The text of `<path>.json` or `<path>.txt`, or of the file `path` names with its own extension.
    std::optional<std::string> LoadText(std::string_view path);

    /// Drops a template, settings asset or text from the cache, so that the next load reads its file again. Whoever
    /// holds it keeps it, since templates and assets are shared and never change. Not while a file is being built.
    void Forget(std::string_view path);

    /// Reads "Scenes/<name>.json"; throws Error when there is none and DataError when it is not JSON.
    SceneFile ReadScene(std::string_view name);
    /// Builds the roots that a scene file lists, outside any scene, in their order. Throws DataError for bad content.
    std::vector<std::unique_ptr<Object>> BuildScene(const SceneFile& scene, World& world);

    /// Loads and instantiates every template, settings asset and scene, and collects every fault instead of stopping
    /// at the first. Files under `plainDataFolders` are data that code reads as text, and are left out.
    std::vector<ContentFault> CheckAll(const std::vector<std::string>& plainDataFolders = {});

    /// JSON files read and parsed so far, for the statistics: instantiating never adds to it.
    std::int64_t CountFilesParsed() const { return filesParsed; }

private:
    /// The JSON file of a template or settings asset that data refers to; fails on the node, naming the kind, when
    /// the path is refused or nothing has it.
    std::filesystem::path FindFileFor(const DataNode& node, std::string_view path, std::string_view kind) const;

    friend class Detail::ObjectBuilder;
    friend class Detail::ContentContext;

    /// A template or a settings asset, by its path.
    struct Started {
        bool isTemplate;
        std::string path;
    };

    Json ParseFile(const std::filesystem::path& file, const std::string& name);
    /// A template for "extends" (`forBase`) or for a field, which may be one still being built; fails on `node`
    /// when absent.
    std::shared_ptr<const TemplateAsset> LoadTemplateFor(std::string_view path, const DataNode& node, bool forBase);
    std::shared_ptr<const Asset> LoadAssetFor(std::string_view path, const DataNode& node);
    std::shared_ptr<const TemplateAsset> BuildTemplate(const std::string& path, const Json& json,
                                                       std::vector<ContentFault>* faults);
    std::shared_ptr<const Asset> BuildAsset(const std::string& path, const Json& json,
                                            std::vector<ContentFault>* faults);
    std::vector<std::unique_ptr<Object>> BuildScene(const SceneFile& scene, World& world,
                                                    std::vector<ContentFault>* faults);
    void Evict(std::size_t firstStarted);
    /// Runs `build` for the template or asset at `path`, already in its cache, while it is listed as being built.
    /// A build that throws or adds faults takes out of the caches what it started; the end of the outermost
    /// build ends the load.
    void BuildListed(bool isTemplate, const std::string& path, std::vector<ContentFault>* faults,
                     const std::function<void()>& build);
    /// A load that builds nothing more is over: what it added stays in the cache, and is reported to `additions`.
    void EndLoad();
    /// "A extends B extends A", from the file being built at `first` to `path`, which it meets again.
    std::string DescribeChain(std::vector<Started>::const_iterator first, std::string_view path,
                              std::string_view link) const;

    std::filesystem::path root;
    std::filesystem::path canonicalRoot;
    const TypeRegistry& types;
    std::map<std::string, std::shared_ptr<TemplateAsset>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    /// Files known to be templates rather than settings assets, so that listing a folder parses them once.
    std::set<std::string, std::less<>> notAssets;
    std::map<std::string, std::string, std::less<>> texts;
    /// Templates and assets whose building has begun and not ended, innermost last.
    std::vector<Started> building;
    /// What the loads under way have added to the caches, so that a load that fails takes out everything that it
    /// added and that may refer to it.
    std::vector<Started> started;
    /// Where the load under way reports what it added, if anyone asked.
    std::vector<std::string>* additions = nullptr;
    /// Forgotten templates that may still be alive, whose prototypes the content releases when it closes: a
    /// template that refers to itself would keep itself alive otherwise.
    std::vector<std::weak_ptr<TemplateAsset>> forgotten;
    std::int64_t filesParsed = 0;
    Content* previous = nullptr;
};

}  // namespace Engine
