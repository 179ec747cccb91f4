/*
 * Acts out the ad mediation locally from a script: calls go to the journal, and coroutines raise
 * the callbacks on later frames. The start-up has to finish before a load is answered, and a load
 * has to succeed before a show can display. Show numbers each ad through `shows`, RunShow takes it
 * from display to its end, and Finish raises the closing callbacks. `endedEarly` hands an outcome
 * to the show, while `placeholders` holds the state that Draw puts on screen.
 */
#include "sdk/ads/max_sdk.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/async/scheduler.h"
#include "engine/async/waits.h"
#include "engine/core/data.h"
#include "engine/core/errors.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {
namespace {

int ReadFailures(const Engine::DataNode& node) {
    // A null node means that no load fails; a given count is read within 0 to 1000000, which fits
    // an int.
    return node.GetJson().IsNull() ? 0 : static_cast<int>(node.AsInteger(0, 1000000));
}

// These names become part of the journal's call names: "load{0}" turns into "loadInterstitial" or
// "loadRewardedAd".
std::string_view FormatName(MaxFullScreenFormat format) {
    return format == MaxFullScreenFormat::Interstitial ? "Interstitial" : "RewardedAd";
}

Engine::Json AdUnit(std::string_view adUnitId) {
    Engine::Json args = Engine::Json::Object();
    args.Set("adUnitId", adUnitId);
    return args;
}

}  // namespace

MaxSdkStandIn::MaxSdkStandIn(const Engine::Json& script, Journal& journal) : journal(journal) {
    const Engine::DataSource source("--services");
    const Engine::DataNode root(script, source);
    const Engine::DataNode ads = root["ads"];
    ads.AllowOnly({"initDelay", "geography", "network", "revenue", "loadFailures", "outcomes"});
    if (ads.Has("initDelay")) {
        initDelay = ads["initDelay"].As<double>();
        // The negated comparison also refuses NaN, for which `>=` is false; `initDelay < 0.0`
        // would let it through.
        if (!(initDelay >= 0.0)) {
            ads["initDelay"].Fail("A delay counts seconds from 0 up, but this one is {0}.", initDelay);
        }
    }
    if (ads.Has("geography")) {
        // The range 0 to 2 matches the enumerators of ConsentGeography, so a new enumerator needs
        // a wider range here.
        geography = static_cast<ConsentGeography>(ads["geography"].AsInteger(0, 2));
    }
    if (ads.Has("network")) {
        network = ads["network"].As<std::string>();
    }
    if (ads.Has("revenue")) {
        revenue = ads["revenue"].As<double>();
    }
    const Engine::DataNode failures = ads["loadFailures"];
    failures.AllowOnly({"interstitial", "rewarded"});
    interstitialFailures = ReadFailures(failures["interstitial"]);
    rewardedFailures = ReadFailures(failures["rewarded"]);
    static constexpr std::array<std::pair<std::string_view, Outcome>, 4> names{
        {{"watch", Outcome::Watch}, {"click", Outcome::Click}, {"close", Outcome::Close}, {"fail", Outcome::Fail}}};
    // The order of the script is kept, because shows use up the outcomes from the front through
    // `nextOutcome`.
    for (const Engine::DataNode& item : ads["outcomes"].GetItems()) {
        const std::string name = item.As<std::string>();
        const auto* found = std::ranges::find(names, name, &std::pair<std::string_view, Outcome>::first);
        if (found == names.end()) {
            item.Fail("An ad ends with \"watch\", \"click\", \"close\" or \"fail\", not \"{0}\".", name);
        }
        outcomes.push_back(found->second);
    }
}

void MaxSdkStandIn::SetSdkKey(std::string_view sdkKey) {
    Engine::Json args = Engine::Json::Object();
    args.Set("sdkKey", sdkKey);
    Record("setSdkKey", std::move(args));
}

void MaxSdkStandIn::InitializeSdk() {
    Record("initializeSdk");
    // Repeated calls are still journalled, but only the first starts the coroutine, so
    // SdkInitialized is raised once at most.
    if (!std::exchange(initializing, true)) {
        Initialize();
    }
}

Engine::FireAndForget MaxSdkStandIn::Initialize() {
    // A real mediation answers from its own thread, which reaches the game on a later frame at the earliest.
    co_await Engine::Seconds(initDelay);
    co_await Engine::NextFrame();
    // Set before the raise, because GetConfiguration returns an empty configuration until this
    // flag is true.
    initialized = true;
    SdkInitialized.Raise(GetConfiguration());
}

void MaxSdkStandIn::SetUserId(std::string_view userId) {
    Engine::Json args = Engine::Json::Object();
    args.Set("userId", userId);
    Record("setUserId", std::move(args));
}

MaxSdkConfiguration MaxSdkStandIn::GetConfiguration() const {
    if (!initialized) {
        return {};
    }
    // A scripted geography of 1 gives Applies; 0 and 2 both give DoesNotApply.
    return {.countryCode = "US",
            .consentFlowUserGeography = geography,
            .consentDialogState =
                geography == ConsentGeography::Gdpr ? ConsentDialogState::Applies : ConsentDialogState::DoesNotApply};
}

void MaxSdkStandIn::SetHasUserConsent(bool consent) {
    Engine::Json args = Engine::Json::Object();
    args.Set("hasUserConsent", consent);
    Record("setHasUserConsent", std::move(args));
}

// Finds the unit or creates it with its own copy of the scripted failure count. With a count of 2,
// two different interstitial units each fail twice. The formats have separate maps, so the same id
// in both names two units.
MaxSdkStandIn::Unit& MaxSdkStandIn::UnitOf(MaxFullScreenFormat format, std::string_view adUnitId) {
    auto& units = format == MaxFullScreenFormat::Interstitial ? interstitials : rewardeds;
    auto found = units.find(adUnitId);
    if (found == units.end()) {
        found = units.emplace(std::string(adUnitId), Unit{}).first;
        found->second.failuresLeft =
            format == MaxFullScreenFormat::Interstitial ? interstitialFailures : rewardedFailures;
    }
    return found->second;
}

void MaxSdkStandIn::Load(MaxFullScreenFormat format, std::string_view adUnitId) {
    Record(Engine::Format("load{0}", FormatName(format)), AdUnit(adUnitId));
    Unit& unit = UnitOf(format, adUnitId);
    // A load before initialisation gets no answer and uses up no scripted failure. A second load
    // while one is pending is covered by the answer to the first.
    if (!initialized || unit.loading) {
        return;
    }
    unit.loading = true;
    AnswerLoad(format, std::string(adUnitId));
}

Engine::FireAndForget MaxSdkStandIn::AnswerLoad(MaxFullScreenFormat format, std::string adUnitId) {
    co_await Engine::NextFrame();
    Unit& unit = UnitOf(format, adUnitId);
    // Cleared before the callbacks, so that a LoadFailed listener can call Load again at once;
    // with the flag still set, that retry would be dropped.
    unit.loading = false;
    if (unit.failuresLeft > 0) {
        --unit.failuresLeft;
        Callbacks(format).LoadFailed.Raise(adUnitId, MaxError{.code = 204, .message = "No Fill"});
        co_return;
    }
    // Set before Loaded is raised, so that a listener that asks IsReady or calls Show finds the ad
    // ready.
    unit.ready = true;
    Callbacks(format).Loaded.Raise(MaxAdInfo{.adUnitId = adUnitId, .networkName = network});
}

bool MaxSdkStandIn::IsReady(MaxFullScreenFormat format, std::string_view adUnitId) const {
    const auto& units = format == MaxFullScreenFormat::Interstitial ? interstitials : rewardeds;
    // Looks up without UnitOf, which would insert: asking about an unknown unit answers false and
    // leaves the map as it was.
    const auto found = units.find(adUnitId);
    return initialized && found != units.end() && found->second.ready;
}

void MaxSdkStandIn::Show(MaxFullScreenFormat format, std::string_view adUnitId, std::string_view placement) {
    Engine::Json args = AdUnit(adUnitId);
    args.Set("placement", placement);
    Record(Engine::Format("show{0}", FormatName(format)), std::move(args));
    MaxAdInfo info{.adUnitId = std::string(adUnitId),
                   .placement = std::string(placement),
                   .networkName = network,
                   .networkPlacement = Engine::Format("{0}_{1}", network, adUnitId),
                   .creativeId = "placeholder",
                   .revenue = revenue};
    Unit& unit = UnitOf(format, adUnitId);
    const bool wasReady = initialized && unit.ready;
    // The load is spent here whether or not the ad then displays, so the unit needs another one
    // before its next show.
    unit.ready = false;
    // Drops an outcome that EndAd left behind after the previous ad had ended; otherwise it would
    // end this one.
    endedEarly.reset();
    if (!wasReady) {
        EndAd(Outcome::Fail);
    }
    // Raising `shows` also retires a show still in progress: its coroutine sees a different number
    // when it resumes and stops without further callbacks.
    RunShow(format, std::move(info), ++shows);
}

Engine::FireAndForget MaxSdkStandIn::RunShow(MaxFullScreenFormat format, MaxAdInfo info, std::uint64_t serial) {
    // Taken before the first wait, so that the failure noted by Show is kept apart from an EndAd
    // that arrives during the wait.
    const std::optional<Outcome> failedAtOnce = std::exchange(endedEarly, std::nullopt);
    co_await Engine::NextFrame();
    if (serial != shows) {
        co_return;
    }
    // An ad that was not ready fails without touching the script, while a scripted "fail" is used
    // up. With outcomes "click" and "fail", the first ready ad ends as clicked, the second fails
    // to display and the third is watched.
    if (failedAtOnce == Outcome::Fail ||
        (!failedAtOnce && nextOutcome < outcomes.size() && outcomes[nextOutcome] == Outcome::Fail)) {
        if (!failedAtOnce) {
            ++nextOutcome;
        }
        Callbacks(format).DisplayFailed.Raise(info, MaxError{.code = -23, .message = "Fullscreen ad not ready"});
        co_return;
    }
    // An empty placement means that no ad is on screen, so an ad shown without one needs a text of
    // its own here.
    placeholders.fullScreenPlacement = info.placement.empty() ? "ad" : info.placement;
    placeholders.fullScreenRewarded = format == MaxFullScreenFormat::Rewarded;
    Draw();
    Callbacks(format).Displayed.Raise(info);
    const Engine::Clock& clock = Engine::Scheduler::Current().GetClock();
    const double end = clock.GetRealTime() + showSeconds;
    // Wakes on whichever comes first: a newer show, an outcome from EndAd or the end of the
    // display time.
    co_await Engine::Until([this, &clock, end, serial] {
        return serial != shows || endedEarly.has_value() || clock.GetRealTime() >= end;
    });
    if (serial != shows) {
        co_return;
    }
    // An early end leaves the scripted outcome unused, and the next show takes it. Fail can only
    // come from EndAd here and becomes Close, since the ad has already been displayed.
    const Outcome outcome = endedEarly ? *std::exchange(endedEarly, std::nullopt) : NextOutcome();
    Finish(format, info, outcome == Outcome::Fail ? Outcome::Close : outcome);
}

void MaxSdkStandIn::Finish(MaxFullScreenFormat format, const MaxAdInfo& info, Outcome outcome) {
    MaxFullScreenCallbacks& callbacks = Callbacks(format);
    if (outcome == Outcome::Click) {
        callbacks.Clicked.Raise(info);
    }
    // Both Watch and Click earn the reward; an ad that was closed still reports its revenue below.
    if (format == MaxFullScreenFormat::Rewarded && outcome != Outcome::Close) {
        callbacks.RewardReceived.Raise(info);
    }
    callbacks.RevenuePaid.Raise(info);
    // The placeholder goes before Hidden is raised, so its listeners already find the screen free.
    placeholders.fullScreenPlacement.clear();
    Draw();
    callbacks.Hidden.Raise(info);
}

// Only stores the outcome: the waiting RunShow picks it up at its next check, and the callbacks
// follow from there, not from inside this call.
void MaxSdkStandIn::EndAd(Outcome outcome) {
    endedEarly = outcome;
}

void MaxSdkStandIn::SetLocalExtraParameter(MaxFullScreenFormat format, std::string_view adUnitId, std::string_view key,
                                           std::string_view value) {
    Engine::Json args = AdUnit(adUnitId);
    args.Set("key", key);
    args.Set("value", value);
    Record(Engine::Format("set{0}LocalExtraParameter", FormatName(format)), std::move(args));
}

void MaxSdkStandIn::CreateBanner(std::string_view adUnitId) {
    Engine::Json args = AdUnit(adUnitId);
    args.Set("position", "BottomCenter");
    Record("createBanner", std::move(args));
    // The subscript creates a missing entry, so create, show and hide may come in any order.
    Banner& banner = banners[std::string(adUnitId)];
    banner.created = true;
    // A show asked for before the banner existed takes effect now.
    placeholders.bannerVisible = banner.shown;
    Draw();
}

void MaxSdkStandIn::SetBannerBackgroundColor(std::string_view adUnitId, const std::array<float, 4>& color) {
    Engine::Json args = AdUnit(adUnitId);
    Engine::Json rgba = Engine::Json::Array();
    for (const float channel : color) {
        rgba.PushBack(channel);
    }
    args.Set("color", std::move(rgba));
    Record("setBannerBackgroundColor", std::move(args));
}

void MaxSdkStandIn::SetBannerLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                                 std::string_view value) {
    Engine::Json args = AdUnit(adUnitId);
    args.Set("key", key);
    args.Set("value", value);
    Record("setBannerLocalExtraParameter", std::move(args));
}

void MaxSdkStandIn::ShowBanner(std::string_view adUnitId) {
    Record("showBanner", AdUnit(adUnitId));
    Banner& banner = banners[std::string(adUnitId)];
    banner.shown = true;
    // Before CreateBanner this stays false, but `shown` keeps the request until the banner is
    // created.
    placeholders.bannerVisible = banner.created;
    Draw();
}

void MaxSdkStandIn::HideBanner(std::string_view adUnitId) {
    Record("hideBanner", AdUnit(adUnitId));
    // Also withdraws a request made before creation, so a later CreateBanner leaves the banner
    // hidden.
    banners[std::string(adUnitId)].shown = false;
    placeholders.bannerVisible = false;
    Draw();
}

void MaxSdkStandIn::ShowCmpForExistingUser(std::function<void(std::optional<MaxError>)> completed) {
    Record("showCmpForExistingUser");
    CompleteCmp(std::move(completed));
}

Engine::FireAndForget MaxSdkStandIn::CompleteCmp(std::function<void(std::optional<MaxError>)> completed) {
    co_await Engine::NextFrame();
    // An empty std::function throws when called, so a caller that passes none is skipped.
    if (completed) {
        completed(std::nullopt);
    }
}

void MaxSdkStandIn::ShowMediationDebugger() {
    Record("showMediationDebugger");
}

MaxSdkStandIn::Outcome MaxSdkStandIn::NextOutcome() {
    // The index stops at the end of the list, and from there on each ad counts as watched.
    return nextOutcome < outcomes.size() ? outcomes[nextOutcome++] : Outcome::Watch;
}

void MaxSdkStandIn::Draw() {
    Engine::World* world = Engine::World::TryCurrent();
    Engine::Content* content = Engine::Content::TryCurrent();
    const bool adShown = !placeholders.fullScreenPlacement.empty();
    // Nothing is made for a hide, which may come as the application shuts down.
    if (!world || !content || (!view && !adShown && !placeholders.bannerVisible)) {
        return;
    }
    if (!view) {
        // Content without the placeholders, such as a test's, shows nothing; the ads run all the same.
        std::shared_ptr<const Engine::TemplateAsset> looks = content->LoadTemplate("Ads/PlaceholderAds");
        if (!looks) {
            return;
        }
        Engine::Object& made = Engine::Template<Engine::Object>(std::move(looks)).Instantiate();
        world->KeepAcrossLoads(made);
        view = Engine::Ref<Engine::Object>(made);
        ListenToPlaceholderButtons(made);
    }
    Engine::Object* fullScreen = view->FindChild("FullScreen");
    Engine::Object* banner = view->FindChild("Banner");
    Engine::Object* panel = fullScreen ? fullScreen->FindChild("Panel") : nullptr;
    Engine::Object* kind = panel ? panel->FindChild("Kind") : nullptr;
    Engine::Text* kindText = kind ? kind->GetComponent<Engine::Text>() : nullptr;
    // `kindText` is reached only through `fullScreen`, so passing this check also proves
    // `fullScreen` non-null for the calls below.
    if (!banner || !kindText) {
        throw Engine::Error(
            "Ads/PlaceholderAds needs the children \"Banner\" and \"FullScreen\", with the text \"Panel/Kind\".");
    }
    if (adShown) {
        kindText->SetText(Engine::Format("{0}: {1}", placeholders.fullScreenRewarded ? "Rewarded" : "Interstitial",
                                         placeholders.fullScreenPlacement));
    }
    // Runs for hides as well: once the view exists, both parts are set from the current state on
    // each draw.
    fullScreen->SetActive(adShown);
    banner->SetActive(placeholders.bannerVisible);
}

void MaxSdkStandIn::ListenToPlaceholderButtons(Engine::Object& made) {
    // A player leaves the ad early with its cross, or follows it; left alone it ends by itself.
    const std::array<std::pair<std::string_view, Outcome>, 2> buttons{
        {{"CloseAd", Outcome::Close}, {"LearnMore", Outcome::Click}}};
    Engine::Object* fullScreen = made.FindChild("FullScreen");
    Engine::Object* panel = fullScreen ? fullScreen->FindChild("Panel") : nullptr;
    for (const auto& [name, outcome] : buttons) {
        Engine::Object* object = panel ? panel->FindChild(name) : nullptr;
        Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (!button) {
            throw Engine::Error(Engine::Format("Ads/PlaceholderAds needs a button \"FullScreen/Panel/{0}\".", name));
        }
        // The outcome is captured by copy, because the `buttons` array is gone by the time of a
        // tap.
        button->onClick.AddListener([this, outcome] {
            // A tap with no ad on screen is ignored, so it leaves no outcome waiting.
            if (!placeholders.fullScreenPlacement.empty()) {
                EndAd(outcome);
            }
        });
    }
}

void MaxSdkStandIn::Record(std::string_view call, Engine::Json args) {
    journal.Record("max", call, std::move(args));
}

}  // namespace Kestrova::Vortane::Sdk
