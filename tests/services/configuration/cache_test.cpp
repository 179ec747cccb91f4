/*
 * Checks the configuration cache: which value wins when a cached and a fetched one meet, how the
 * meta block is split from a value, how versions are read, and how the cache file is written and
 * loaded. The Cache helper wires the real cache, extractor and saver in a container, with a fixed
 * version and a one-value provider in place of the outside world. A lookup through GetConfigOf may
 * change the cached entries in memory, and the file changes or is read when the saver's Save or
 * Load is called. Damaged files must end in an empty cache and one logged error.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/inject/container.h"
#include "services/configuration/config_cache.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Log::Level;

// Reports version 1.2.3 throughout, the version that the concrete_version cases are measured
// against; a test sets isNew to play the first run after an update.
class FixedVersion final : public IVersionProvider {
public:
    AppVersion GetCurrentVersion() const override { return {1, 2, 3}; }
    bool IsNewVersion() const override { return isNew; }

    bool isNew = false;
};

/// Answers with one text for every key, or fails when it has none.
class OneValue final : public IConfigProvider {
public:
    std::string GetConfigOf(std::string_view key) override {
        // Throwing stands for a fetch that found nothing, the case in which the cache has to
        // answer alone.
        if (!value) {
            throw ConfigNotFoundError("Config of " + std::string(key) + " wasn't found.");
        }
        return *value;
    }
    std::string GetMultiConfigOf(std::string_view key) override { return GetConfigOf(key); }

    std::optional<std::string> value;
};

/// The cache and its file over a data folder, as the configuration module binds them.
class Cache {
public:
    // The bindings come first, then Start, then the resolve. The provider is handed over last,
    // before any lookup is made.
    explicit Cache(const std::filesystem::path& folder) {
        container.Bind<IVersionProvider>().FromInstance(version);
        container.Bind<IMetaExtractor>().To<MetaExtractor>();
        // The folder is captured by copy, because the binding may be used after the constructor's
        // argument is gone.
        container.Bind<CacheIoWorker>().FromMethod(
            [folder](Engine::Container&) { return std::make_unique<CacheIoWorker>(folder); });
        container.Bind<IConfigCache>().To<ConfigCache>();
        container.Bind<ICacheSaver>().To<CacheSaver>();
        container.Start();
        // The cast holds because IConfigCache is bound to ConfigCache just above; change the two
        // together.
        auto& cache = static_cast<ConfigCache&>(container.Resolve<IConfigCache>());
        cache.SetProvider(provider);
    }

    IConfigCache& Get() { return container.Resolve<IConfigCache>(); }
    ICacheSaver& Saver() { return container.Resolve<ICacheSaver>(); }

    // The container is declared last and so destroyed first, while the version and the provider
    // that its objects refer to still exist.
    FixedVersion version;
    OneValue provider;
    Engine::Container container;
};

TEST(ConfigCache, KeepsOrReplacesTheCachedValueByPriorityTypeAndVersion) {
    // A lower fetched priority keeps the cached value even for every_time (1 against 0), and a
    // higher one replaces it (1 against 2). At equal priority the type decides: every_time
    // replaces, concrete_version replaces only when its appVersion is the running 1.2.3, and
    // forever over forever keeps. A missing type acts as forever. Type names are matched by case,
    // so a fetched EVERY_TIME does not act as every_time.
    const struct {
        std::string_view cached;
        std::string_view fetched;
        bool newVersion;
        bool replaces;
    } cases[] = {
        {R"({"type": "forever"})", R"({"type": "forever"})", false, false},
        {R"({"type": "forever"})", R"({"type": "every_time"})", false, true},
        {R"({"type": "every_time", "priority": 3})", R"({"type": "every_time", "priority": 3})", false, true},
        {R"({"type": "every_time", "priority": 1})", R"({"type": "forever", "priority": 2})", false, true},
        {R"({"type": "forever", "priority": 1})", R"({"type": "every_time", "priority": 0})", false, false},
        {R"({"type": "every_time"})", R"({"type": "concrete_version", "appVersion": "1.2.3"})", false, true},
        {R"({"type": "forever"})", R"({"type": "concrete_version", "appVersion": "1.2.4"})", false, false},
        {R"({"type": "forever"})", R"({"type": "concrete_version"})", false, false},
        {R"({"type": "forever"})", R"({"type": "single_version"})", true, true},
        {R"({"type": "forever"})", R"({"type": "single_version"})", false, true},
        {R"({"type": "single_version"})", R"({"type": "single_version"})", false, false},
        {R"({"type": "single_version"})", R"({"type": "forever"})", true, false},
        {R"({"type": "forever"})", R"({"priority": 0})", false, false},
        {R"({"type": "forever"})", R"({"type": "EVERY_TIME"})", false, false},
        {R"({"type": "Forever"})", R"({"type": "forever"})", false, true},
    };
    const Engine::Testing::TemporaryFolder folder;
    for (const auto& test : cases) {
        // A new cache for each case, so the entry kept or replaced in one case cannot answer the
        // next.
        Cache cache(folder.Get());
        cache.version.isNew = test.newVersion;
        // Puts the old entry straight into the cache in memory, with the meta under test, and
        // without a fetch or a file.
        cache.Get().Serialize(
            CacheSave{{{"shop", {ReadConfigMeta(Engine::ParseJson(test.cached, "cached"), "cached"), "[\"old\"]"}}}});
        // The fetched text carries its meta in front of the value, as in _meta:{"type":
        // "forever"}["new"], from which the cache must take ["new"].
        cache.provider.value = "_meta:" + std::string(test.fetched) + "[\"new\"]";
        const std::string used = cache.Get().GetConfigOf("shop");
        EXPECT_EQ(used, test.replaces ? "[\"new\"]" : "[\"old\"]") << test.cached << " then " << test.fetched;
        EXPECT_EQ(cache.Get().Deserialize().Find("shop")->value, used) << "what is used stays cached";
    }
}

TEST(ConfigCache, CutsTheMetaBlockOutOfAValueAndLeavesLongerWordsAlone) {
    // The word and its block are cut out as text and the spaces around them stay, which is why the
    // second value ends in two spaces. Words that merely begin with _meta, such as _metadata, are
    // not touched. Without a block the type is forever.
    const struct {
        std::string_view text;
        std::string_view value;
        std::string_view type;
        std::optional<std::string> test;
    } cases[] = {
        {R"(_meta:{"type": "every_time", "abTestName": "hp"}[1,2])", "[1,2]", "every_time", "hp"},
        {R"([1,2] _meta {"priority": 2, "type": "single_version"})", "[1,2]  ", "single_version", std::nullopt},
        {R"({"a": 1})", R"({"a": 1})", "forever", std::nullopt},
        {R"({"_metadata": {"b": 2}, "c": 3})", R"({"_metadata": {"b": 2}, "c": 3})", "forever", std::nullopt},
        {R"({"_meta_x": 1, "_meta2": 2})", R"({"_meta_x": 1, "_meta2": 2})", "forever", std::nullopt},
        {R"({"x": 1, "_meta": {"type": "every_time"}})", R"({"x": 1, "": })", "every_time", std::nullopt},
    };
    const MetaExtractor extractor;
    for (const auto& test : cases) {
        const Config split = extractor.SplitConfig(test.text);
        EXPECT_EQ(split.value, test.value) << test.text;
        EXPECT_EQ(split.meta.type, test.type) << test.text;
        EXPECT_EQ(split.meta.abTestName, test.test) << test.text;
    }
    // Refused are a block that is never closed, a type that is not text, a brace directly after
    // the word with neither colon nor space, and the word with no block at all.
    for (const std::string_view broken :
         {R"(_meta:{"type": "forever")", R"([1] _meta:{"type": 5})", R"([1] _meta{"type": "forever"})", "[1] _meta"}) {
        EXPECT_THROW(extractor.SplitConfig(broken), std::exception) << broken;
    }
}

TEST(ConfigCache, ReadsVersionsPartByPart) {
    // Missing parts and parts that are not numbers become 0, so 1.x.3 reads as 1, 0, 3. Spaces and
    // signs around a number are accepted, and a fourth part is ignored.
    const std::pair<std::string_view, AppVersion> cases[] = {
        {"1.2.3", {1, 2, 3}}, {"1.2", {1, 2, 0}}, {"7", {7, 0, 0}},
        {"1.x.3", {1, 0, 3}}, {"", {0, 0, 0}},    {" 4 .+5. -6.9", {4, 5, -6}},
    };
    for (const auto& [text, version] : cases) {
        EXPECT_EQ(VersionProvider::ParseVersionString(text), version) << text;
    }
    // Parts are compared as numbers; as text, 1.10.0 would sort before 1.9.9.
    EXPECT_GT(VersionProvider::ParseVersionString("1.10.0"), VersionProvider::ParseVersionString("1.9.9"));
    EXPECT_EQ((AppVersion{1, 2, 3}).ToString(), "1.2.3");
}

TEST(ConfigCache, WritesItsFileAsIndentedUtf16WithEveryMemberAndKeepsThePreviousOne) {
    const Engine::Testing::TemporaryFolder folder;
    Cache cache(folder.Get());
    cache.provider.value = R"(_meta:{"type": "every_time", "abTestName": "hp", "abVariant": "B"}{"MaxHealth": 150})";
    EXPECT_EQ(cache.Get().GetConfigOf("player_parameters_base"), R"({"MaxHealth": 150})");
    // This text has no meta block, so the entry for Shop is stored with the default meta.
    cache.provider.value = "[1]";
    EXPECT_EQ(cache.Get().GetConfigOf("Shop"), "[1]");
    cache.Saver().Save();
    // Unset members are written as null instead of being left out, the value is kept as an escaped
    // text, and the entries stand in the order in which they were first asked for, not sorted by
    // name.
    const std::string expected =
        "{\n"
        "  \"configs\": {\n"
        "    \"player_parameters_base\": {\n"
        "      \"meta\": {\n"
        "        \"type\": \"every_time\",\n"
        "        \"priority\": 0,\n"
        "        \"appVersion\": null,\n"
        "        \"abTestName\": \"hp\",\n"
        "        \"abVariant\": \"B\"\n"
        "      },\n"
        "      \"value\": \"{\\\"MaxHealth\\\": 150}\"\n"
        "    },\n"
        "    \"Shop\": {\n"
        "      \"meta\": {\n"
        "        \"type\": \"forever\",\n"
        "        \"priority\": 0,\n"
        "        \"appVersion\": null,\n"
        "        \"abTestName\": null,\n"
        "        \"abVariant\": null\n"
        "      },\n"
        "      \"value\": \"[1]\"\n"
        "    }\n"
        "  }\n"
        "}";
    // Compared byte for byte, so the encoding, the indentation and the member order are all fixed
    // by this check.
    EXPECT_EQ(Engine::ReadFile(folder / "cache.dat"), Engine::ToUtf16Le(expected));
    // Saving an empty cache moves the former content to cache.dat.bak, and the temporary file must
    // be gone once the save is done.
    cache.Get().Serialize(CacheSave());
    cache.Saver().Save();
    EXPECT_EQ(Engine::ReadFile(folder / "cache.dat"), Engine::ToUtf16Le("{\n  \"configs\": {}\n}"));
    EXPECT_EQ(Engine::ReadFile(folder / "cache.dat.bak"), Engine::ToUtf16Le(expected));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache.dat.tmp"));
    // Puts the full content back for the second half, which loads it in a new cache.
    Engine::WriteFile(folder / "cache.dat", Engine::ToUtf16Le(expected));

    Cache again(folder.Get());
    // With no value the provider throws, so the answer below can come from the loaded file alone,
    // even though the entry's type is every_time.
    again.provider.value.reset();
    again.Saver().Load();
    EXPECT_EQ(again.Get().Deserialize().configs.size(), 2U);
    EXPECT_EQ(again.Get().GetConfigOf("player_parameters_base"), R"({"MaxHealth": 150})")
        << "a cached value serves when nothing is fetched";
    // Loading and saving again must give the same bytes. The backup also matches, because the file
    // replaced by this save already held that content.
    again.Saver().Save();
    EXPECT_EQ(Engine::ReadFile(folder / "cache.dat"), Engine::ToUtf16Le(expected));
    EXPECT_EQ(Engine::ReadFile(folder / "cache.dat.bak"), Engine::ToUtf16Le(expected));
}

TEST(ConfigCache, LogsADamagedFileAndStartsEmpty) {
    // Opens 2000 nested objects and closes none, so a reader that recurses without a limit could
    // exhaust the stack.
    std::string deep = "{\"configs\": ";
    for (int i = 0; i < 2000; ++i) {
        deep += "{\"k\": ";
    }
    const std::string good =
        Engine::ToUtf16Le(R"({"configs": {"shop": {"meta": {"type": "forever"}, "value": "[1]"}}})");
    std::string flipped = good;
    // The two bytes form one little-endian unit, 0xDCD8. That is the second half of a surrogate
    // pair with no first half before it, so the text is not valid UTF-16.
    flipped[20] = static_cast<char>(0xD8);
    flipped[21] = static_cast<char>(0xDC);
    // Cutting one byte splits a two-byte unit, while cutting ten removes five whole units and
    // leaves valid UTF-16 with unfinished JSON. The later cases are sound as text but have the
    // wrong shape, such as a list for configs or a fraction for the priority.
    const std::pair<std::string_view, std::string> cases[] = {
        {"empty", ""},
        {"odd length", good.substr(0, good.size() - 1)},
        {"truncated", good.substr(0, good.size() - 10)},
        {"flipped bytes", flipped},
        {"not UTF-16", R"({"configs": {}})"},
        {"huge length", Engine::ToUtf16Le("{\"configs\": {\"shop\": {\"value\": \"" + std::string(1 << 20, 'x'))},
        {"deep nesting", Engine::ToUtf16Le(deep)},
        {"configs a list", Engine::ToUtf16Le(R"({"configs": [1]})")},
        {"meta a text", Engine::ToUtf16Le(R"({"CONFIGS": {"shop": {"Meta": "forever", "value": "[1]"}}})")},
        {"value a number", Engine::ToUtf16Le(R"({"configs": {"shop": {"value": 5}}})")},
        {"priority a fraction", Engine::ToUtf16Le(R"({"configs": {"shop": {"meta": {"priority": 1.5}}}})")},
        {"a list", Engine::ToUtf16Le("[]")},
    };
    const Engine::Testing::TemporaryFolder folder;
    for (const auto& [name, bytes] : cases) {
        const Engine::Testing::LogCapture log;
        Engine::WriteFile(folder / "cache.dat", bytes);
        Cache cache(folder.Get());
        // An entry is put in before the load, so an empty result proves that the failed load
        // cleared the cache and did not merely leave it as it was.
        cache.Get().Serialize(CacheSave{{{"stale", {}}}});
        cache.Saver().Load();
        EXPECT_TRUE(cache.Get().Deserialize().configs.empty()) << name;
        const std::vector<std::string> errors = log.GetTexts(Level::Error);
        // Exactly one error for each file; its beginning is fixed, while the reason after the
        // colon differs from case to case.
        ASSERT_EQ(errors.size(), 1U) << name;
        EXPECT_TRUE(errors[0].starts_with("The configuration cache cannot be read, so it starts empty: ")) << name;
    }
    // The undamaged text that several cases were made from loads without a single log line, so
    // their errors come from the damage itself.
    const Engine::Testing::LogCapture log;
    Engine::WriteFile(folder / "cache.dat", good);
    Cache cache(folder.Get());
    cache.Saver().Load();
    EXPECT_EQ(cache.Get().Deserialize().Find("shop")->value, "[1]");
    EXPECT_TRUE(log.GetLines().empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
