#include "sdk/ads/ad_mediation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/async/waits.h"
#include "engine/core/data.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {
namespace {

/// The mediation's own name in revenue records, and the currency that it reports values in.
constexpr std::string_view mediationName = "MAX";
constexpr std::string_view revenueCurrency = "USD";
constexpr std::string_view bannerAdUnit = "banner";

Engine::Json AdUnit(std::string_view adUnit) {
    Engine::Json args = Engine::Json::Object();
    args.Set("adUnitId", adUnit);
    return args;
}

int ReadFailures(const Engine::DataNode& node) {
    return node.GetJson().IsNull() ? 0 : static_cast<int>(node.AsInteger(0, 1000000));
}

}  // namespace

std::string_view ToShortName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "inter";
        case AdFormat::Rewarded:
            return "reward";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Mrec:
            return "mrec";
    }
    return "unknown";
}

AdRevenueInfo::AdRevenueInfo(std::string network, std::string source, std::string placement, std::string creativeId,
                             std::string adUnitId, std::string adNetworkPlacement, Sdk::AdFormat format, double value,
                             std::string currency, std::string country)
    : Network(std::move(network)),
      Source(std::move(source)),
      Placement(std::move(placement)),
      AdNetworkPlacement(std::move(adNetworkPlacement)),
      AdUnitId(std::move(adUnitId)),
      CreativeId(std::move(creativeId)),
      AdFormat(format),
      Currency(std::move(currency)),
      Value(value),
      Country(std::move(country)) {}

AdsStandIn::AdsStandIn(const Engine::Json& script, Journal& journal) : journal(journal) {
    const Engine::DataSource source("--services");
    const Engine::DataNode root(script, source);
    const Engine::DataNode ads = root["ads"];
    ads.AllowOnly({"initDelay", "geography", "network", "revenue", "loadFailures", "outcomes"});
    if (ads.Has("initDelay")) {
        initDelay = ads["initDelay"].As<double>();
        if (!(initDelay >= 0.0)) {
            ads["initDelay"].Fail("A delay counts seconds from 0 up, but this one is {0}.", initDelay);
        }
    }
    if (ads.Has("network")) {
        network = ads["network"].As<std::string>();
    }
    if (ads.Has("revenue")) {
        revenue = ads["revenue"].As<double>();
    }
    const Engine::DataNode failures = ads["loadFailures"];
    failures.AllowOnly({"interstitial", "rewarded"});
    interstitial.failuresLeft = ReadFailures(failures["interstitial"]);
    rewarded.failuresLeft = ReadFailures(failures["rewarded"]);
    static constexpr std::array<std::pair<std::string_view, Outcome>, 4> names{
        {{"watch", Outcome::Watch}, {"click", Outcome::Click}, {"close", Outcome::Close}, {"fail", Outcome::Fail}}};
    for (const Engine::DataNode& item : ads["outcomes"].GetItems()) {
        const std::string name = item.As<std::string>();
        const auto* found = std::ranges::find(names, name, &std::pair<std::string_view, Outcome>::first);
        if (found == names.end()) {
            item.Fail("An ad ends with \"watch\", \"click\", \"close\" or \"fail\", not \"{0}\".", name);
        }
        outcomes.push_back(found->second);
    }
}

void AdsStandIn::Start() {
    Record("initializeSdk");
    if (!std::exchange(started, true)) {
        Initialize(initDelay);
    }
}

Engine::FireAndForget AdsStandIn::Initialize(double delay) {
    co_await Engine::Seconds(delay);
    initialized = true;
    Load(interstitial);
    Load(rewarded);
    Record("createBanner", AdUnit(bannerAdUnit));
}

void AdsStandIn::Load(Slot& slot) {
    Record(slot.loadCall, AdUnit(slot.adUnit));
    if (slot.failuresLeft > 0) {
        --slot.failuresLeft;
        ++slot.attempts;
        LoadAfter(slot, std::min(1 << std::min(slot.attempts, 6), maxRetryDelay));
        return;
    }
    slot.attempts = 0;
    slot.ready = true;
    RaiseAvailability(slot);
}

Engine::FireAndForget AdsStandIn::LoadAfter(Slot& slot, double delay) {
    co_await Engine::Seconds(delay);
    Load(slot);
}

void AdsStandIn::RaiseAvailability(const Slot& slot) {
    if (slot.format == AdFormat::Interstitial) {
        InterstitialAdAvailabilityChanged.Raise(slot.ready);
    } else {
        RewardedAdAvailabilityChanged.Raise(slot.ready);
    }
}

bool AdsStandIn::HasInterstitialAndNotCapped(std::string_view /*placement*/) {
    return initialized && interstitial.ready;
}

Engine::Task<AdWatchResult> AdsStandIn::ShowInterstitialAd(std::string placement) {
    return Show(interstitial, std::move(placement));
}

bool AdsStandIn::HasRewardedVideos() {
    return initialized && rewarded.ready;
}

bool AdsStandIn::HasRewardedVideoAndNotCapped(std::string_view /*placement*/) {
    return HasRewardedVideos();
}

Engine::Task<AdWatchResult> AdsStandIn::ShowRewardedAd(std::string placement) {
    return Show(rewarded, std::move(placement));
}

Engine::Task<AdWatchResult> AdsStandIn::Show(Slot& slot, std::string placement) {
    if (pending) {
        // Only one full-screen ad is on screen: the one that was still pending ends now, and its format loads anew.
        std::exchange(pending, std::nullopt)->SetResult(AdWatchResult::Closed);
        Load(*std::exchange(pendingSlot, nullptr));
    }
    if (!initialized || !slot.ready) {
        return Engine::FromResult(AdWatchResult::NotAvailable);
    }
    Engine::Json args = AdUnit(slot.adUnit);
    args.Set("placement", placement);
    Record(slot.showCall, std::move(args));
    slot.ready = false;
    RaiseAvailability(slot);
    pending.emplace();
    pendingSlot = &slot;
    Engine::Task<AdWatchResult> result = pending->GetTask();
    EndShow(slot, std::move(placement), ++shows);
    return result;
}

Engine::FireAndForget AdsStandIn::EndShow(Slot& slot, std::string placement, std::uint64_t serial) {
    co_await Engine::Seconds(showSeconds);
    if (serial != shows || !pending) {
        co_return;
    }
    const Outcome outcome = NextOutcome();
    if (outcome != Outcome::Fail) {
        RevenueReceived.Raise(AdRevenueInfo(std::string(mediationName), network, placement, {},
                                            std::string(slot.adUnit), {}, slot.format, revenue,
                                            std::string(revenueCurrency), {}));
    }
    Engine::CompletionSource<AdWatchResult> ended = *std::exchange(pending, std::nullopt);
    pendingSlot = nullptr;
    // The next ad loads before the caller hears of this one, so that it finds the format ready again.
    Load(slot);
    switch (outcome) {
        case Outcome::Watch:
            ended.SetResult(AdWatchResult::Watched);
            break;
        case Outcome::Click:
            ended.SetResult(AdWatchResult::Clicked);
            break;
        case Outcome::Close:
        case Outcome::Fail:
            ended.SetResult(AdWatchResult::Closed);
            break;
    }
}

AdsStandIn::Outcome AdsStandIn::NextOutcome() {
    return nextOutcome < outcomes.size() ? outcomes[nextOutcome++] : Outcome::Watch;
}

void AdsStandIn::ShowBanner() {
    Record("showBanner", AdUnit(bannerAdUnit));
}

void AdsStandIn::HideBanner() {
    Record("hideBanner", AdUnit(bannerAdUnit));
}

void AdsStandIn::Record(std::string_view call, Engine::Json args) {
    journal.Record("max", call, std::move(args));
}

}  // namespace Kestrova::Vortane::Sdk
