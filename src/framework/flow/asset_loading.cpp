/*
 * Loads templates through the asset catalogue and records each kept handle in a queue that the
 * caller passes in, so that everything can be given back together. Queues are passed by value, yet
 * their copies share one store, which is how a handle pushed after an await reaches the caller.
 * LevelAssetsLoader keeps such a queue for the common assets, and the command at the end starts
 * that load without waiting.
 */
#include "framework/flow/asset_loading.h"

#include "engine/async/combinators.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Framework {

void HandleQueue::ReleaseAll(Engine::Catalogue& catalogue) {
    while (!handles->empty()) {
        const std::function<void(Engine::Catalogue&)> release = std::move(handles->front());
        // Taken off the queue before it is released, so no handle can be released twice through
        // another copy of the queue.
        handles->pop_front();
        release(catalogue);
    }
}

// Key and queue are taken by value because the coroutine still needs them after the await, when
// the caller's arguments may be gone.
Engine::Task<Engine::Template<>> AddressableLoader::LoadAndCountRefAsync(std::string key, HandleQueue queue,
                                                                         RootCheck fits) {
    if (key.empty()) {
        co_return Engine::Template<>();
    }
    Engine::Catalogue& catalogue = Engine::Catalogue::Current();
    const Engine::LoadHandle<Engine::Template<>> loading = catalogue.LoadTemplate(key);
    Engine::Template<> loaded = co_await loading;
    // The status is tested first, so the root of a failed load is never examined.
    if (loading.GetStatus() != Engine::LoadStatus::Succeeded || !fits(loaded.GetRoot())) {
        catalogue.Release(loading);
        co_return Engine::Template<>();
    }
    queue.Push(loading);
    co_return loaded;
}

Engine::Task<Engine::Template<>> AddressableLoader::LoadAndCountRefAsync(Engine::AssetReference<> reference,
                                                                         HandleQueue queue, RootCheck fits) {
    return LoadAndCountRefAsync(reference.GetKey(), std::move(queue), fits);
}

Engine::Task<std::vector<Engine::Template<>>> AddressableLoader::LoadAllWithLabel(std::string label,
                                                                                  HandleQueue queue) {
    const Engine::LoadHandle<std::vector<Engine::Template<>>> loading =
        Engine::Catalogue::Current().LoadTemplatesWithLabel(label);
    std::vector<Engine::Template<>> loaded = co_await loading;
    // Queued before the status is tested; otherwise the throw below would leave a failed load's
    // handle with no one to release it.
    queue.Push(loading);
    if (loading.GetStatus() != Engine::LoadStatus::Succeeded) {
        throw Engine::Error(
            Engine::Format("The templates labelled \"{0}\" did not load: {1}", label, loading.GetError()));
    }
    co_return loaded;
}

void AddressableLoader::Release(std::string key) {
    if (!Engine::Catalogue::Current().ReleaseKey(key)) {
        Engine::Log::Warning("Nothing that the key \"{0}\" names is held, so nothing was released.", key);
    }
}

void AddressableLoader::ReleaseAll(HandleQueue queue) {
    queue.ReleaseAll(Engine::Catalogue::Current());
}

Engine::Task<> LevelAssetsLoader::LoadCommonAssets() {
    // The queue doubles as the record of earlier loading: each label's load pushes its handle on
    // ending, failed or not, and nothing in this class empties the queue.
    if (!queue.IsEmpty()) {
        return Engine::CompletedTask();
    }
    return Engine::WhenAll(addressablesLoader->LoadAllWithLabel("EnemyCommon", queue),
                           addressablesLoader->LoadAllWithLabel("LevelCommon", queue));
}

Engine::Task<> LoadLevelAsssetsCommand::Execute() {
    (void)levelAssetsLoader->LoadCommonAssets();
    return Engine::CompletedTask();
}

}  // namespace Kestrova::Vortane::Framework
