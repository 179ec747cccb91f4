#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_loader.h"
#include "engine/async/task.h"

namespace Engine {

class Catalogue;
class ContentIndex;

/// How a load of the catalogue stands. A failure is a status, never an exception: a key that the content lacks
/// gives Failed.
enum class LoadStatus : std::uint8_t { None, Succeeded, Failed };

namespace Detail {

/// What the catalogue holds for one content path, of the kind that a load asked for.
struct Loaded {
    std::shared_ptr<const TemplateAsset> templateAsset;
    std::shared_ptr<const Asset> asset;
    std::shared_ptr<const std::string> text;
};

/// The catalogue's record of one load: what it asked for, the references that it holds and how it ended. The copies
/// of a handle share it, so whichever copy is released, its references are given back once.
class LoadRecord {
public:
    LoadRecord() = default;
    LoadRecord(const LoadRecord&) = delete;
    LoadRecord& operator=(const LoadRecord&) = delete;
    virtual ~LoadRecord() = default;

    /// Completes the handle's task with its result, or with none when it failed.
    virtual void Finish() = 0;
    /// The catalogue closed first: whoever awaits the handle is cancelled rather than left waiting.
    virtual void Abandon() = 0;

    /// The key, or the label of a load by label.
    std::string key;
    LoadStatus status = LoadStatus::None;
    std::string error;
    /// The content paths on which it counts one reference each.
    std::vector<std::string> paths;
    bool released = false;
    /// Makes the handle's result from what was loaded; throws Error where that does not fit what was asked for.
    std::function<void(std::span<const Loaded>)> accept;
};

template <class T>
class TypedLoadRecord : public LoadRecord {
public:
    void Finish() override {
        if (status != LoadStatus::Succeeded) {
            result = T{};
        }
        done.SetResult(result);
    }
    void Abandon() override { done.Cancel(); }

    T result{};
    CompletionSource<T> done;
};

/// A scene load, which can wait for its activation.
class SceneLoadRecord final : public TypedLoadRecord<Ref<Scene>> {
public:
    /// Once the catalogue has found the scene's file.
    std::optional<SceneLoading> loading;
    /// Asked for before the loading began.
    bool activationAllowed = false;
};

}  // namespace Detail

/// One load of the catalogue, a small value: its status, its result and a task that completes in a later frame than
/// the one that asked. It counts one reference on what it loads until the catalogue's Release gives it back; copies
/// share that reference.
template <class T>
class LoadHandle {
public:
    /// Empty: not valid, never done, and harmless to release.
    LoadHandle() = default;

    bool IsValid() const { return record != nullptr; }
    LoadStatus GetStatus() const { return record ? record->status : LoadStatus::None; }
    bool IsDone() const { return GetStatus() != LoadStatus::None; }
    /// What was loaded once it has succeeded; before that and after a failure, none (an empty template, a null
    /// asset, an empty text, an empty scene reference).
    const T& GetResult() const {
        static const T none{};
        return record && record->status == LoadStatus::Succeeded ? record->result : none;
    }
    /// Why it failed, in a sentence; empty otherwise.
    std::string_view GetError() const { return record ? std::string_view(record->error) : std::string_view(); }
    /// The key, or the label of a load by label.
    std::string_view GetKey() const { return record ? std::string_view(record->key) : std::string_view(); }

    /// Completes with the result, or with none when the load failed; cancelled when the catalogue closes first.
    Task<T> GetTask() const { return record ? record->done.GetTask() : Task<T>(); }
    Detail::TaskAwaiter<T> operator co_await() const { return GetTask().operator co_await(); }

    /// Copies of one handle are equal.
    friend bool operator==(const LoadHandle& a, const LoadHandle& b) { return a.record == b.record; }

protected:
    friend class Catalogue;

    explicit LoadHandle(std::shared_ptr<Detail::TypedLoadRecord<T>> shared) : record(std::move(shared)) {}

    std::shared_ptr<Detail::TypedLoadRecord<T>> record;
};

/// A scene load of the catalogue. Releasing it unloads the scene, or ends a load that has not activated yet.
class SceneHandle final : public LoadHandle<Ref<Scene>> {
public:
    SceneHandle() = default;

    /// The scene is read and waits for AllowActivation.
    bool IsReadyToActivate() const;
    /// Lets a load with deferred activation activate, in a later frame. Harmless when it may already.
    void AllowActivation();

private:
    friend class Catalogue;

    explicit SceneHandle(std::shared_ptr<Detail::SceneLoadRecord> shared);
    Detail::SceneLoadRecord* GetRecord() const { return static_cast<Detail::SceneLoadRecord*>(record.get()); }
};

/// Loads templates, settings assets, texts and scenes by key or by label, asynchronously, and counts one reference
/// per handle on what it loaded. What has no references left leaves the cache, and its file is read again by the
/// next load; instances made from it are unaffected, since templates are shared and never change. Keys come from
/// remote configuration too, so a key that would leave the content folder is refused with an Error that names it.
/// One per application; main thread only. Loads under way end, cancelled, when the catalogue does.
class Catalogue final : public CoroutineOwner {
public:
    /// `content` and `scenes` must outlive it.
    Catalogue(Content& content, SceneLoader& scenes);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    ~Catalogue() override;

    /// The catalogue of the running application; throws Error when there is none.
    static Catalogue& Current();
    static Catalogue* TryCurrent();

    /// Reads the keys and labels of the content folder on a pool thread and completes on the main thread. Loads
    /// asked for before it completes wait for it; a second call gives the same task.
    Task<> Initialize();
    bool IsInitialized() const { return index != nullptr; }

    /// A template whose root has a T; a root without one fails the load.
    template <class T = Object>
    LoadHandle<Template<T>> LoadTemplate(std::string_view key) {
        return Start<Template<T>>(key, Kind::Template, false,
                                  [](Template<T>& result, std::span<const Detail::Loaded> loaded) {
                                      result = Template<T>(loaded.front().templateAsset);
                                  });
    }

    /// The template that a reference in data names, as LoadTemplate<T> of its key. Throws Error for an empty one.
    template <class T>
    LoadHandle<Template<T>> LoadTemplate(const AssetReference<T>& reference) {
        if (!reference) {
            throw Error("An empty asset reference was loaded: test it first, or give it a template in the data.");
        }
        return LoadTemplate<T>(reference.GetKey());
    }

    /// A settings asset of type T; one of another type fails the load.
    template <class T>
        requires std::derived_from<T, Asset>
    LoadHandle<std::shared_ptr<const T>> Load(std::string_view key) {
        return Start<std::shared_ptr<const T>>(
            key, Kind::Asset, false, [](std::shared_ptr<const T>& result, std::span<const Detail::Loaded> loaded) {
                result = std::dynamic_pointer_cast<const T>(loaded.front().asset);
                if (!result) {
                    Detail::ThrowWrongAssetType(*loaded.front().asset, TypeName<T>());
                }
            });
    }

    /// The text of the key's `.json` or `.txt` file.
    LoadHandle<std::string> LoadText(std::string_view key);

    /// Every template that carries the label, in the order of their content paths; the handle counts one reference
    /// on each. A label that no template carries fails the load, and so does a template whose root lacks a T.
    template <class T = Object>
    LoadHandle<std::vector<Template<T>>> LoadTemplatesWithLabel(std::string_view label) {
        return Start<std::vector<Template<T>>>(
            label, Kind::Template, true, [](std::vector<Template<T>>& result, std::span<const Detail::Loaded> loaded) {
                for (const Detail::Loaded& each : loaded) {
                    result.push_back(Template<T>(each.templateAsset));
                }
            });
    }

    /// A scene file under "Scenes/", through the scene loader, with its deferred activation and priority.
    SceneHandle LoadScene(std::string_view key, SceneLoadOptions options = {});

    /// Gives back the handle's references; harmless for an empty handle and for one released already. A handle
    /// released before its load has begun ends Failed without loading.
    template <class T>
    void Release(const LoadHandle<T>& handle) {
        if (!handle.record) {
            return;
        }
        if constexpr (std::is_same_v<T, Ref<Scene>>) {
            ReleaseScene(static_cast<Detail::SceneLoadRecord&>(*handle.record));
        } else {
            Release(*handle.record);
        }
    }

    /// Gives back the reference of the oldest handle that still holds what `key` names, for callers that kept the
    /// key rather than the handle. Only loads of one template, settings asset or text count, not loads by label or
    /// of scenes. A later release of that handle does nothing more. False when no handle holds it; throws Error for
    /// a key that leaves the content folder.
    bool ReleaseKey(std::string_view key);

    /// The content path that a key names, or none before the catalogue is initialised and for an unknown key.
    std::optional<std::string> FindPath(std::string_view key) const;
    /// The references that handles hold on a content path, for statistics and checks.
    int CountReferences(std::string_view path) const;

private:
    enum class Kind : std::uint8_t { Template, Asset, Text };

    /// The cache of one content path while handles refer to it.
    struct Entry {
        int references = 0;
        /// The loads of this path alone, oldest first, for ReleaseKey; some may have been released since.
        std::vector<std::weak_ptr<Detail::LoadRecord>> holders;
        Detail::Loaded loaded;
        /// What loading it put in the content's cache, forgotten with it.
        std::vector<std::string> added;
    };

    template <class T, class Make>
    LoadHandle<T> Start(std::string_view key, Kind kind, bool byLabel, Make make) {
        auto record = std::make_shared<Detail::TypedLoadRecord<T>>();
        Detail::TypedLoadRecord<T>& typed = *record;
        record->accept = [&typed, make](std::span<const Detail::Loaded> loaded) { make(typed.result, loaded); };
        Begin(record, key, kind, byLabel);
        return LoadHandle<T>(std::move(record));
    }

    /// Throws Error for a key that leaves the content folder, or before Initialize.
    void CheckKey(std::string_view key, bool isLabel) const;
    /// Starts the load, which ends in a later frame.
    void Begin(const std::shared_ptr<Detail::LoadRecord>& record, std::string_view key, Kind kind, bool byLabel);
    Task<> Run(std::shared_ptr<Detail::LoadRecord> record, Kind kind, bool byLabel);
    Task<> RunScene(std::shared_ptr<Detail::SceneLoadRecord> record, SceneLoadOptions options);
    Task<> ReadIndex();
    /// A later frame, once the index has been read.
    Task<> WaitForIndex();
    /// Finds the record's paths, counts its references and loads what is not cached yet.
    void Fill(const std::shared_ptr<Detail::LoadRecord>& shared, Kind kind, bool byLabel);
    static std::string MissingKey(std::string_view key);
    void Hold(Detail::LoadRecord& record, std::span<const std::string> paths);
    const Detail::Loaded& LoadPath(const std::string& path, Kind kind);
    void Release(Detail::LoadRecord& record);
    void ReleaseScene(Detail::SceneLoadRecord& record);
    void Unload(std::map<std::string, Entry, std::less<>>::iterator entry);

    Content& content;
    SceneLoader& scenes;
    Task<> indexing;
    std::shared_ptr<const ContentIndex> index;
    std::map<std::string, Entry, std::less<>> entries;
    Catalogue* previous = nullptr;
};

}  // namespace Engine
