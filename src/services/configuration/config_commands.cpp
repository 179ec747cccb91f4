/*
 * Runs configuration start-up in two steps that share the remote fetcher: the first seeds and
 * starts it, the second waits a limited time for it, fills the configurable objects and sets off
 * the cache update. The second step relies on the first, since waiting on a fetcher that was not
 * started throws.
 */
#include "services/configuration/config_commands.h"

#include "engine/async/combinators.h"
#include "engine/core/log.h"

namespace Kestrova::Vortane::Services {

Engine::Task<> InitConfigsFetchingCommand::Execute() {
    cacheSaver->Load();
    localFetcher->StartFetching();
    localFetcher->Wait();
    // The defaults must go in before the start, because SetDefault throws on a started fetcher.
    remoteFetcher->SetDefault(localFetcher->GetAllConfigPairs());
    remoteFetcher->StartFetching();
    return Engine::CompletedTask();
}

Engine::Task<> ApplyFetchedConfigsCommand::Execute() {
    bool areConfigsLoaded = false;
    try {
        co_await remoteFetcher->WaitFor(Engine::Delay(remoteWait));
        // Read before the filling, so that a throw from Fill still leaves UpdateCache the state
        // the fetcher had.
        areConfigsLoaded = remoteFetcher->IsLoaded();
        for (const ConfigurableObject& object : configurableProvider->GetConfigurables()) {
            configTypeFiller->Fill(object);
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
    UpdateCache(areConfigsLoaded, *remoteFetcher, *configCache, *cacheSaver);
}

Engine::FireAndForget ApplyFetchedConfigsCommand::UpdateCache(bool areConfigsLoaded, IConfigFetcher& remoteFetcher,
                                                              IConfigCache& configCache, ICacheSaver& cacheSaver) {
    try {
        if (!areConfigsLoaded) {
            co_await remoteFetcher.WaitFetching();
            for (const std::string& key : remoteFetcher.GetServiceWrapper().GetKeys("")) {
                configCache.GetOrUpdateConfig(key, false);
            }
        }
        cacheSaver.Save();
    } catch (const std::exception& error) {
        Engine::Log::Error("The configuration cache was not brought up to date: {0}", error.what());
    }
}

}  // namespace Kestrova::Vortane::Services
