/*
 * Plays the remote configuration service from a script. The constructor copies the values, the
 * delay and the failure flag; a fetch waits and then sets `fetched`, and `Activate` turns that
 * into `activated`, without which the lookups find nothing. The values do not change after
 * construction, so lookups on other threads read them without a lock, and only the two flags are
 * atomic.
 */
#include "sdk/remote_config/remote_config.h"

#include "engine/async/waits.h"
#include "engine/core/data.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

RemoteConfigStandIn::RemoteConfigStandIn(const Engine::Json& script, Journal& journal) : journal(journal) {
    const Engine::DataSource source("--services");
    const Engine::DataNode root(script, source);
    const Engine::DataNode remote = root["remoteConfig"];
    remote.AllowOnly({"values", "delay", "fail"});
    if (remote.Has("delay")) {
        delay = remote["delay"].As<double>();
        // Written as a negation so that NaN reaches `Fail` too; `delay < 0.0` would let it
        // through.
        if (!(delay >= 0.0)) {
            remote["delay"].Fail("A delay counts seconds from 0 up, but this one is {0}.", delay);
        }
    }
    if (remote.Has("fail")) {
        fail = remote["fail"].As<bool>();
    }
    for (const auto& [key, value] : remote["values"].GetMembers()) {
        // Text is kept without its JSON quotes; a number 5 becomes "5" and an object becomes its
        // JSON.
        const Engine::Json& text = value.GetJson();
        values.emplace_back(std::string(key), text.IsString() ? text.GetString() : Engine::ToJsonText(text));
    }
}

// The call is recorded before the task is made, so the journal holds it even when the fetch fails.
// The expiration is only recorded: each fetch waits the full delay, however recent the last one
// was.
Engine::Task<> RemoteConfigStandIn::FetchAsync(double cacheExpirationSeconds) {
    Engine::Json args = Engine::Json::Object();
    args.Set("cacheExpiration", cacheExpirationSeconds);
    journal.Record("firebase", "fetchAsync", std::move(args));
    return Fetch(delay);
}

Engine::Task<> RemoteConfigStandIn::Fetch(double wait) {
    co_await Engine::Seconds(wait);
    // A scripted failure comes after the wait and leaves `fetched` false, so `Activate` keeps
    // returning false.
    if (fail) {
        throw RemoteConfigError(networkErrorCode, "The remote configuration could not be fetched: no network.");
    }
    fetched = true;
}

bool RemoteConfigStandIn::Activate() {
    journal.Record("firebase", "activate", Engine::Json::Object());
    // `exchange` returns the old flag, so even with several threads one call alone gets true;
    // later calls get false, also after another fetch. Before a fetch ends, the short circuit
    // leaves `activated` untouched.
    return fetched && !activated.exchange(true);
}

std::vector<std::string> RemoteConfigStandIn::GetKeysByPrefix(std::string_view prefix) {
    Engine::Json args = Engine::Json::Object();
    args.Set("prefix", prefix);
    journal.Record("firebase", "getKeysByPrefix", std::move(args));
    std::vector<std::string> keys;
    if (activated) {
        // An empty prefix matches every key.
        for (const auto& [key, value] : values) {
            if (key.starts_with(prefix)) {
                keys.push_back(key);
            }
        }
    }
    return keys;
}

std::string RemoteConfigStandIn::GetValue(std::string_view key) {
    Engine::Json args = Engine::Json::Object();
    args.Set("key", key);
    journal.Record("firebase", "getValue", std::move(args));
    if (activated) {
        for (const auto& [name, value] : values) {
            if (name == key) {
                return value;
            }
        }
    }
    return {};
}

}  // namespace Kestrova::Vortane::Sdk
