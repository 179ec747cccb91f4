#pragma once

#include "engine/async/fire_and_forget.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "services/configuration/config_cache.h"
#include "services/configuration/config_fetcher.h"
#include "services/configuration/configurable.h"

namespace Kestrova::Vortane::Services {

/// The start-up step that loads the configuration cache, fetches the local values, hands them to the remote fetcher
/// as its defaults and starts the remote fetch without waiting for it. It blocks the main thread throughout.
class InitConfigsFetchingCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<InitConfigsFetchingCommand>& type) {
        type.Inject(&InitConfigsFetchingCommand::localFetcher, "Local")
            .Inject(&InitConfigsFetchingCommand::remoteFetcher, "Remote")
            .Inject(&InitConfigsFetchingCommand::cacheSaver);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<IConfigFetcher> localFetcher;
    Engine::Injected<IConfigFetcher> remoteFetcher;
    Engine::Injected<ICacheSaver> cacheSaver;
};

/// The start-up step that waits at most 5 s for the remote fetch, fills every configuration object, and then
/// brings the cache up to date and writes it, without holding the chain for that. It never fails.
class ApplyFetchedConfigsCommand final : public Framework::Command {
public:
    /// Seconds that the filling waits for the remote fetch.
    static constexpr double remoteWait = 5.0;

    static void Describe(Engine::TypeBuilder<ApplyFetchedConfigsCommand>& type) {
        type.Inject(&ApplyFetchedConfigsCommand::remoteFetcher, "Remote")
            .Inject(&ApplyFetchedConfigsCommand::configTypeFiller)
            .Inject(&ApplyFetchedConfigsCommand::configurableProvider)
            .Inject(&ApplyFetchedConfigsCommand::cacheSaver)
            .Inject(&ApplyFetchedConfigsCommand::configCache);
    }

    Engine::Task<> Execute() override;

private:
    /// The services live as long as the application; the command does not.
    static Engine::FireAndForget UpdateCache(bool areConfigsLoaded, IConfigFetcher& remoteFetcher,
                                             IConfigCache& configCache, ICacheSaver& cacheSaver);

    Engine::Injected<IConfigFetcher> remoteFetcher;
    Engine::Injected<ConfigTypeFiller> configTypeFiller;
    Engine::Injected<IConfigurableProvider> configurableProvider;
    Engine::Injected<ICacheSaver> cacheSaver;
    Engine::Injected<IConfigCache> configCache;
};

}  // namespace Kestrova::Vortane::Services
