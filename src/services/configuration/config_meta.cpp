/*
 * Separates the meta block from a configuration text and converts cached configurations to and
 * from JSON. SplitConfig finds the block, reads it through ReadConfigMeta and returns the rest of
 * the text as the value. FromJson puts the member names of the root, the entries and their metas
 * into one spelling through WithNames, and both paths end in ReadMeta and so share its defaults.
 * CacheSave keeps its entries in a vector, which preserves their order and makes each lookup a
 * linear search.
 */
#include "services/configuration/config_meta.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/core/data.h"
#include "engine/scene/field_traits.h"

namespace Kestrova::Vortane::Services {
namespace {

/// Stored data: unknown members are skipped and nulls keep the defaults.
class TolerantContext final : public Engine::LoadContext {
public:
    Engine::ReferenceTarget FindReference(const Engine::DataNode& node) override {
        node.Fail("Configuration holds no references to objects.");
    }
    const Engine::TypeInfo& FindType(const Engine::DataNode& node, std::string_view name) override {
        node.Fail("Configuration names no type \"{0}\" here.", name);
    }
    std::shared_ptr<const Engine::Asset> LoadAsset(const Engine::DataNode& node, const Engine::TypeInfo&) override {
        node.Fail("Configuration holds no assets.");
    }
    bool IsTolerant() const override { return true; }
};

/// The object with the members that match `names` without regard to letter case renamed to them; a later member of
/// one name wins.
Engine::Json WithNames(const Engine::DataNode& node, std::initializer_list<std::string_view> names) {
    if (!node.GetJson().IsObject()) {
        node.Fail("Expected an object, but found {0}.", Engine::DescribeType(node.GetJson()));
    }
    Engine::Json renamed = Engine::Json::Object();
    // For the name "type", the members "Type": "a", "TYPE": "b" and "note": "c" come out as the
    // single member "type": "b".
    for (const auto& [name, value] : node.GetJson().GetMembers()) {
        const auto known = std::ranges::find_if(
            names, [&name](std::string_view each) { return Engine::EqualsIgnoreCase(each, name); });
        if (known != names.end()) {
            renamed.Set(*known, value);
        }
    }
    return renamed;
}

ConfigMeta ReadMeta(const Engine::DataNode& node) {
    const Engine::Json json = WithNames(node, {"type", "priority", "appVersion", "abTestName", "abVariant"});
    // Carries over the original source and path, so that an error names the place in the document.
    const Engine::DataNode renamed(json, node.GetSource(), node.GetPath());
    ConfigMeta meta;
    TolerantContext context;
    Engine::FieldTraits<ConfigMeta>::Read(renamed, meta, context);
    return meta;
}

bool IsWordCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative values other than EOF, which a
    // plain char can hold for bytes from 0x80 up.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

[[noreturn]] void ThrowUnextractable(std::string_view text) {
    throw Engine::Error("Could not extract meta. \n" + std::string(text));
}

}  // namespace

// Returns null for an unknown key. The pointer leads into the vector, so a later Set that adds an
// entry may invalidate it.
const Config* CacheSave::Find(std::string_view key) const {
    const auto found = std::ranges::find(configs, key, &std::pair<std::string, Config>::first);
    return found != configs.end() ? &found->second : nullptr;
}

void CacheSave::Set(std::string_view key, Config config) {
    const auto found = std::ranges::find(configs, key, &std::pair<std::string, Config>::first);
    if (found != configs.end()) {
        found->second = std::move(config);
    } else {
        configs.emplace_back(std::string(key), std::move(config));
    }
}

Engine::Json CacheSave::ToJson() const {
    Engine::Json entries = Engine::Json::Object();
    for (const auto& [key, config] : configs) {
        Engine::Json meta = Engine::Json::Object();
        meta.Set("type", config.meta.type);
        meta.Set("priority", config.meta.priority);
        for (const auto& [name, text] :
             {std::pair{"appVersion", &config.meta.appVersion}, std::pair{"abTestName", &config.meta.abTestName},
              std::pair{"abVariant", &config.meta.abVariant}}) {
            // An empty optional becomes null, and reading a null keeps the default, so it is empty
            // again after a round trip.
            meta.Set(name, *text ? Engine::Json(**text) : Engine::Json());
        }
        Engine::Json entry = Engine::Json::Object();
        entry.Set("meta", std::move(meta));
        entry.Set("value", config.value);
        entries.Set(key, std::move(entry));
    }
    Engine::Json document = Engine::Json::Object();
    document.Set("configs", std::move(entries));
    return document;
}

CacheSave CacheSave::FromJson(const Engine::Json& document, std::string_view file) {
    const Engine::DataSource source{std::string(file)};
    const Engine::Json root = WithNames(Engine::DataNode(document, source), {"configs"});
    const Engine::DataNode configs = Engine::DataNode(root, source)["configs"];
    CacheSave save;
    // The keys themselves do not pass through WithNames, so "Shop" and "shop" stay two entries.
    for (const auto& [key, node] : configs.GetMembers()) {
        const Engine::Json entryJson = WithNames(node, {"meta", "value"});
        const Engine::DataNode entry(entryJson, source, node.GetPath());
        Config config;
        // A null meta leaves the defaults, type "forever" and priority 0; a null value leaves the
        // text empty.
        if (!entry["meta"].GetJson().IsNull()) {
            config.meta = ReadMeta(entry["meta"]);
        }
        if (!entry["value"].GetJson().IsNull()) {
            config.value = entry["value"].As<std::string>();
        }
        save.Set(key, std::move(config));
    }
    return save;
}

ConfigMeta ReadConfigMeta(const Engine::Json& json, std::string_view file) {
    const Engine::DataSource source{std::string(file)};
    return ReadMeta(Engine::DataNode(json, source));
}

Config MetaExtractor::SplitConfig(std::string_view text) const {
    std::size_t index = text.find(MetaProperty);
    // In "_metadata _meta{}" the match at 0 is followed by "d", so the search goes on from the
    // next character and settles on index 10.
    while (index != std::string_view::npos && index + MetaProperty.size() < text.size() &&
           IsWordCharacter(text[index + MetaProperty.size()])) {
        index = text.find(MetaProperty, index + 1);
    }
    if (index == std::string_view::npos) {
        return {ConfigMeta(), std::string(text)};
    }
    int depth = 0;
    std::size_t start = index;
    std::size_t end = std::string_view::npos;
    // Counting the depth lets the block hold nested objects: in {"a":{}} the inner closing brace
    // only takes the depth from 2 to 1, and the outer one ends the block.
    for (std::size_t i = index; i < text.size(); ++i) {
        if (text[i] == '{') {
            if (depth == 0) {
                start = i;
            }
            ++depth;
        } else if (text[i] == '}') {
            --depth;
            if (depth == 0) {
                end = i;
                break;
            }
        }
    }
    if (end == std::string_view::npos) {
        ThrowUnextractable(text);
    }
    const ConfigMeta meta =
        ReadConfigMeta(Engine::ParseJson(text.substr(start, end - start + 1), MetaProperty), MetaProperty);
    std::string value(text);
    // The object is cut first: it lies behind the word, so index still holds for the second cut.
    // For _meta:{"priority":2}[1], index is 0, start 6 and end 19; the cuts leave "_meta:[1]" and
    // then ":[1]", and dropping the colon gives "[1]".
    value.erase(start, end - start + 1);
    value.erase(index, MetaProperty.size());
    if (index >= value.size()) {
        ThrowUnextractable(text);
    }
    if (value[index] == ':') {
        value.erase(index, 1);
    }
    return {meta, std::move(value)};
}

}  // namespace Kestrova::Vortane::Services
