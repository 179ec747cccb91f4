/*
 * Turns a request by key or label into a handle at once and finishes the load in a later frame. A
 * coroutine waits for the content index, resolves the key to content paths, counts one reference
 * on each and fills the record that the handle shares. One map ties a path's count to what was
 * loaded for it and to the names that loading added to the content's cache; when the count falls
 * to zero, both caches let go. Initialize must have been called before the first load, though it
 * need not have completed. Scenes are read by the scene loader instead, and add only a count to
 * their entry.
 */
#include "engine/assets/catalogue.h"

#include "engine/assets/content_index.h"
#include "engine/async/background.h"
#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

Catalogue* current = nullptr;

// The slash is part of the prefix: it keeps "ScenesOld/Town" from matching, and RunScene cuts the
// whole length off, so "Scenes/Town" reaches the scene loader as "Town".
constexpr std::string_view sceneFolder = "Scenes/";

void Fail(Detail::LoadRecord& record, std::string why) {
    record.status = LoadStatus::Failed;
    record.error = std::move(why);
}

/// Cancels whoever awaits a load whose coroutine ends before finishing it, as when the catalogue closes.
class FinishOrAbandon {
public:
    explicit FinishOrAbandon(Detail::LoadRecord& loading) : record(loading) {}
    FinishOrAbandon(const FinishOrAbandon&) = delete;
    FinishOrAbandon& operator=(const FinishOrAbandon&) = delete;
    // A coroutine's locals are destroyed with its frame even while it is suspended, so this also
    // covers an end that no statement of the coroutine gets to see.
    ~FinishOrAbandon() {
        if (!finished) {
            record.Abandon();
        }
    }

    void Finish() {
        finished = true;
        record.Finish();
    }

private:
    Detail::LoadRecord& record;
    bool finished = false;
};

}  // namespace

bool SceneHandle::IsReadyToActivate() const {
    const Detail::SceneLoadRecord* scene = GetRecord();
    return scene != nullptr && scene->loading && scene->loading->IsReadyToActivate();
}

// The wish is stored as well as passed on, because the call may come while the index is still
// awaited; RunScene then merges the flag into the options it gives the loader.
void SceneHandle::AllowActivation() {
    if (Detail::SceneLoadRecord* scene = GetRecord()) {
        scene->activationAllowed = true;
        if (scene->loading) {
            scene->loading->AllowActivation();
        }
    }
}

SceneHandle::SceneHandle(std::shared_ptr<Detail::SceneLoadRecord> shared) : LoadHandle(std::move(shared)) {}

Catalogue::Catalogue(Content& content, SceneLoader& scenes) : content(content), scenes(scenes), previous(current) {
    current = this;
}

Catalogue::~Catalogue() {
    // The loads under way use the cache, so they end before it goes.
    CancelCoroutines();
    if (current == this) {
        current = previous;
    }
}

Catalogue& Catalogue::Current() {
    if (current == nullptr) {
        throw Error("There is no catalogue: make the application's Catalogue and initialise it before loading by key.");
    }
    return *current;
}

Catalogue* Catalogue::TryCurrent() {
    return current;
}

Task<> Catalogue::Initialize() {
    if (!indexing.IsValid()) {
        indexing = ReadIndex();
    }
    return indexing;
}

// The closure holds a copy of the root rather than `this`, so the pool thread never touches the
// catalogue. `index` is assigned after the await, back on the main thread.
Task<> Catalogue::ReadIndex() {
    const std::filesystem::path root = content.GetRoot();
    index = co_await RunInBackground([root] { return std::make_shared<const ContentIndex>(ContentIndex::Read(root)); });
}

// The frame is awaited even when the index is ready, so that a load never ends inside the call
// that asked for it and the caller has its handle first.
Task<> Catalogue::WaitForIndex() {
    co_await NextFrame();
    if (index == nullptr) {
        co_await indexing;
    }
}

LoadHandle<std::string> Catalogue::LoadText(std::string_view key) {
    return Start<std::string>(key, Kind::Text, false, [](std::string& result, std::span<const Detail::Loaded> loaded) {
        result = *loaded.front().text;
    });
}

void Catalogue::Begin(const std::shared_ptr<Detail::LoadRecord>& record, std::string_view key, Kind kind,
                      bool byLabel) {
    // Runs in the caller's own call, so a refused key or a missing Initialize throws there instead
    // of becoming a Failed status.
    CheckKey(key, byLabel);
    // The record needs its own copy, since the caller's view may be gone by the frame in which
    // Fill looks the key up.
    record->key = std::string(key);
    Run(record, kind, byLabel);
}

void Catalogue::CheckKey(std::string_view key, bool isLabel) const {
    if (!indexing.IsValid()) {
        throw Error(
            "The catalogue is not initialised: await Catalogue::Initialize() at start-up, before the first load.");
    }
    // A label is only looked up in the index and never joined to a file path, so the path rules do
    // not apply to it.
    if (!isLabel) {
        Content::CheckPath(key);
    }
}

// The shared pointer is taken by value so that the record, to which `end` refers, outlives the
// suspension even if the caller drops its handle.
Task<> Catalogue::Run(std::shared_ptr<Detail::LoadRecord> record, Kind kind, bool byLabel) {
    FinishOrAbandon end(*record);
    try {
        co_await WaitForIndex();
    } catch (const std::exception& failure) {
        Fail(*record, Format("The content's index could not be read: {0}", failure.what()));
    }
    if (record->status == LoadStatus::None) {
        Fill(record, kind, byLabel);
    }
    end.Finish();
}

// Holds no co_await, so on the main thread no release can come between the test of `released`, the
// counting and the result.
void Catalogue::Fill(const std::shared_ptr<Detail::LoadRecord>& shared, Kind kind, bool byLabel) {
    Detail::LoadRecord& record = *shared;
    if (record.released) {
        Fail(record, "It was released before it loaded.");
        return;
    }
    std::vector<std::string> paths;
    if (byLabel) {
        const std::span<const std::string> labelled = index->GetPathsWithLabel(record.key);
        if (labelled.empty()) {
            Fail(record, Format("No template carries the label \"{0}\".", record.key));
            return;
        }
        paths.assign(labelled.begin(), labelled.end());
    } else if (const std::string* path = index->FindPath(record.key)) {
        paths.push_back(*path);
    } else {
        Fail(record, MissingKey(record.key));
        return;
    }
    // Counted before loading because LoadPath expects the entries to exist. A load that fails
    // after this keeps its references until its handle is released.
    Hold(record, paths);
    if (!byLabel) {
        entries.at(paths.front()).holders.push_back(shared);
    }
    try {
        std::vector<Detail::Loaded> loaded;
        loaded.reserve(paths.size());
        for (const std::string& path : paths) {
            loaded.push_back(LoadPath(path, kind));
        }
        // Comes before the status because it throws on a misfit. If the second of three labelled
        // templates does not fit, the vector already holds one; the status becomes Failed and
        // Finish empties the result.
        record.accept(loaded);
        record.status = LoadStatus::Succeeded;
    } catch (const DataError& fault) {
        // A status alone would hide a broken file, which is a fault of the content rather than of the key.
        Log::Exception(fault);
        Fail(record, fault.what());
    } catch (const Error& unfit) {
        Fail(record, unfit.what());
    }
}

std::string Catalogue::MissingKey(std::string_view key) {
    return Format(
        "The content has no key \"{0}\": a key is a content path without its extension, or the bare name of a file "
        "that no other file shares.",
        key);
}

void Catalogue::Hold(Detail::LoadRecord& record, std::span<const std::string> paths) {
    for (const std::string& path : paths) {
        ++entries[path].references;
        record.paths.push_back(path);
    }
}

// Needs an entry made by Hold. Each kind has its own slot, so a path loaded as a template and
// later as text shares one entry and one count, but is loaded once for each.
const Detail::Loaded& Catalogue::LoadPath(const std::string& path, Kind kind) {
    Entry& entry = entries.at(path);
    Detail::Loaded& loaded = entry.loaded;
    switch (kind) {
        case Kind::Template:
            if (!loaded.templateAsset) {
                loaded.templateAsset = content.LoadTemplate(path, entry.added);
                if (!loaded.templateAsset) {
                    throw Error(Format("\"{0}\" is not a template: the content has no file {0}.json.", path));
                }
            }
            break;
        case Kind::Asset:
            if (!loaded.asset) {
                loaded.asset = content.LoadAsset(path, entry.added);
                if (!loaded.asset) {
                    throw Error(Format("\"{0}\" is not a settings asset: the content has no file {0}.json.", path));
                }
            }
            break;
        case Kind::Text:
            if (!loaded.text) {
                std::optional<std::string> text = content.LoadText(path);
                if (!text) {
                    throw Error(Format("\"{0}\" has no text: the content has no file {0}.json or {0}.txt.", path));
                }
                loaded.text = std::make_shared<const std::string>(std::move(*text));
            }
            break;
    }
    return loaded;
}

SceneHandle Catalogue::LoadScene(std::string_view key, SceneLoadOptions options) {
    CheckKey(key, false);
    auto record = std::make_shared<Detail::SceneLoadRecord>();
    record->key = std::string(key);
    RunScene(record, options);
    return SceneHandle(std::move(record));
}

Task<> Catalogue::RunScene(std::shared_ptr<Detail::SceneLoadRecord> record, SceneLoadOptions options) {
    FinishOrAbandon end(*record);
    try {
        co_await WaitForIndex();
    } catch (const std::exception& failure) {
        Fail(*record, Format("The content's index could not be read: {0}", failure.what()));
    }
    const std::string* path = index != nullptr ? index->FindPath(record->key) : nullptr;
    if (record->status == LoadStatus::None) {
        if (record->released) {
            Fail(*record, "It was released before it loaded.");
        } else if (path == nullptr) {
            Fail(*record, MissingKey(record->key));
        } else if (!path->starts_with(sceneFolder)) {
            Fail(*record, Format("\"{0}\" is not a scene: scenes are the files under {1}.", *path, sceneFolder));
        }
    }
    if (record->status == LoadStatus::None) {
        Hold(*record, std::span<const std::string>(path, 1));
        options.activate = options.activate || record->activationAllowed;
        record->loading = scenes.LoadScene(path->substr(sceneFolder.size()), options);
        try {
            // A null scene without an exception stands for a load that was cancelled, as
            // ReleaseScene does to one still under way.
            Scene* scene = co_await *record->loading;
            if (scene == nullptr) {
                Fail(*record, "It was released before it activated.");
            } else {
                record->result = Ref<Scene>(*scene);
                record->status = LoadStatus::Succeeded;
            }
        } catch (const Error& failure) {
            // The scene loader has logged it.
            Fail(*record, failure.what());
        }
    }
    end.Finish();
}

void Catalogue::ReleaseScene(Detail::SceneLoadRecord& record) {
    // Tested here as well as in Release, which returns silently, so that a second call does not go
    // on to unload or cancel.
    if (record.released) {
        return;
    }
    Release(record);
    // A release during the wait for the index finds neither a scene nor a loading; the `released`
    // flag then makes RunScene fail the load when it resumes.
    if (Scene* open = record.result.Get(); open != nullptr && open->IsLoaded()) {
        scenes.UnloadScene(*open);
    } else if (record.loading) {
        record.loading->Cancel();
    }
}

void Catalogue::Release(Detail::LoadRecord& record) {
    if (record.released) {
        return;
    }
    record.released = true;
    // The record's list is emptied as it is taken, so no path can be given back twice. A count
    // going from 2 to 1 leaves the entry alone; from 1 to 0 unloads it.
    for (const std::string& path : std::exchange(record.paths, {})) {
        const auto entry = entries.find(path);
        if (entry != entries.end() && --entry->second.references == 0) {
            Unload(entry);
        }
    }
}

void Catalogue::Unload(std::map<std::string, Entry, std::less<>>::iterator entry) {
    for (const std::string& added : entry->second.added) {
        content.Forget(added);
    }
    // The path itself may be absent from `added`, as when the content had it cached already or
    // only its text was loaded.
    content.Forget(entry->first);
    entries.erase(entry);
}

bool Catalogue::ReleaseKey(std::string_view key) {
    Content::CheckPath(key);
    // Resolving the key first lets a bare file name and the full content path reach the same
    // entry.
    const std::optional<std::string> path = FindPath(key);
    const auto entry = path ? entries.find(*path) : entries.end();
    if (entry == entries.end()) {
        return false;
    }
    std::vector<std::weak_ptr<Detail::LoadRecord>>& holders = entry->second.holders;
    std::erase_if(holders, [](const std::weak_ptr<Detail::LoadRecord>& holder) {
        const std::shared_ptr<Detail::LoadRecord> record = holder.lock();
        return !record || record->released;
    });
    // An entry can have references and still no holders, when only label loads or scenes count on
    // it.
    if (holders.empty()) {
        return false;
    }
    // Releasing may unload the entry, and its list of holders with it.
    const std::shared_ptr<Detail::LoadRecord> oldest = holders.front().lock();
    Release(*oldest);
    return true;
}

std::optional<std::string> Catalogue::FindPath(std::string_view key) const {
    const std::string* path = index != nullptr ? index->FindPath(key) : nullptr;
    return path != nullptr ? std::optional(*path) : std::nullopt;
}

int Catalogue::CountReferences(std::string_view path) const {
    const auto entry = entries.find(path);
    return entry != entries.end() ? entry->second.references : 0;
}

}  // namespace Engine
