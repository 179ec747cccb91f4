#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/configuration/config_fetcher.h"

namespace Engine {
class Container;
}

namespace Kestrova::Vortane::Sdk {
class IRemoteConfig;
}

namespace Kestrova::Vortane::Services {

/// Turns each "<NEWLINE>" of a configuration value into a carriage return and a line feed.
std::string ReplaceNewLines(std::string_view text);

/// The texts shipped in the content folder "Configs/" and its sub-folders: one value per file, under the file's name
/// without its extension, letter case kept.
class ResourcesConfigWrapper final : public IConfigServiceWrapper {
public:
    /// Done at once on the main thread; two files of one name fail it.
    Engine::Task<> FetchAsync() override;
    bool ApplyFetched() override { return true; }
    std::vector<std::string> GetKeys(std::string_view configNamespace) override;
    /// Throws ConfigNotFoundError for an unknown key.
    std::string GetValue(std::string_view key, std::string_view configNamespace) override;
    void LogExceptionDetails(std::exception_ptr error) override;

private:
    ConfigPairs values;
};

class ResourcesConfigs final : public IConfigServiceProvider {
public:
    std::string GetName() const override { return "Resources Configs"; }
    int GetPriority() const override { return 0; }
    std::unique_ptr<IConfigServiceWrapper> CreateWrapper() override {
        return std::make_unique<ResourcesConfigWrapper>();
    }
};

/// The remote configuration service. Without the service, or when it gives no task, a fetch ends at once with
/// nothing.
class FirebaseRemoteConfigWrapper final : public IConfigServiceWrapper {
public:
    /// Values younger than this are not fetched again.
    static constexpr double cacheExpirationSeconds = 3600.0;

    /// `remoteConfig` may be null: the wrapper then works without the service.
    explicit FirebaseRemoteConfigWrapper(Sdk::IRemoteConfig* remoteConfig) : remoteConfig(remoteConfig) {}

    Engine::Task<> FetchAsync() override;
    bool ApplyFetched() override;
    std::vector<std::string> GetKeys(std::string_view prefix) override;
    std::string GetValue(std::string_view key, std::string_view configNamespace) override;
    void LogExceptionDetails(std::exception_ptr error) override;

private:
    Sdk::IRemoteConfig* remoteConfig;
};

class FirebaseConfigsServiceProvider final : public IConfigServiceProvider {
public:
    /// `remoteConfig` may be null.
    explicit FirebaseConfigsServiceProvider(Sdk::IRemoteConfig* remoteConfig) : remoteConfig(remoteConfig) {}

    std::string GetName() const override { return "Firebase Remote Configs"; }
    int GetPriority() const override { return 10; }
    std::unique_ptr<IConfigServiceWrapper> CreateWrapper() override {
        return std::make_unique<FirebaseRemoteConfigWrapper>(remoteConfig);
    }

private:
    Sdk::IRemoteConfig* remoteConfig;
};

/// The providers of the application's code libraries, each made once by the configuration module as it installs.
struct ConfigServiceProviders {
    std::vector<std::function<std::unique_ptr<IConfigServiceProvider>(Engine::Container&)>> makers;

    /// The local texts and the remote service that the container binds, as the game has them.
    static ConfigServiceProviders Standard();
};

}  // namespace Kestrova::Vortane::Services
