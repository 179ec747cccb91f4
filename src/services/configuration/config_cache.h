#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/inject/contracts.h"
#include "engine/scene/asset.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/configuration/app_version.h"
#include "services/configuration/config_fetcher.h"
#include "services/configuration/config_meta.h"
#include "services/configuration/config_rules.h"

namespace Kestrova::Vortane::Services {

/// Whether the filling reads every value through the configuration cache. The cache is loaded, consulted and
/// written either way.
class CacheSettings final : public Engine::Asset {
public:
    /// At the root of the content folder.
    static constexpr std::string_view Path = "CacheSettings";

    static void Describe(Engine::TypeBuilder<CacheSettings>& type) {
        type.Field("isCacheEnabled", &CacheSettings::isCacheEnabled);
    }
    /// Null when the content has none.
    static std::shared_ptr<const CacheSettings> Load();

    bool IsCacheEnabled() const { return isCacheEnabled; }

    bool isCacheEnabled = false;
};

/// The last accepted value of every key read through it, with its meta, kept across runs. As a provider it answers
/// with the cached value unless the freshly fetched one replaces it by the rules of the metas.
class IConfigCache : public IConfigProvider {
public:
    /// The value to use for `key`, updating the cache on the way; throws Error when nothing is cached or fetched.
    virtual std::string GetOrUpdateConfig(std::string_view key, bool useMultiConfig) = 0;
    /// The cached entry, fetched and stored first when there is none.
    virtual std::optional<Config> GetConfig(std::string_view key, bool useMultiConfig) = 0;
    /// Adopts a loaded save as the cache's content.
    virtual void Serialize(CacheSave save) = 0;
    /// A copy of the content.
    virtual CacheSave Deserialize() const = 0;
};

class ConfigCache final : public IConfigCache, public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<ConfigCache>& type) {
        type.Inject(&ConfigCache::metaExtractor).Inject(&ConfigCache::versionProvider);
    }

    /// The provider that values are fetched from; it must outlive the cache.
    void SetProvider(IConfigProvider& source) { provider = &source; }

    /// Builds the chain of rules.
    void Initialize() override;

    std::string GetConfigOf(std::string_view key) override { return GetOrUpdateConfig(key, false); }
    std::string GetMultiConfigOf(std::string_view key) override { return GetOrUpdateConfig(key, true); }
    std::string GetOrUpdateConfig(std::string_view key, bool useMultiConfig) override;
    std::optional<Config> GetConfig(std::string_view key, bool useMultiConfig) override;
    void Serialize(CacheSave save) override { configs = std::move(save); }
    CacheSave Deserialize() const override { return configs; }

private:
    /// Nothing when the provider fails or gives nothing; a value whose meta cannot be read comes whole.
    std::optional<Config> FetchConfig(std::string_view key, bool useMultiConfig);

    Engine::Injected<IMetaExtractor> metaExtractor;
    Engine::Injected<IVersionProvider> versionProvider;
    IConfigProvider* provider = nullptr;
    std::unique_ptr<IConfigRule> rule;
    CacheSave configs;
};

/// The file "cache.dat" in the data folder.
class CacheIoWorker {
public:
    static constexpr std::string_view fileName = "cache.dat";

    explicit CacheIoWorker(const std::filesystem::path& dataFolder) : filename(dataFolder / fileName) {}

    /// Nothing when there is no file.
    std::optional<std::string> Read() const;
    /// Replaces the file whole or not at all, keeping the previous one as "cache.dat.bak"; a failure is logged as
    /// an error and gives false.
    bool Write(std::string_view bytes) const;

    const std::filesystem::path& GetPath() const { return filename; }

private:
    std::filesystem::path filename;
};

class ICacheSaver {
public:
    virtual ~ICacheSaver() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

/// The cache's file: the JSON text of its save, indented by two spaces, as UTF-16 little-endian without a byte order
/// mark. A file that cannot be read is logged as an error and the cache starts empty.
class CacheSaver final : public ICacheSaver {
public:
    static void Describe(Engine::TypeBuilder<CacheSaver>& type) {
        type.Inject(&CacheSaver::configCache).Inject(&CacheSaver::worker);
    }

    void Save() override;
    void Load() override;

private:
    Engine::Injected<IConfigCache> configCache;
    Engine::Injected<CacheIoWorker> worker;
};

}  // namespace Kestrova::Vortane::Services
