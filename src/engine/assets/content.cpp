/*
 * Finds files under one root folder, parses them and builds templates, settings assets and scenes,
 * or hands out their text; all but scenes are cached by content path. A template or asset is
 * listed in its cache before its fields are read, so that references back to it resolve, and is
 * taken out again if the build fails. Two lists run through nested builds: the builds now open,
 * which reveal circles, and the paths started since the outermost one began, which serve eviction
 * and the report of additions. Forgotten templates stay known weakly, so that closing can still
 * break circles between prototypes.
 */
#include "engine/assets/content.h"

#include "engine/assets/object_builder.h"
#include "engine/assets/template.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/scene/type_registry.h"

namespace Engine {
namespace {

// The content in force. Each Content remembers the one it replaced and puts it back when it
// closes.
Content* current = nullptr;

/// The path as a message can show it, with control characters spelt out.
std::string Printable(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20) {
            // A tab comes out as \x09. Without the cast to unsigned char, bytes from 0x80 up, such
            // as those of UTF-8 letters, could be negative and pass for control characters.
            shown += Format("\\x{0:02x}", static_cast<int>(static_cast<unsigned char>(c)));
        } else {
            shown += c;
        }
    }
    return shown;
}

// The one test that tells the two kinds of file apart: a top-level `type` member makes a settings
// asset, whatever its value, and other JSON is taken for a template.
bool IsSettingsFile(const Json& json) {
    return json.IsObject() && json.Find("type") != nullptr;
}

[[noreturn]] void ThrowNotSettings(const std::string& path) {
    throw DataError(path + ".json", "type",
                    "This file names no type, so it is a template rather than a settings asset; a settings asset "
                    "begins {\"type\": \"SomeSettings\"}.");
}

// "Enemies/Imp" gives "Imp"; a path without a slash is its own stem.
std::string Stem(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Content::Content(std::filesystem::path folder, const TypeRegistry& registry)
    : root(std::move(folder)), types(registry), previous(current) {
    std::error_code error;
    // Resolved once, links included, so that FindFile can compare real locations. The weak form
    // also accepts a folder that does not exist; if it fails, the tidied absolute path serves,
    // with its links unresolved.
    canonicalRoot = std::filesystem::weakly_canonical(root, error);
    if (error) {
        canonicalRoot = std::filesystem::absolute(root).lexically_normal();
    }
    current = this;
}

Content::~Content() {
    // Templates may refer to each other, and to themselves, through their prototypes' fields; releasing every
    // prototype breaks those circles.
    std::vector<std::unique_ptr<Object>> prototypes;
    // The prototypes are gathered first and destroyed after both maps are empty. By then each
    // gathered template has a null root, so destroying one prototype cannot run on into another
    // through a reference. A template pointer kept outside beyond this point has no root either.
    prototypes.reserve(templates.size());
    for (const auto& [path, loaded] : templates) {
        prototypes.push_back(std::move(loaded->root));
    }
    // Forget took these out of the map, but those that something still holds can be part of a
    // circle just as well.
    for (const std::weak_ptr<TemplateAsset>& weak : forgotten) {
        if (const std::shared_ptr<TemplateAsset> alive = weak.lock()) {
            prototypes.push_back(std::move(alive->root));
        }
    }
    templates.clear();
    assets.clear();
    prototypes.clear();
    if (current == this) {
        current = previous;
    }
}

Content& Content::Current() {
    if (current == nullptr) {
        throw Error("No content is loaded: make the application's Content before loading resources.");
    }
    return *current;
}

Content* Content::TryCurrent() {
    return current;
}

// Judges the text alone, without touching the disk, and throws at the first rule broken. Only a
// whole part counts as "..": "Enemies/../Imp" is refused, while "Enemies/Imp..old" passes.
void Content::CheckPath(std::string_view path) {
    const auto refuse = [path](std::string_view why) {
        throw Error(Format("The content path \"{0}\" is refused: {1}.", Printable(path), why));
    };
    if (path.empty()) {
        refuse("it is empty");
    }
    if (path.find('\0') != std::string_view::npos) {
        refuse("it holds a NUL character, which would cut it short");
    }
    // Must come before the split on "/": on Windows a backslash separates folders too, so "a\..\b"
    // would otherwise go through as one harmless-looking part.
    if (path.find('\\') != std::string_view::npos) {
        refuse("folders are separated by \"/\"");
    }
    if (path.front() == '/') {
        refuse("it is absolute and so leaves the content folder; write it relative, such as \"Enemies/Imp\"");
    }
    for (const std::string& part : Split(path, '/')) {
        if (part == "..") {
            refuse("\"..\" leaves the content folder");
        }
        if (part.empty() || part == ".") {
            refuse("it has an empty or \".\" part");
        }
    }
}

// Turns a refused path and a missing file alike into a fault of the node that names the path, so
// the message points at the reference. It relies on Fail to throw, since the optional is read
// straight after.
std::filesystem::path Content::FindFileFor(const DataNode& node, std::string_view path, std::string_view kind) const {
    std::optional<std::filesystem::path> file;
    try {
        file = FindFile(path, ".json");
    } catch (const Error& refused) {
        node.Fail("{0}", refused.what());
    }
    if (!file) {
        node.Fail("There is no {1} \"{0}\": the content has no file {0}.json.", path, kind);
    }
    return *file;
}

// None means that no regular file is there; a path that breaks the rules throws instead.
std::optional<std::filesystem::path> Content::FindFile(std::string_view path, std::string_view extension) const {
    CheckPath(path);
    std::filesystem::path file = root / std::filesystem::path(std::string(path) + std::string(extension));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    // Compares whole components of two resolved paths. With the root /data/content,
    // /data/content/Imp.json uses up the root and passes, while /data/content2/Imp.json differs at
    // "content2" and throws. A failure to resolve the file is refused as well.
    const auto [rootEnd, fileAt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    if (error || rootEnd != canonicalRoot.end()) {
        throw Error(Format("The content path \"{0}\" is refused: a symbolic link takes it out of the content folder.",
                           Printable(path)));
    }
    return file;
}

// Gives content paths rather than file names: Enemies/Imp.json under the root comes back as
// "Enemies/Imp", ready for FindFile. A folder that does not exist gives an empty list.
std::vector<std::string> Content::ListFiles(std::string_view folder, std::string_view extension) const {
    if (!folder.empty()) {
        CheckPath(folder);
    }
    const std::filesystem::path start = folder.empty() ? root : root / std::filesystem::path(std::string(folder));
    std::vector<std::string> paths;
    std::error_code error;
    if (!std::filesystem::is_directory(start, error)) {
        return paths;
    }
    for (auto entry = std::filesystem::recursive_directory_iterator(start, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& file = entry->path();
        if (entry->is_regular_file(error) && file.extension() == extension) {
            std::filesystem::path relative = file.lexically_relative(root);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    }
    // Directory order differs between file systems; sorting gives loads and reported faults the
    // same order everywhere.
    std::ranges::sort(paths);
    return paths;
}

// `name` is what the parser is told to call the file. The counter goes up before the read, so a
// failed attempt counts too.
Json Content::ParseFile(const std::filesystem::path& file, const std::string& name) {
    ++filesParsed;
    return ParseJson(ReadFile(file), name);
}

std::shared_ptr<const TemplateAsset> Content::LoadTemplate(std::string_view path) {
    // This also finds a template that is still being built, whose root is null until its build
    // ends.
    if (const auto found = templates.find(path); found != templates.end()) {
        return found->second;
    }
    const std::optional<std::filesystem::path> file = FindFile(path, ".json");
    if (!file) {
        return nullptr;
    }
    const std::string name(path);
    return BuildTemplate(name, ParseFile(*file, name + ".json"), nullptr);
}

std::shared_ptr<const TemplateAsset> Content::LoadTemplateFor(std::string_view path, const DataNode& node,
                                                              bool forBase) {
    // Must precede the cache lookup, which would hand out the unfinished template. A base has to
    // be complete before it can be extended, whereas a field needs only the pointer, so fields
    // skip this test.
    if (forBase) {
        const auto first = std::ranges::find(building, path, &Started::path);
        if (first != building.end()) {
            node.Fail("\"{0}\" extends itself: {1}.", path, DescribeChain(first, path, " extends "));
        }
    }
    if (const auto found = templates.find(path); found != templates.end()) {
        return found->second;
    }
    const std::filesystem::path file = FindFileFor(node, path, "template");
    const std::string name(path);
    return BuildTemplate(name, ParseFile(file, name + ".json"), nullptr);
}

std::shared_ptr<const TemplateAsset> Content::BuildTemplate(const std::string& path, const Json& json,
                                                            std::vector<ContentFault>* faults) {
    auto asset = std::make_shared<TemplateAsset>(TemplateAsset::Token());
    asset->SetPath(path);
    asset->SetType(TypeOf<TemplateAsset>());
    // Listed before it is built, so that a field of its own prototype may refer to it.
    templates[path] = asset;
    BuildListed(true, path, faults, [&] {
        const DataSource source(path + ".json");
        Detail::ObjectBuilder builder(*this, World::Current(), faults);
        std::unique_ptr<Object> prototype =
            builder.BuildTemplateRoot(DataNode(json, source), Stem(path), asset->labels);
        builder.ReadComponentFields();
        // Handed over only after the component fields have been read, so a reference met during
        // the build points to a template whose root is not there yet.
        asset->root = std::move(prototype);
        asset->ids = builder.TakeIds();
    });
    // With `faults` given, a template that had some is returned all the same, though BuildListed
    // has already taken it out of the cache.
    return asset;
}

std::shared_ptr<const Asset> Content::LoadAsset(std::string_view path) {
    if (const auto found = assets.find(path); found != assets.end()) {
        return found->second;
    }
    const std::string name(path);
    // A file already known to be a template is refused without being parsed again.
    if (notAssets.contains(path) || templates.contains(path)) {
        ThrowNotSettings(name);
    }
    const std::optional<std::filesystem::path> file = FindFile(path, ".json");
    if (!file) {
        return nullptr;
    }
    const Json json = ParseFile(*file, name + ".json");
    if (!IsSettingsFile(json)) {
        notAssets.insert(name);
        ThrowNotSettings(name);
    }
    return BuildAsset(name, json, nullptr);
}

std::shared_ptr<const Asset> Content::LoadAssetFor(std::string_view path, const DataNode& node) {
    // Shared values that held each other would never be freed. A circle through a template is broken when the
    // content closes.
    const auto first = std::ranges::find(building, path, &Started::path);
    // Refused only if no template lies on the circle. With assets A and B open and B naming A,
    // this is a fault; with asset A and template T open and T naming A, the lookup below returns
    // the unfinished A.
    if (first != building.end() &&
        std::none_of(first, building.end(), [](const Started& at) { return at.isTemplate; })) {
        node.Fail("\"{0}\" refers to itself: {1}; settings assets cannot refer to each other in a circle.", path,
                  DescribeChain(first, path, " refers to "));
    }
    if (const auto found = assets.find(path); found != assets.end()) {
        return found->second;
    }
    const std::filesystem::path file = FindFileFor(node, path, "settings asset");
    const std::string name(path);
    const Json json = ParseFile(file, name + ".json");
    if (!IsSettingsFile(json)) {
        notAssets.insert(name);
        node.Fail("\"{0}\" is a template, not a settings asset.", path);
    }
    return BuildAsset(name, json, nullptr);
}

std::shared_ptr<const Asset> Content::BuildAsset(const std::string& path, const Json& json,
                                                 std::vector<ContentFault>* faults) {
    const DataSource source(path + ".json");
    const DataNode node(json, source);
    Detail::ContentContext context(*this, faults);
    // The type is settled and the asset made before the path is listed, so a wrong type throws
    // with nothing to evict.
    const DataNode typeNode = node["type"];
    const TypeInfo& type = context.FindType(typeNode, typeNode.AsText());
    if (type.GetKind() != TypeKind::Asset) {
        typeNode.Fail("{0} is not a settings asset type.", type.GetShortName());
    }
    std::shared_ptr<Asset> asset = type.NewAsset();
    if (!asset) {
        typeNode.Fail("{0} cannot be made from data: it is abstract or needs constructor arguments.",
                      type.GetShortName());
    }
    asset->SetPath(path);
    asset->SetType(type);
    // Listed before its fields are read, so that a template that its fields load can refer back to it.
    assets[path] = asset;
    BuildListed(false, path, faults, [&] {
        // The count is compared, rather than the list tested for being empty, because CheckAll
        // passes one list through all the files.
        const std::size_t faultsBefore = faults != nullptr ? faults->size() : 0;
        context.ReadFields(type, type.FromAsset(*asset), node, {"type"});
        // Fields that failed to read would only make their neighbours look wrong.
        if (faults == nullptr || faults->size() == faultsBefore) {
            asset->CheckRead(node);
        }
    });
    return asset;
}

// The caller lists the path in its cache first. `building` shrinks as each build ends while
// `started` keeps growing: if template T loads asset A and then fails, `building` is back to T
// alone but `started` holds T and A. Evicting from T's mark removes both, which matters because A
// may hold the unfinished T.
void Content::BuildListed(bool isTemplate, const std::string& path, std::vector<ContentFault>* faults,
                          const std::function<void()>& build) {
    const std::size_t mark = started.size();
    started.push_back({isTemplate, path});
    building.push_back({isTemplate, path});
    const std::size_t faultsBefore = faults != nullptr ? faults->size() : 0;
    try {
        build();
    } catch (...) {
        building.pop_back();
        Evict(mark);
        throw;
    }
    building.pop_back();
    // When faults are collected, a faulty build can end without throwing; the growth of the list
    // since its start marks it for eviction like one that threw.
    if (faults != nullptr && faults->size() > faultsBefore) {
        Evict(mark);
    } else if (building.empty()) {
        // Only the outermost build ends the load. Until then `started` must keep the nested paths,
        // since an outer failure may still evict them.
        EndLoad();
    }
}

// Lists the open builds from `first` on and closes the circle with the path itself: with A and B
// open and A asked for again, " extends " gives "A extends B extends A".
std::string Content::DescribeChain(std::vector<Started>::const_iterator first, std::string_view path,
                                   std::string_view link) const {
    std::vector<std::string> chain;
    for (auto at = first; at != building.end(); ++at) {
        chain.push_back(at->path);
    }
    chain.emplace_back(path);
    return Join(chain, link);
}

void Content::EndLoad() {
    // Paths are reported in the order in which their builds began, so the outermost comes first.
    // The list is cleared whether or not a caller asked for the report.
    if (additions != nullptr) {
        for (const Started& added : started) {
            additions->push_back(added.path);
        }
    }
    started.clear();
}

std::shared_ptr<const TemplateAsset> Content::LoadTemplate(std::string_view path, std::vector<std::string>& added) {
    // Set for this one call and reset on both ways out, because the caller's list may not live
    // longer. A path that is already cached starts no build and so adds nothing.
    additions = &added;
    try {
        std::shared_ptr<const TemplateAsset> loaded = LoadTemplate(path);
        additions = nullptr;
        return loaded;
    } catch (...) {
        additions = nullptr;
        throw;
    }
}

std::shared_ptr<const Asset> Content::LoadAsset(std::string_view path, std::vector<std::string>& added) {
    additions = &added;
    try {
        std::shared_ptr<const Asset> loaded = LoadAsset(path);
        additions = nullptr;
        return loaded;
    } catch (...) {
        additions = nullptr;
        throw;
    }
}

// Only the caches let go. Whoever holds the shared pointer keeps the object, and the next load of
// the path reads the file again and makes a separate one.
void Content::Forget(std::string_view path) {
    if (const auto found = templates.find(path); found != templates.end()) {
        // Templates that have since been freed are swept out first, so the list does not grow with
        // every release.
        std::erase_if(forgotten, [](const std::weak_ptr<TemplateAsset>& weak) { return weak.expired(); });
        forgotten.push_back(found->second);
        templates.erase(found);
    }
    if (const auto found = assets.find(path); found != assets.end()) {
        assets.erase(found);
    }
    if (const auto found = texts.find(path); found != texts.end()) {
        texts.erase(found);
    }
}

// Drops what was started from the mark on and leaves earlier paths to the builds around it: with
// three started and a mark of 1, the second and third go.
void Content::Evict(std::size_t firstStarted) {
    for (std::size_t i = firstStarted; i < started.size(); ++i) {
        if (started[i].isTemplate) {
            templates.erase(started[i].path);
        } else {
            assets.erase(started[i].path);
        }
    }
    started.resize(firstStarted);
}

std::vector<std::shared_ptr<const Asset>> Content::LoadAllAssets(std::string_view folder) {
    std::vector<std::shared_ptr<const Asset>> loaded;
    for (const std::string& path : ListFiles(folder, ".json")) {
        // Looked up afresh for each path, because the fields of an asset built earlier in this
        // loop may have loaded it meanwhile.
        if (const auto found = assets.find(path); found != assets.end()) {
            loaded.push_back(found->second);
            continue;
        }
        if (notAssets.contains(path) || templates.contains(path)) {
            continue;
        }
        const std::optional<std::filesystem::path> file = FindFile(path, ".json");
        const Json json = ParseFile(*file, path + ".json");
        // Templates in the folder are passed over, where LoadAsset would throw, and are remembered
        // so that a later call need not parse them.
        if (!IsSettingsFile(json)) {
            notAssets.insert(path);
            continue;
        }
        loaded.push_back(BuildAsset(path, json, nullptr));
    }
    return loaded;
}

std::vector<std::shared_ptr<const TemplateAsset>> Content::LoadAllTemplates(std::string_view folder) {
    std::vector<std::shared_ptr<const TemplateAsset>> loaded;
    for (const std::string& path : ListFiles(folder, ".json")) {
        if (assets.contains(path)) {
            continue;
        }
        // Being in either set already shows that the file is a template; others are parsed here
        // just to learn their kind.
        if (!templates.contains(path) && !notAssets.contains(path)) {
            const std::optional<std::filesystem::path> file = FindFile(path, ".json");
            if (IsSettingsFile(ParseFile(*file, path + ".json"))) {
                continue;
            }
        }
        loaded.push_back(LoadTemplate(path));
    }
    return loaded;
}

std::optional<std::string> Content::LoadText(std::string_view path) {
    if (const auto found = texts.find(path); found != texts.end()) {
        return found->second;
    }
    // The first regular file wins, so "Credits" with both a .json and a .txt file gives the JSON.
    // The empty extension serves a path that already carries its own. The text is cached under the
    // path as asked.
    for (const std::string_view extension : {".json", ".txt", ""}) {
        if (const std::optional<std::filesystem::path> file = FindFile(path, extension)) {
            return texts.emplace(std::string(path), ReadFile(*file)).first->second;
        }
    }
    return std::nullopt;
}

// The name is relative to the scene folder: "Town" reads Scenes/Town.json. Scenes are not cached,
// so each call parses the file again.
SceneFile Content::ReadScene(std::string_view name) {
    const std::string path = "Scenes/" + std::string(name);
    const std::optional<std::filesystem::path> file = FindFile(path, ".json");
    if (!file) {
        throw Error(Format("There is no scene \"{0}\": the content has no file {1}.json.", name, path));
    }
    SceneFile scene{std::string(name), path + ".json", {}};
    scene.json = ParseFile(*file, scene.file);
    return scene;
}

std::vector<std::unique_ptr<Object>> Content::BuildScene(const SceneFile& scene, World& world) {
    return BuildScene(scene, world, nullptr);
}

std::vector<std::unique_ptr<Object>> Content::BuildScene(const SceneFile& scene, World& world,
                                                         std::vector<ContentFault>* faults) {
    const DataSource source(scene.file);
    const DataNode node(scene.json, source);
    if (!scene.json.IsObject()) {
        node.Fail("A scene is written in braces as {\"roots\": [...]}, but this is {0}.", DescribeType(scene.json));
    }
    node.AllowOnly({"roots"});
    Detail::ObjectBuilder builder(*this, world, faults);
    std::vector<std::unique_ptr<Object>> roots;
    for (const DataNode& item : node["roots"].GetItems()) {
        roots.push_back(builder.BuildRoot(item, std::nullopt));
    }
    // Runs after the loop, so that all the roots exist by the time the fields are filled.
    builder.ReadComponentFields();
    return roots;
}

std::vector<ContentFault> Content::CheckAll(const std::vector<std::string>& plainDataFolders) {
    std::vector<ContentFault> faults;
    // Building needs a world only for making template objects, which belong to none; without an application a
    // world of its own serves.
    std::optional<World> ownWorld;
    if (World::TryCurrent() == nullptr) {
        ownWorld.emplace();
    }
    // Asked for only now, because without an application it is `ownWorld` that this returns.
    World& world = World::Current();
    const auto isPlainData = [&](const std::string& path) {
        return std::ranges::any_of(plainDataFolders, [&](const std::string& folder) {
            // The slash must follow the folder's name: with "Config" listed, "Config/Keys" is
            // skipped while "ConfigOld/Keys" is still checked.
            return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
        });
    };
    for (const std::string& path : ListFiles("", ".json")) {
        // The layer table is read by the application as it starts, and is neither a template nor a settings asset.
        if (isPlainData(path) || path == "Layers") {
            continue;
        }
        const std::string file = path + ".json";
        try {
            const std::optional<std::filesystem::path> found = FindFile(path, ".json");
            Json json = ParseFile(*found, file);
            if (path.starts_with("Scenes/")) {
                // Seven is the length of "Scenes/", so "Scenes/Town" becomes the scene "Town". The
                // roots built from it are dropped at once; only the faults are kept.
                const SceneFile scene{path.substr(7), file, std::move(json)};
                BuildScene(scene, world, &faults);
            } else if (IsSettingsFile(json)) {
                // An asset found in the cache was built without a fault when an earlier file
                // referred to it.
                if (!assets.contains(path)) {
                    BuildAsset(path, json, &faults);
                }
            } else {
                const std::size_t before = faults.size();
                const auto cached = templates.find(path);
                const std::shared_ptr<const TemplateAsset> loaded =
                    cached != templates.end() ? cached->second : BuildTemplate(path, json, &faults);
                // A template that added no fault is also cloned once and the copy thrown away, so
                // that an error in copying is reported here. A faulty one is not cloned, as its
                // prototype may be incomplete.
                if (faults.size() == before) {
                    world.CloneDetached(loaded->GetRoot());
                }
            }
        } catch (const DataError& error) {
            // A DataError names its own file, which may be a base or asset that this one loads;
            // other errors are put down to the file being checked.
            faults.push_back({error.GetFile(), error.GetField(), error.GetReason()});
        } catch (const Error& error) {
            faults.push_back({file, "", error.what()});
        }
    }
    // A fault in a base is met again by every template that extends it.
    std::set<ContentFault> seen;
    // Inserting fails for a fault already seen, so the first of each is kept. The set is captured
    // by reference because the algorithm may copy its predicate.
    std::erase_if(faults, [&seen](const ContentFault& fault) { return !seen.insert(fault).second; });
    return faults;
}

}  // namespace Engine
