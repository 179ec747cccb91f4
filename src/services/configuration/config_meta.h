#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Services {

/// The names of the caching types of a configuration value's meta.
struct ConfigMetaType {
    static constexpr std::string_view Forever = "forever";
    static constexpr std::string_view Version = "single_version";
    static constexpr std::string_view ConcreteVersion = "concrete_version";
    static constexpr std::string_view Every = "every_time";
};

/// How a configuration value is cached and which A/B test it belongs to.
struct ConfigMeta {
    static void Describe(Engine::TypeBuilder<ConfigMeta>& type) {
        type.Field("type", &ConfigMeta::type)
            .Field("priority", &ConfigMeta::priority)
            .Field("appVersion", &ConfigMeta::appVersion)
            .Field("abTestName", &ConfigMeta::abTestName)
            .Field("abVariant", &ConfigMeta::abVariant);
    }

    std::string type = std::string(ConfigMetaType::Forever);
    std::int32_t priority = 0;
    std::optional<std::string> appVersion;
    std::optional<std::string> abTestName;
    std::optional<std::string> abVariant;

    bool operator==(const ConfigMeta&) const = default;
};

/// A configuration value with its meta block cut out, and that meta.
struct Config {
    static void Describe(Engine::TypeBuilder<Config>& type) {
        type.Field("meta", &Config::meta).Field("value", &Config::value);
    }

    ConfigMeta meta;
    std::string value;

    bool operator==(const Config&) const = default;
};

/// The content of the configuration cache's file: the last accepted value of each key, keys compared exactly, in
/// the order in which they first came.
struct CacheSave {
    std::vector<std::pair<std::string, Config>> configs;

    const Config* Find(std::string_view key) const;
    /// Replaces the entry in its place, or adds it at the end.
    void Set(std::string_view key, Config config);

    /// {"configs": {key: {"meta": {...}, "value": text}}}, every member written, absent texts as null.
    Engine::Json ToJson() const;
    /// Member names are matched without regard to letter case; unknown members are skipped. Throws DataError,
    /// naming `file` and the member, for a document of another shape.
    static CacheSave FromJson(const Engine::Json& document, std::string_view file);
};

/// Reads a meta object; throws DataError naming `file` for one of another shape.
ConfigMeta ReadConfigMeta(const Engine::Json& json, std::string_view file);

/// Cuts the meta block out of configuration values: the word "_meta", an optional colon and a JSON object, written
/// outside the value's own JSON.
class IMetaExtractor {
public:
    virtual ~IMetaExtractor() = default;
    /// A value without a meta block comes whole, with the default meta. Throws for a block that cannot be read.
    virtual Config SplitConfig(std::string_view text) const = 0;
};

class MetaExtractor final : public IMetaExtractor {
public:
    static constexpr std::string_view MetaProperty = "_meta";

    /// Only a "_meta" that is not followed by a letter, a digit or an underscore begins a block, so that a longer
    /// word such as "_metadata" inside the value is left alone.
    Config SplitConfig(std::string_view text) const override;
};

}  // namespace Kestrova::Vortane::Services
