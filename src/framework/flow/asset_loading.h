#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/catalogue.h"
#include "engine/assets/template.h"
#include "engine/scene/injected.h"
#include "framework/commands/command.h"

namespace Kestrova::Vortane::Framework {

/// The catalogue handles that one caller holds, first in first out. Copies share the same handles, so that a load
/// that ends later still lands in its caller's queue.
class HandleQueue {
public:
    HandleQueue() : handles(std::make_shared<std::deque<std::function<void(Engine::Catalogue&)>>>()) {}

    template <class T>
    void Push(Engine::LoadHandle<T> handle) {
        handles->push_back([handle](Engine::Catalogue& catalogue) { catalogue.Release(handle); });
    }
    /// Gives back every handle, in the order of loading, and leaves the queue empty.
    void ReleaseAll(Engine::Catalogue& catalogue);

    std::size_t Size() const { return handles->size(); }
    bool IsEmpty() const { return handles->empty(); }

private:
    std::shared_ptr<std::deque<std::function<void(Engine::Catalogue&)>>> handles;
};

/// Loads templates from the asset catalogue by key into queues that their callers own, and releases a caller's
/// whole queue at once. It keeps nothing itself: two callers of one key each hold a reference of their own.
class IAddressableLoader {
public:
    /// Whether a loaded template's root fits what the caller asked for.
    using RootCheck = bool (*)(const Engine::Object& root);

    virtual ~IAddressableLoader() = default;
    /// None for an empty key, or when the load fails or its root does not pass `fits`: then its handle is given
    /// back at once and nothing is queued.
    virtual Engine::Task<Engine::Template<>> LoadAndCountRefAsync(std::string key, HandleQueue queue,
                                                                  RootCheck fits) = 0;
    /// The same for the template that a reference in data names; an empty reference gives none.
    virtual Engine::Task<Engine::Template<>> LoadAndCountRefAsync(Engine::AssetReference<> reference, HandleQueue queue,
                                                                  RootCheck fits) = 0;
    /// Every template that carries the label; the handle is queued whatever the outcome, and a failure fails the
    /// task.
    virtual Engine::Task<std::vector<Engine::Template<>>> LoadAllWithLabel(std::string label, HandleQueue queue) = 0;
    /// Gives back one reference that a handle of the key holds, whoever loaded it; that handle's later release, in
    /// its caller's queue, does nothing more. A key that no handle holds is logged as a warning.
    virtual void Release(std::string key) = 0;
    virtual void ReleaseAll(HandleQueue queue) = 0;

    /// A template whose root has a T (any template for Object), or none.
    template <class T = Engine::Object>
    Engine::Task<Engine::Template<T>> LoadAndCountRefAsync(std::string key, HandleQueue queue) {
        return Narrow<T>(LoadAndCountRefAsync(std::move(key), std::move(queue), &Fits<T>));
    }
    template <class T>
    Engine::Task<Engine::Template<T>> LoadAndCountRefAsync(const Engine::AssetReference<T>& reference,
                                                           HandleQueue queue) {
        return Narrow<T>(
            LoadAndCountRefAsync(static_cast<Engine::AssetReference<>>(reference), std::move(queue), &Fits<T>));
    }

private:
    template <class T>
    static bool Fits(const Engine::Object& root) {
        if constexpr (std::is_same_v<T, Engine::Object>) {
            (void)root;
            return true;
        } else {
            return root.GetComponent<T>() != nullptr;
        }
    }

    template <class T>
    static Engine::Task<Engine::Template<T>> Narrow(Engine::Task<Engine::Template<>> loading) {
        const Engine::Template<> loaded = co_await loading;
        co_return loaded ? loaded.template As<T>() : Engine::Template<T>();
    }
};

class AddressableLoader final : public IAddressableLoader {
public:
    using IAddressableLoader::LoadAndCountRefAsync;
    Engine::Task<Engine::Template<>> LoadAndCountRefAsync(std::string key, HandleQueue queue, RootCheck fits) override;
    Engine::Task<Engine::Template<>> LoadAndCountRefAsync(Engine::AssetReference<> reference, HandleQueue queue,
                                                          RootCheck fits) override;
    Engine::Task<std::vector<Engine::Template<>>> LoadAllWithLabel(std::string label, HandleQueue queue) override;
    void Release(std::string key) override;
    void ReleaseAll(HandleQueue queue) override;
};

/// Preloads the templates of the labels "EnemyCommon" and "LevelCommon" once, and keeps them.
class ILevelAssetsLoader {
public:
    virtual ~ILevelAssetsLoader() = default;
    virtual Engine::Task<> LoadCommonAssets() = 0;
};

class LevelAssetsLoader final : public ILevelAssetsLoader {
public:
    static void Describe(Engine::TypeBuilder<LevelAssetsLoader>& type) {
        type.Inject(&LevelAssetsLoader::addressablesLoader);
    }

    /// Completes at once when the assets have been queued already.
    Engine::Task<> LoadCommonAssets() override;

private:
    Engine::Injected<IAddressableLoader> addressablesLoader;
    HandleQueue queue;
};

/// Starts preloading the common assets and goes on at once.
class LoadLevelAsssetsCommand final : public Command {
public:
    static void Describe(Engine::TypeBuilder<LoadLevelAsssetsCommand>& type) {
        type.Inject(&LoadLevelAsssetsCommand::levelAssetsLoader);
    }
    Engine::Task<> Execute() override;

private:
    Engine::Injected<ILevelAssetsLoader> levelAssetsLoader;
};

}  // namespace Kestrova::Vortane::Framework
