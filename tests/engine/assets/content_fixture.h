/*
 * Provides the component and settings types that the asset tests put into their JSON files, and a
 * fixture that gives each test its own content folder. Each type's Describe names the fields that
 * a file may set. ContentTest registers the types, Write fills the folder, and Content reads it
 * through the same registry.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/settings_asset.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/scene/curve.h"
#include "engine/scene/layers.h"
#include "engine/scene/listener_list.h"
#include "engine/scene/type_registry.h"
#include "support/test_world.h"

namespace Engine::Testing {

// Only coins can be set from a file. The total in dropped is not described as a field and changes
// only through Drop.
class CoinSpawner final : public Component {
public:
    static void Describe(TypeBuilder<CoinSpawner>& type) {
        type.Field("coins", &CoinSpawner::coins).Method("Drop", &CoinSpawner::Drop);
    }
    void Drop(int count) { dropped += count; }

    int coins = 1;
    int dropped = 0;
};

class Coffer final : public Component {
public:
    static void Describe(TypeBuilder<Coffer>& type) {
        type.Field("spawner", &Coffer::spawner)
            .Field("lid", &Coffer::lid)
            .Field("sinkDelay", &Coffer::sinkDelay)
            .Field("label", &Coffer::label)
            .Method("Open", &Coffer::Open);
    }
    void Open() { ++opened; }

    // A file fills this with the id of an object, such as "#drop", and the reference ends up at
    // the CoinSpawner on that object.
    Ref<CoinSpawner> spawner;
    Ref<Object> lid;
    // The default differs from the 3 that other tests write, so reading 3 proves that the value
    // came from a file.
    float sinkDelay = 2.0F;
    std::string label;
    int opened = 0;
};

class Hinge final : public Component {
public:
    static void Describe(TypeBuilder<Hinge>& type) { type.Field("pin", &Hinge::pin); }
    Ref<Object> pin;
};

class CacheSettings : public Asset {
public:
    static void Describe(TypeBuilder<CacheSettings>& type) {
        type.Field("enabled", &CacheSettings::enabled).Field("size", &CacheSettings::size);
    }
    bool enabled = false;
    int size = 0;
};

class LootSettings final : public Asset {
public:
    static void Describe(TypeBuilder<LootSettings>& type) { type.Field("cache", &LootSettings::cache); }
    // A file may give either the path of another asset, which is then shared, or an object written
    // in place.
    std::shared_ptr<const CacheSettings> cache;
};

/// Holds one of each kind of value that refers outside its own fields.
class Button final : public Component {
public:
    static void Describe(TypeBuilder<Button>& type) {
        type.Field("onClick", &Button::onClick)
            .Field("onCount", &Button::onCount)
            .Field("mask", &Button::mask)
            .Field("curve", &Button::curve)
            .Field("missile", &Button::missile)
            .Field("settings", &Button::settings);
    }
    ListenerList onClick;
    ValueListenerList<int> onCount;
    LayerMask mask;
    Curve curve;
    Template<Coffer> missile;
    std::shared_ptr<const CacheSettings> settings;
};

/// A content folder of its own in a temporary directory, with the world and the types that it needs.
class ContentTest : public testing::Test {
protected:
    ContentTest() {
        // The content member is already built when this body runs, so it has to see types that are
        // added to the registry afterwards. Derived fixtures rely on this too.
        types.Add<CoinSpawner>().Add<Coffer>().Add<Hinge>().Add<Button>().Add<CacheSettings>().Add<LootSettings>();
    }
    ~ContentTest() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& path, std::string_view text) { WriteFile(folder / path, text); }

    /// The fault that `load` throws, as "file | field | reason".
    template <class Load>
    static std::string Fault(Load&& load) {
        try {
            load();
        } catch (const DataError& error) {
            return error.GetFile() + " | " + error.GetField() + " | " + error.GetReason();
        }
        // Reached only if nothing was thrown. An exception of another type passes through to the
        // test.
        ADD_FAILURE() << "no fault";
        return {};
    }

    static std::filesystem::path MakeFolder() {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer and
        // not a literal.
        std::string name = (std::filesystem::temp_directory_path() / "vortane-content-XXXXXX").string();
        return mkdtemp(name.data());
    }

    // Declared before content, which is constructed with this path and so needs the folder to
    // exist.
    std::filesystem::path folder = MakeFolder();
    TypeRegistry types;
    Layers layers{{"Default", "", "Ground", "Enemy"}};
    TestWorld app;
    Content content{folder, types};
};

}  // namespace Engine::Testing
