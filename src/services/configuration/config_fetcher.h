#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/errors.h"

namespace Kestrova::Vortane::Services {

/// A configuration key that a provider does not hold.
class ConfigNotFoundError final : public Engine::Error {
public:
    using Engine::Error::Error;
};

using ConfigPairs = std::vector<std::pair<std::string, std::string>>;

/// One source of configuration values, as the fetchers see it. FetchAsync runs on the main thread; the others run
/// on a worker thread after the fetch has ended, or on the main thread once it has.
class IConfigServiceWrapper {
public:
    virtual ~IConfigServiceWrapper() = default;
    /// Ends when the values have been loaded or fetched.
    virtual Engine::Task<> FetchAsync() = 0;
    /// Makes the fetched values visible.
    virtual bool ApplyFetched() = 0;
    /// The fetchers pass the empty namespace.
    virtual std::vector<std::string> GetKeys(std::string_view configNamespace) = 0;
    /// The value's text, each "<NEWLINE>" turned into a carriage return and a line feed.
    virtual std::string GetValue(std::string_view key, std::string_view configNamespace) = 0;
    /// Logs the error of a failed fetch.
    virtual void LogExceptionDetails(std::exception_ptr error) = 0;
};

/// A provider of configuration services: the one of highest priority becomes the main one, the one of lowest
/// priority the backup.
class IConfigServiceProvider {
public:
    virtual ~IConfigServiceProvider() = default;
    virtual std::string GetName() const = 0;
    virtual int GetPriority() const = 0;
    virtual std::unique_ptr<IConfigServiceWrapper> CreateWrapper() = 0;
};

/// Which of the two fetchers: the container names them by these.
enum class FetcherOrigin : std::int32_t { Remote = 0, Local = 1 };

/// Configuration values by key.
class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;
    virtual std::string GetConfigOf(std::string_view key) = 0;
    /// The JSON lists of every key that begins with `key`, merged into one list.
    virtual std::string GetMultiConfigOf(std::string_view key) = 0;
};

class IConfigFetcher : public IConfigProvider {
public:
    virtual bool IsLoaded() const = 0;
    virtual IConfigServiceWrapper& GetServiceWrapper() = 0;
    virtual void SetServiceWrapper(std::unique_ptr<IConfigServiceWrapper> wrapper) = 0;
    virtual void StartFetching() = 0;
    virtual void SetDefault(const ConfigPairs& pairs) = 0;
    virtual Engine::Task<> WaitFor(Engine::Task<> delayTask) = 0;
    virtual void Wait() = 0;
    virtual Engine::Task<> WaitFetching() = 0;
    virtual ConfigPairs GetAllConfigPairs() const = 0;
};

/// Fetches its service once and then answers lookups from the values it received, by keys lower-cased in the
/// culture-invariant way, in the order in which keys first came.
///
/// The fetch's completion step and the timeout step run on worker threads; lookups run on the main thread. One lock
/// keeps them apart: a completion step stores its values and marks the fetcher loaded together, the timeout step
/// waits for a store under way, and a completion step that comes after the timeout stores nothing.
class ConfigFetcher final : public IConfigFetcher {
public:
    static std::string Unify(std::string_view key);

    bool IsLoaded() const override;
    IConfigServiceWrapper& GetServiceWrapper() override;
    void SetServiceWrapper(std::unique_ptr<IConfigServiceWrapper> wrapper) override {
        serviceWrapper = std::move(wrapper);
    }

    /// Throws Error when it was started before.
    void StartFetching() override;
    /// Seeds the values; only before the start.
    void SetDefault(const ConfigPairs& pairs) override;
    /// Ends when the fetch has ended or, failing that, when `delayTask` has ended and the timeout step has run. A
    /// failed fetch does not fail it.
    Engine::Task<> WaitFor(Engine::Task<> delayTask) override;
    /// Blocks until the completion step has run and raises its error. On the main thread only for a fetch whose
    /// service has already answered, since the main thread notices the end of any other.
    void Wait() override;
    Engine::Task<> WaitFetching() override;

    std::string GetConfigOf(std::string_view key) override;
    /// Values that are empty, blank or an empty list add nothing.
    std::string GetMultiConfigOf(std::string_view key) override;
    ConfigPairs GetAllConfigPairs() const override;

private:
    struct Outcome {
        bool cancelled = false;
        std::exception_ptr failure;
    };

    Engine::Task<> RunFetch(Engine::Task<> fetch);
    Engine::Task<> TimeOutAfter(Engine::Task<> delayTask);
    /// Runs `step` on a worker thread, and returns once it has run.
    void RunOnWorker(std::function<void()> step);
    void OnFetchOver(const Outcome& outcome);
    void OnTimeout();
    /// Under the lock.
    void SetIsLoaded(bool loaded);
    void Store(std::string_view key, std::string value);
    void CheckLookupAllowed() const;
    void CheckStarted() const;

    std::unique_ptr<IConfigServiceWrapper> serviceWrapper;
    Engine::Task<> fetchingTask;

    mutable std::mutex mutex;
    std::condition_variable changed;
    ConfigPairs configs;
    std::unordered_map<std::string, std::size_t> positions;
    bool wasStarted = false;
    bool isLoaded = false;
    bool wasFetchingTimedOut = false;
    bool wasProvidedWithDefaultValues = false;
    /// Set once the service's fetch has ended and the completion step is on its way to a worker.
    bool stepSubmitted = false;
    bool fetchOver = false;
    std::exception_ptr stepError;
};

}  // namespace Kestrova::Vortane::Services
