#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/assets/template.h"
#include "engine/async/task.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "framework/flow/asset_loading.h"

namespace Kestrova::Vortane::Game {

/// Templates loaded from the catalogue by key and kept until they are released between levels. Each key is loaded
/// once between two releases, however many callers ask for it at the same time; a load that fails keeps failing
/// until the release, and one that ends after a release is not kept.
template <class T>
class TemplateCache {
public:
    /// `failure` is the error of a key that cannot be loaded or whose root has no T, with the key as {0}.
    explicit TemplateCache(std::string failure) : failure(std::move(failure)) {}

    Engine::Task<Engine::Template<T>> Load(Framework::IAddressableLoader& loader, const std::string& key) {
        auto found = loads.find(key);
        if (found == loads.end()) {
            found = loads.emplace(key, Required(loader.LoadAndCountRefAsync<T>(key, handles), key, failure)).first;
        }
        return found->second;
    }

    /// Forgets every template and gives back its catalogue handle. What was made from them stays as it is.
    void ReleaseAll(Framework::IAddressableLoader& loader) {
        loads.clear();
        loader.ReleaseAll(handles);
    }

private:
    static Engine::Task<Engine::Template<T>> Required(Engine::Task<Engine::Template<T>> loading, std::string key,
                                                      std::string failure) {
        Engine::Template<T> loaded = co_await loading;
        if (!loaded) {
            throw Engine::Error(Engine::Format(failure, key));
        }
        co_return loaded;
    }

    std::string failure;
    Framework::HandleQueue handles;
    std::map<std::string, Engine::Task<Engine::Template<T>>, std::less<>> loads;
};

}  // namespace Kestrova::Vortane::Game
