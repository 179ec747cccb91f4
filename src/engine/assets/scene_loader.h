#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/scene/world.h"

namespace Engine {

class Content;

struct SceneLoadOptions {
    /// Keep the open scenes. Otherwise they are unloaded when the new one activates; the persistent scene stays.
    bool additive = true;
    /// Activate as soon as the scene is read; otherwise wait for AllowActivation.
    bool activate = true;
    /// Of the loads asked in one frame, those of higher priority are read and activated first; equal ones in the
    /// order in which they were asked.
    int priority = 0;
};

/// A scene load under way. Awaiting it gives the scene once it is open; a load with deferred activation waits for
/// AllowActivation, and until then no object of the scene exists.
class SceneLoading {
public:
    const Task<Scene*>& GetTask() const { return task; }
    Detail::TaskAwaiter<Scene*> operator co_await() const { return task.operator co_await(); }
    bool IsDone() const { return task.IsCompleted(); }

    /// The scene is read and waits for AllowActivation.
    bool IsReadyToActivate() const { return progress->ready && !progress->allowed && !progress->cancelled; }
    /// Lets the scene activate, in a later frame. Harmless when it may already.
    void AllowActivation() { progress->allowed = true; }
    /// Ends a load that has not activated yet without building anything: it gives no scene. Harmless once it has.
    void Cancel() { progress->cancelled = true; }

private:
    friend class SceneLoader;

    struct Progress {
        bool allowed = false;
        bool ready = false;
        bool cancelled = false;
    };

    SceneLoading(Task<Scene*> loading, std::shared_ptr<Progress> shared)
        : task(std::move(loading)), progress(std::move(shared)) {}

    Task<Scene*> task;
    std::shared_ptr<Progress> progress;
};

/// Loads scene files ("Scenes/<Name>.json") into the world and unloads them, never within the frame that asked.
/// The world raises the loaded and unloaded events. Loads still under way end when the loader does.
class SceneLoader final : public CoroutineOwner {
public:
    SceneLoader(Content& content, World& world) : content(content), world(world) {}

    /// A bad scene file fails the task with a DataError that names the file and the field, and is logged. A
    /// cancelled load gives no scene.
    SceneLoading LoadScene(std::string name, SceneLoadOptions options = {});
    /// Unloads in a later frame; a scene that has gone by then is passed over. The persistent scene throws Error.
    Task<> UnloadScene(Scene& scene);

private:
    using Progress = SceneLoading::Progress;

    /// A load's turn to read its file, given in a later frame in the order of priority.
    struct Turn {
        int priority;
        /// Its place among the turns asked for since the last grant.
        std::size_t order;
        CompletionSource<> granted;
    };

    Task<Scene*> Load(std::string name, SceneLoadOptions options, std::shared_ptr<Progress> progress);
    Task<> Unload(Ref<Scene> scene);
    Task<> TakeTurn(int priority);
    Task<> GrantTurns();

    Content& content;
    World& world;
    std::vector<Turn> turns;
    bool granting = false;
};

}  // namespace Engine
