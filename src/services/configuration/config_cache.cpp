/*
 * Keeps configuration values between runs and decides when a fetched value replaces a cached one.
 * Reads go through GetConfig, which fills gaps from the provider, and GetOrUpdateConfig, which
 * also fetches and lets the rules choose. CacheSaver moves the whole content between the cache and
 * its file through CacheIoWorker. The provider must be set and Initialize run before values can be
 * fetched and replaced.
 */
#include "services/configuration/config_cache.h"

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Services {

std::shared_ptr<const CacheSettings> CacheSettings::Load() {
    return Engine::Resources::Load<CacheSettings>(Path);
}

void ConfigCache::Initialize() {
    rule = MakeConfigRules(*versionProvider);
}

std::string ConfigCache::GetOrUpdateConfig(std::string_view key, bool useMultiConfig) {
    std::optional<Config> current = GetConfig(key, useMultiConfig);
    std::optional<Config> fresh = FetchConfig(key, useMultiConfig);
    // Without a rule the cached value stays, even when a fresh one was fetched. With cached A and
    // fetched B, B is stored and returned only if ShouldReplace accepts their metas.
    if (current && fresh && rule != nullptr && rule->ShouldReplace(current->meta, fresh->meta)) {
        configs.Set(key, *fresh);
        current = std::move(fresh);
    }
    if (!current) {
        throw Engine::Error(Engine::Format("Config of {0} is neither cached nor fetched.", key));
    }
    return current->value;
}

std::optional<Config> ConfigCache::GetConfig(std::string_view key, bool useMultiConfig) {
    // Entries are found by key alone, so useMultiConfig matters only when a value has to be
    // fetched. The result is a copy, so later changes to the cache do not affect it.
    if (const Config* cached = configs.Find(key)) {
        return *cached;
    }
    std::optional<Config> fetched = FetchConfig(key, useMultiConfig);
    if (fetched) {
        configs.Set(key, *fetched);
    }
    return fetched;
}

std::optional<Config> ConfigCache::FetchConfig(std::string_view key, bool useMultiConfig) {
    std::string text;
    try {
        // The missing provider is thrown inside the try, so it is logged and gives nothing, like a
        // provider's own failure.
        if (provider == nullptr) {
            throw Engine::Error("The configuration cache has no provider to fetch from.");
        }
        text = useMultiConfig ? provider->GetMultiConfigOf(key) : provider->GetConfigOf(key);
    } catch (const std::exception& error) {
        Engine::Log::Error("Failed to fetch config from provider: " + std::string(key));
        Engine::Log::Exception(error);
        return std::nullopt;
    }
    // Empty text counts as no value, so it is neither cached nor able to replace an entry.
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return metaExtractor->SplitConfig(text);
    } catch (const std::exception& error) {
        Engine::Log::Error("Failed to parse config with key: " + std::string(key) +
                           ". Please check that config has valid meta or no meta at all.\n" + text);
        Engine::Log::Exception(error);
        // The whole text is kept with a default meta, so a value with a broken meta can still be
        // used.
        return Config{ConfigMeta(), text};
    }
}

std::optional<std::string> CacheIoWorker::Read() const {
    std::error_code error;
    // The error_code overload does not throw; a failed check gives false and reads as no file.
    if (!std::filesystem::exists(filename, error)) {
        return std::nullopt;
    }
    return Engine::ReadFile(filename);
}

bool CacheIoWorker::Write(std::string_view bytes) const {
    std::filesystem::path temporary = filename;
    // Appending with += extends the file name to "cache.dat.tmp" in the same folder; /= would add
    // a path level instead.
    temporary += ".tmp";
    std::filesystem::path backup = filename;
    backup += ".bak";
    try {
        Engine::WriteFile(filename, bytes, {.temporary = temporary, .backup = backup});
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error("The configuration cache was not written: {0}", error.what());
        return false;
    }
}

void CacheSaver::Save() {
    // The result of Write can be dropped because Write logs its own failure.
    worker->Write(Engine::ToUtf16Le(Engine::ToJsonText(configCache->Deserialize().ToJson(), 2)));
}

void CacheSaver::Load() {
    CacheSave save;
    try {
        if (const std::optional<std::string> bytes = worker->Read()) {
            const std::string file = worker->GetPath().string();
            save = CacheSave::FromJson(Engine::ParseJson(Engine::FromUtf16Le(*bytes), file), file);
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("The configuration cache cannot be read, so it starts empty: {0}", error.what());
        save = CacheSave();
    }
    // This runs on every path, so a missing or unreadable file replaces whatever the cache held
    // with an empty save.
    configCache->Serialize(std::move(save));
}

}  // namespace Kestrova::Vortane::Services
