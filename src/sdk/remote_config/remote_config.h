#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/json.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

/// The remote configuration service's own failure, with its error code.
class RemoteConfigError final : public std::runtime_error {
public:
    RemoteConfigError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int GetCode() const { return code; }

private:
    int code;
};

/// The remote configuration service: values by key as text, fetched once and then activated. Fetching runs on the
/// main thread; activation and the lookups are safe from any thread.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    /// Ends when the values have arrived; fails with RemoteConfigError when they cannot be fetched. Values that are
    /// younger than `cacheExpirationSeconds` are not fetched again.
    virtual Engine::Task<> FetchAsync(double cacheExpirationSeconds) = 0;
    /// Makes the fetched values the ones that lookups see; whether anything changed.
    virtual bool Activate() = 0;
    /// The activated keys that begin with `prefix`.
    virtual std::vector<std::string> GetKeysByPrefix(std::string_view prefix) = 0;
    /// The activated value's text; empty for an unknown key.
    virtual std::string GetValue(std::string_view key) = 0;
};

/// The local stand-in: it makes no network call. Its script is the "remoteConfig" member of the services' script:
/// `values` (key to text; anything else stands for its JSON text), `delay` (seconds of real time before a fetch
/// ends, 0.2 by default) and `fail` (the fetch fails after the delay). Every call reaches the journal as "firebase".
class RemoteConfigStandIn final : public IRemoteConfig {
public:
    /// `script` is the whole services' script, or null for the defaults; `journal` must outlive the stand-in.
    RemoteConfigStandIn(const Engine::Json& script, Journal& journal);

    Engine::Task<> FetchAsync(double cacheExpirationSeconds) override;
    bool Activate() override;
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) override;
    std::string GetValue(std::string_view key) override;

    /// The error code of a scripted failure.
    static constexpr int networkErrorCode = 2;

private:
    Engine::Task<> Fetch(double wait);

    Journal& journal;
    std::vector<std::pair<std::string, std::string>> values;
    double delay = 0.2;
    bool fail = false;
    /// The fetch ends on the main thread; activation and lookups come on worker threads.
    std::atomic<bool> fetched = false;
    std::atomic<bool> activated = false;
};

}  // namespace Kestrova::Vortane::Sdk
