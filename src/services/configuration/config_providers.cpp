/*
 * Supplies configuration texts from two sources, files shipped with the content and a remote
 * service, behind one wrapper interface. A provider creates a wrapper, which is fetched first and
 * asked for keys and values afterwards. The local wrapper keeps what it loaded, while the remote
 * one holds just a pointer to the service and passes requests on. Both turn line break marks into
 * real line breaks at the moment a value is read.
 */
#include "services/configuration/config_providers.h"

#include <filesystem>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "sdk/remote_config/remote_config.h"

namespace Kestrova::Vortane::Services {
namespace {

constexpr std::string_view configsFolder = "Configs";

}  // namespace

// Copies the stretches between marks in one pass. For "a<NEWLINE>b" the mark is found at 1, "a"
// and the line break are appended, and from becomes 1 + 9 = 10, where "b" starts. Text without a
// mark comes back unchanged.
std::string ReplaceNewLines(std::string_view text) {
    constexpr std::string_view mark = "<NEWLINE>";
    std::string replaced;
    std::size_t from = 0;
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, from)) {
        replaced.append(text.substr(from, at - from));
        replaced += "\r\n";
        from = at + mark.size();
    }
    replaced.append(text.substr(from));
    return replaced;
}

// Fills a local list and replaces values at the very end, so a duplicate name leaves the result of
// an earlier fetch readable. That error travels in the returned task and is not thrown from here.
Engine::Task<> ResourcesConfigWrapper::FetchAsync() {
    Engine::Content& content = Engine::Content::Current();
    ConfigPairs loaded;
    for (const std::string& path : content.ListFiles(configsFolder, ".json")) {
        std::string name = std::filesystem::path(path).filename().string();
        if (std::ranges::find(loaded, name, &ConfigPairs::value_type::first) != loaded.end()) {
            Engine::CompletionSource<> failed;
            failed.SetException(std::make_exception_ptr(Engine::Error(
                Engine::Format("Two configuration texts are named \"{0}\": give each file under {1}/ a name of "
                               "its own.",
                               name, configsFolder))));
            return failed.GetTask();
        }
        // A file for which LoadText gives no value still gets its key, with an empty text.
        loaded.emplace_back(std::move(name), content.LoadText(path).value_or(""));
    }
    values = std::move(loaded);
    return Engine::CompletedTask();
}

std::vector<std::string> ResourcesConfigWrapper::GetKeys(std::string_view) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) {
        keys.push_back(key);
    }
    return keys;
}

std::string ResourcesConfigWrapper::GetValue(std::string_view key, std::string_view) {
    const auto found = std::ranges::find(values, key, &ConfigPairs::value_type::first);
    if (found == values.end()) {
        throw ConfigNotFoundError(Engine::Format("No configuration text is named \"{0}\".", key));
    }
    return ReplaceNewLines(found->second);
}

void ResourcesConfigWrapper::LogExceptionDetails(std::exception_ptr error) {
    Engine::Log::Exception(error);
}

Engine::Task<> FirebaseRemoteConfigWrapper::FetchAsync() {
    Engine::Log::Info("FBRC FetchAsync called");
    if (remoteConfig == nullptr) {
        return Engine::CompletedTask();
    }
    Engine::Task<> fetch = remoteConfig->FetchAsync(cacheExpirationSeconds);
    return fetch.IsValid() ? fetch : Engine::CompletedTask();
}

bool FirebaseRemoteConfigWrapper::ApplyFetched() {
    Engine::Log::Info("FBRC ApplyFetched called");
    return remoteConfig != nullptr && remoteConfig->Activate();
}

std::vector<std::string> FirebaseRemoteConfigWrapper::GetKeys(std::string_view prefix) {
    std::vector<std::string> keys;
    if (remoteConfig != nullptr) {
        keys = remoteConfig->GetKeysByPrefix(prefix);
    }
    Engine::Log::Info("<color=yellow>Keys from FBRC</color>: " + Engine::Join(keys, ", "));
    return keys;
}

// Without the service this gives an empty text, whereas the local wrapper throws for a key it
// lacks.
std::string FirebaseRemoteConfigWrapper::GetValue(std::string_view key, std::string_view) {
    return remoteConfig != nullptr ? ReplaceNewLines(remoteConfig->GetValue(key)) : std::string();
}

void FirebaseRemoteConfigWrapper::LogExceptionDetails(std::exception_ptr error) {
    // Rethrowing recovers the concrete type behind the pointer, so that a service error can log
    // its code first. The pointer must not be null, as std::rethrow_exception requires.
    try {
        std::rethrow_exception(error);
    } catch (const Sdk::RemoteConfigError& serviceError) {
        Engine::Log::Error("Firebase remote configs error code {0}. See next error for exception details.",
                           serviceError.GetCode());
        Engine::Log::Exception(serviceError);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
}

ConfigServiceProviders ConfigServiceProviders::Standard() {
    return {{
        [](Engine::Container&) -> std::unique_ptr<IConfigServiceProvider> {
            return std::make_unique<ResourcesConfigs>();
        },
        [](Engine::Container& container) -> std::unique_ptr<IConfigServiceProvider> {
            // The lookup happens when the maker runs, so the service has to be bound before the
            // configuration module installs. The pointer found here, or null, is what the provider
            // hands to its wrappers.
            auto* remoteConfig = container.TryResolve<Sdk::IRemoteConfig>();
            if (remoteConfig == nullptr) {
                Engine::Log::Error("No remote configuration service is bound: its provider works without one.");
            }
            return std::make_unique<FirebaseConfigsServiceProvider>(remoteConfig);
        },
    }};
}

}  // namespace Kestrova::Vortane::Services
