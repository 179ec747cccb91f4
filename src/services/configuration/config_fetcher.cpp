/*
 * Runs one fetch through a service wrapper and serves its values by lower-cased key. StartFetching
 * hands the wrapper's task to RunFetch, which notices its end and sends OnFetchOver to a worker;
 * there the values are stored, the loaded flag is set and waiters are woken. WaitFor races that
 * fetch against a delay, whose end runs OnTimeout. Lookups throw until the fetcher is loaded or
 * timed out. The mutex is not recursive, so methods that lock it, such as CheckStarted and
 * IsLoaded, must be called before it is taken.
 */
#include "services/configuration/config_fetcher.h"

#include <algorithm>

#include "engine/async/combinators.h"
#include "engine/async/scheduler.h"
#include "engine/async/thread_pool.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Services {
namespace {

constexpr std::string_view startedTwice =
    "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code could be "
    "already using the values provided by the first run. Hence getting other values will lead to inconsistencies in "
    "config values.";

/// Ends when `task` ends, however it ends.
Engine::Task<> Quietly(Engine::Task<> task) {
    try {
        co_await task;
    } catch (...) {  // NOLINT(bugprone-empty-catch): the waiter only needs the end
    }
}

}  // namespace

std::string ConfigFetcher::Unify(std::string_view key) {
    return Engine::ToLower(key);
}

bool ConfigFetcher::IsLoaded() const {
    const std::scoped_lock lock(mutex);
    return isLoaded;
}

IConfigServiceWrapper& ConfigFetcher::GetServiceWrapper() {
    if (!serviceWrapper) {
        throw Engine::Error("This fetcher has no service wrapper: the configuration module sets one as it installs.");
    }
    return *serviceWrapper;
}

void ConfigFetcher::StartFetching() {
    if (wasStarted) {
        throw Engine::Error(std::string(startedTwice));
    }
    Engine::Task<> fetch;
    // A missing wrapper or a throw from FetchAsync becomes a faulted task, so it passes through
    // the same completion step as a fetch that fails later, and defaults still come into force.
    try {
        fetch = GetServiceWrapper().FetchAsync();
    } catch (...) {
        Engine::CompletionSource<> failed;
        failed.SetException(std::current_exception());
        fetch = failed.GetTask();
    }
    if (!fetch.IsValid()) {
        fetch = Engine::CompletedTask();
    }
    {
        const std::scoped_lock lock(mutex);
        wasStarted = true;
    }
    fetchingTask = RunFetch(std::move(fetch));
}

Engine::Task<> ConfigFetcher::RunFetch(Engine::Task<> fetch) {
    // The fetch's task may end in any way, cancelled too, and the completion step hears how.
    co_await Engine::Until([fetch] { return fetch.IsCompleted(); });
    Outcome outcome;
    outcome.cancelled = fetch.IsCancelled();
    if (fetch.IsFaulted()) {
        try {
            fetch.GetResult();
        } catch (...) {
            outcome.failure = std::current_exception();
        }
    }
    RunOnWorker([this, outcome] { OnFetchOver(outcome); });
    const std::scoped_lock lock(mutex);
    // Only an error of the completion step itself fails this task. After a cancelled or failed
    // fetch, which that step logs, it ends normally.
    if (stepError) {
        std::rethrow_exception(stepError);
    }
}

void ConfigFetcher::RunOnWorker(std::function<void()> step) {
    // Held until the wait below releases it, so a step that takes the same mutex cannot get past
    // its own lock earlier. The worker writes to the local done by reference, so this method must
    // not return before done is true.
    std::unique_lock lock(mutex);
    stepSubmitted = true;
    bool done = false;
    Engine::Scheduler::Current().GetThreadPool().Submit([this, &done, step = std::move(step)] {
        Engine::Log::Guard(step);
        const std::scoped_lock finished(mutex);
        done = true;
        changed.notify_all();
    });
    // The main thread waits for the step, which is short, so that a scripted run logs and journals the step's lines
    // in the same place every time.
    changed.wait(lock, [&done] { return done; });
}

void ConfigFetcher::OnFetchOver(const Outcome& outcome) {
    Engine::Log::Info("Fetch over.");
    // Held through the whole step, so that the timeout step cannot come between the decision and the store.
    const std::unique_lock lock(mutex);
    const bool faulted = outcome.failure != nullptr;
    // A fetch that ends well but after the timeout counts as not loaded: cancelled is false and
    // there is no failure, yet wasFetchingTimedOut is true, so nothing is stored and values read
    // since the timeout do not change.
    const bool loaded = !outcome.cancelled && !faulted && !wasFetchingTimedOut;
    std::exception_ptr failure = outcome.failure;
    if (loaded) {
        try {
            // The values are gathered first and published with IsLoaded, so that no reader sees half of them.
            IConfigServiceWrapper& wrapper = GetServiceWrapper();
            wrapper.ApplyFetched();
            ConfigPairs fetched;
            for (const std::string& key : wrapper.GetKeys("")) {
                fetched.emplace_back(key, wrapper.GetValue(key, ""));
            }
            // The wrapper is not called again while storing, so an error from ApplyFetched,
            // GetKeys or GetValue leaves the earlier values, defaults included, untouched.
            for (auto& [key, value] : fetched) {
                Store(key, std::move(value));
            }
            SetIsLoaded(true);
        } catch (...) {
            stepError = std::current_exception();
            failure = stepError;
        }
    }
    if (!loaded || stepError) {
        SetIsLoaded(false);
        Engine::Log::Error("Remote config loading error: canceled = {0}, faulted = {1}, timedOut = {2}",
                           outcome.cancelled, faulted || stepError != nullptr, wasFetchingTimedOut);
        if (failure) {
            try {
                GetServiceWrapper().LogExceptionDetails(failure);
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
    }
    // With defaults the fetcher ends up loaded even after a failure, and lookups answer from them.
    // The flag records the call of SetDefault, not its content, so an empty list counts too.
    if (wasProvidedWithDefaultValues) {
        SetIsLoaded(true);
    }
    fetchOver = true;
    changed.notify_all();
}

void ConfigFetcher::OnTimeout() {
    const std::scoped_lock lock(mutex);
    // Does nothing when the values are already loaded. Otherwise the flag opens lookups to
    // whatever is stored and makes a later completion step discard its values.
    if (!isLoaded) {
        Engine::Log::Warning("Configs fetching timeout reached.");
        wasFetchingTimedOut = true;
    }
}

void ConfigFetcher::SetIsLoaded(bool loaded) {
    isLoaded = loaded;
    Engine::Log::Info("Setting Fetcher IsLoaded to {0}", loaded);
}

void ConfigFetcher::Store(std::string_view key, std::string value) {
    std::string unified = Unify(key);
    const auto found = positions.find(unified);
    if (found != positions.end()) {
        configs[found->second].second = std::move(value);
        return;
    }
    // The index is the slot that the next line fills, 0 for the first key. Entries are never
    // removed from configs, so indexes stay valid. The key is copied here because the next line
    // moves it.
    positions.emplace(unified, configs.size());
    configs.emplace_back(std::move(unified), std::move(value));
}

void ConfigFetcher::SetDefault(const ConfigPairs& pairs) {
    const std::scoped_lock lock(mutex);
    if (wasStarted) {
        throw Engine::Error(std::string(startedTwice));
    }
    wasProvidedWithDefaultValues = true;
    for (const auto& [key, value] : pairs) {
        Store(key, value);
    }
}

void ConfigFetcher::CheckStarted() const {
    const std::scoped_lock lock(mutex);
    if (!wasStarted) {
        throw Engine::Error("You should call StartFetching first");
    }
}

Engine::Task<> ConfigFetcher::WaitFor(Engine::Task<> delayTask) {
    CheckStarted();
    if (IsLoaded()) {
        Engine::Log::Info("Configs are already loaded, not waiting.");
        return Engine::CompletedTask();
    }
    // Quietly keeps an error of the completion step out of this wait; Wait and WaitFetching are
    // the ones that pass it on.
    return Engine::Discard(
        Engine::WhenAny(std::vector<Engine::Task<>>{Quietly(fetchingTask), TimeOutAfter(std::move(delayTask))}));
}

Engine::Task<> ConfigFetcher::TimeOutAfter(Engine::Task<> delayTask) {
    co_await Quietly(std::move(delayTask));
    RunOnWorker([this] { OnTimeout(); });
}

void ConfigFetcher::Wait() {
    CheckStarted();
    std::unique_lock lock(mutex);
    if (!fetchOver && !stepSubmitted) {
        throw Engine::Error(
            "The fetch has not ended, and the main thread that would wait for it is the one that notices its end: "
            "await WaitFor or WaitFetching instead.");
    }
    // The flag is set after a failed fetch as well, so the wait ends then too, and without an
    // error unless stepError is set.
    changed.wait(lock, [this] { return fetchOver; });
    if (stepError) {
        std::rethrow_exception(stepError);
    }
}

Engine::Task<> ConfigFetcher::WaitFetching() {
    CheckStarted();
    return fetchingTask;
}

void ConfigFetcher::CheckLookupAllowed() const {
    // Reads the flags without locking, so the caller must hold the mutex.
    if (!isLoaded && !wasFetchingTimedOut) {
        throw Engine::Error(
            "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to "
            "finish.Providing you with default values here may lead to inconsistencies between default and "
            "server-config values!");
    }
}

std::string ConfigFetcher::GetConfigOf(std::string_view key) {
    const std::scoped_lock lock(mutex);
    CheckLookupAllowed();
    const std::string unified = Unify(key);
    if (const auto found = positions.find(unified); found != positions.end()) {
        return configs[found->second].second;
    }
    std::vector<std::string> available;
    for (const auto& [each, value] : configs) {
        available.push_back(each);
    }
    std::ranges::sort(available);
    throw ConfigNotFoundError("Config of " + unified +
                              " wasn't found. Available configs are: " + Engine::Join(available, ", "));
}

std::string ConfigFetcher::GetMultiConfigOf(std::string_view key) {
    const std::scoped_lock lock(mutex);
    CheckLookupAllowed();
    const std::string prefix = Unify(key);
    // With the prefix "offer" and the values "[1,2]", "[]" and "[3]", merged grows to "[1,2," and
    // then "[1,2,3,", loses the last comma and ends as "[1,2,3]". With no matching key the result
    // is "[]".
    std::string merged = "[";
    bool any = false;
    for (const auto& [each, value] : configs) {
        if (!each.starts_with(prefix)) {
            continue;
        }
        const std::string trimmed = Engine::Trim(value);
        if (trimmed.empty()) {
            continue;
        }
        // A pair of brackets takes two characters, so "5" throws here, while "[]" goes on and is
        // skipped below.
        if (trimmed.size() < 2) {
            throw Engine::Error(Engine::Format(
                "The value of {0} is not a JSON list, so it cannot join the merged list of {1}: \"{2}\".", each, prefix,
                trimmed));
        }
        const std::string inner = trimmed.substr(1, trimmed.size() - 2);
        // An empty list would leave two commas side by side, which no JSON reader takes.
        if (Engine::Trim(inner).empty()) {
            continue;
        }
        merged += inner + ",";
        any = true;
    }
    if (any) {
        merged.pop_back();
    }
    return merged + "]";
}

ConfigPairs ConfigFetcher::GetAllConfigPairs() const {
    // Returns a copy with lower-cased keys and, unlike the lookups, does not check that the fetch
    // has ended.
    const std::scoped_lock lock(mutex);
    return configs;
}

}  // namespace Kestrova::Vortane::Services
