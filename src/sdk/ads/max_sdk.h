#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/fire_and_forget.h"
#include "engine/async/ref.h"
#include "engine/core/json.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

/// What the mediation tells of one ad: the unit it belongs to and, once it has shown, who filled it and for how much.
struct MaxAdInfo {
    std::string adUnitId;
    std::string placement;
    std::string networkName;
    std::string networkPlacement;
    std::string creativeId;
    /// Dollars.
    double revenue = 0.0;
};

/// Why a load or a display failed.
struct MaxError {
    int code = 0;
    std::string message;
};

/// Where the user is, for the consent rules: 0 not determined, 1 in the consent region, 2 elsewhere.
enum class ConsentGeography : std::int32_t { Unknown = 0, Gdpr = 1, Other = 2 };
/// Whether the consent dialog applies: 0 not determined, 1 applies, 2 does not apply.
enum class ConsentDialogState : std::int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };

/// What the mediation learned of the device when it started.
struct MaxSdkConfiguration {
    std::string countryCode;
    ConsentGeography consentFlowUserGeography = ConsentGeography::Unknown;
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

/// The callbacks of one full-screen format, in the order a show raises them: displayed (or display failed), clicked,
/// reward received (rewarded only), revenue paid, hidden. None is raised from inside the call that caused it.
struct MaxFullScreenCallbacks {
    Engine::Event<const MaxAdInfo&> Loaded;
    Engine::Event<const std::string&, const MaxError&> LoadFailed;
    Engine::Event<const MaxAdInfo&, const MaxError&> DisplayFailed;
    Engine::Event<const MaxAdInfo&> Displayed;
    Engine::Event<const MaxAdInfo&> Clicked;
    Engine::Event<const MaxAdInfo&> RewardReceived;
    Engine::Event<const MaxAdInfo&> RevenuePaid;
    Engine::Event<const MaxAdInfo&> Hidden;
};

/// The banner's callbacks.
struct MaxBannerCallbacks {
    Engine::Event<const MaxAdInfo&> Loaded;
    Engine::Event<const std::string&, const MaxError&> LoadFailed;
    Engine::Event<const MaxAdInfo&> Clicked;
    Engine::Event<const MaxAdInfo&> Collapsed;
    Engine::Event<const MaxAdInfo&> Expanded;
    Engine::Event<const MaxAdInfo&> RevenuePaid;
};

/// The full-screen formats, by which the calls of one kind are told apart.
enum class MaxFullScreenFormat : std::uint8_t { Interstitial, Rewarded };

/// The ad mediation SDK, as far as the game calls it. Ads are named by their ad unit and shown with a placement.
class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;

    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    /// Raises SdkInitialized on a later frame.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual MaxSdkConfiguration GetConfiguration() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void Load(MaxFullScreenFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(MaxFullScreenFormat format, std::string_view adUnitId) const = 0;
    virtual void Show(MaxFullScreenFormat format, std::string_view adUnitId, std::string_view placement) = 0;
    virtual void SetLocalExtraParameter(MaxFullScreenFormat format, std::string_view adUnitId, std::string_view key,
                                        std::string_view value) = 0;

    /// At the bottom centre; the SDK loads and refreshes it from then on.
    virtual void CreateBanner(std::string_view adUnitId) = 0;
    /// Red, green, blue and alpha from 0 to 1.
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, const std::array<float, 4>& color) = 0;
    virtual void SetBannerLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                              std::string_view value) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;

    /// The SDK's own consent flow for a user who has already been asked; the callback hears an error or none.
    virtual void ShowCmpForExistingUser(std::function<void(std::optional<MaxError>)> completed) = 0;
    virtual void ShowMediationDebugger() = 0;

    MaxFullScreenCallbacks& Callbacks(MaxFullScreenFormat format) {
        return format == MaxFullScreenFormat::Interstitial ? interstitialCallbacks : rewardedCallbacks;
    }

    Engine::Event<const MaxSdkConfiguration&> SdkInitialized;
    MaxFullScreenCallbacks interstitialCallbacks;
    MaxFullScreenCallbacks rewardedCallbacks;
    MaxBannerCallbacks bannerCallbacks;
};

/// What a placeholder of the stand-in shows, for whatever draws it: a full-screen ad that holds every tap, and the
/// banner at the bottom.
struct PlaceholderAds {
    /// The placement of the full-screen ad on screen, empty when none is.
    std::string fullScreenPlacement;
    bool fullScreenRewarded = false;
    bool bannerVisible = false;
};

/// The local stand-in of the mediation: it makes no network call. Its script is the "ads" member of the services'
/// script, every member optional:
///
/// - `initDelay`: seconds of real time from InitializeSdk until it reports itself initialised (0.2);
/// - `geography`: the consent geography it reports (0);
/// - `loadFailures`: how many loads of "interstitial" and of "rewarded" fail before one succeeds;
/// - `outcomes`: how the full-screen ads end, in turn, each "watch", "click", "close" or "fail" (failing to
///   display); once they run out, every ad is watched;
/// - `network` and `revenue`: the ad network and the value, in dollars, that each ad which showed reports.
///
/// A load answers on a later frame. A full-screen ad stays `showSeconds` of real time on screen, unless `EndAd` ends
/// it first; an ad unit is not ready from its show until the next load. A banner shown before it exists shows as it
/// is created. Every call that reaches it is written to the journal as a call of "max".
///
/// Where the content holds the template "Ads/PlaceholderAds", it draws its placeholders itself from it,
/// above every window of the game: the full-screen ad covers the screen and holds every tap while it shows, its
/// buttons "CloseAd" and "LearnMore" end it at once as closed or clicked, and the banner is a marked strip at the
/// bottom that takes no taps.
class MaxSdkStandIn final : public IMaxSdk {
public:
    /// Seconds of real time that a full-screen ad stays on screen.
    static constexpr double showSeconds = 1.0;
    enum class Outcome : std::uint8_t { Watch, Click, Close, Fail };

    /// `script` is the whole services' script, or null for the defaults; `journal` must outlive the stand-in. Throws
    /// DataError naming "--services" and the member for a value it cannot use.
    MaxSdkStandIn(const Engine::Json& script, Journal& journal);
    MaxSdkStandIn(const MaxSdkStandIn&) = delete;
    MaxSdkStandIn& operator=(const MaxSdkStandIn&) = delete;

    void SetSdkKey(std::string_view sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void SetUserId(std::string_view userId) override;
    MaxSdkConfiguration GetConfiguration() const override;
    void SetHasUserConsent(bool consent) override;

    void Load(MaxFullScreenFormat format, std::string_view adUnitId) override;
    bool IsReady(MaxFullScreenFormat format, std::string_view adUnitId) const override;
    void Show(MaxFullScreenFormat format, std::string_view adUnitId, std::string_view placement) override;
    void SetLocalExtraParameter(MaxFullScreenFormat format, std::string_view adUnitId, std::string_view key,
                                std::string_view value) override;

    void CreateBanner(std::string_view adUnitId) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, const std::array<float, 4>& color) override;
    void SetBannerLocalExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;

    void ShowCmpForExistingUser(std::function<void(std::optional<MaxError>)> completed) override;
    void ShowMediationDebugger() override;

    /// Ends the full-screen ad on screen at once with that outcome, as a player who leaves it early would.
    void EndAd(Outcome outcome);
    const PlaceholderAds& GetPlaceholders() const { return placeholders; }

private:
    struct Unit {
        int failuresLeft = 0;
        bool ready = false;
        bool loading = false;
    };
    struct Banner {
        bool created = false;
        bool shown = false;
    };

    Engine::FireAndForget Initialize();
    static Engine::FireAndForget CompleteCmp(std::function<void(std::optional<MaxError>)> completed);
    Engine::FireAndForget AnswerLoad(MaxFullScreenFormat format, std::string adUnitId);
    Engine::FireAndForget RunShow(MaxFullScreenFormat format, MaxAdInfo info, std::uint64_t serial);
    void Finish(MaxFullScreenFormat format, const MaxAdInfo& info, Outcome outcome);
    Unit& UnitOf(MaxFullScreenFormat format, std::string_view adUnitId);
    Outcome NextOutcome();
    void Record(std::string_view call, Engine::Json args = {});
    /// Brings the drawn placeholders in line with `placeholders`.
    void Draw();
    void ListenToPlaceholderButtons(Engine::Object& made);

    Journal& journal;
    double initDelay = 0.2;
    ConsentGeography geography = ConsentGeography::Unknown;
    std::string network;
    double revenue = 0.0;
    std::vector<Outcome> outcomes;
    std::size_t nextOutcome = 0;
    int interstitialFailures = 0;
    int rewardedFailures = 0;
    bool initializing = false;
    bool initialized = false;
    std::map<std::string, Unit, std::less<>> interstitials;
    std::map<std::string, Unit, std::less<>> rewardeds;
    std::map<std::string, Banner, std::less<>> banners;
    /// The show on screen and its number; an outcome asked for early waits here for the show to take it.
    std::uint64_t shows = 0;
    std::optional<Outcome> endedEarly;
    PlaceholderAds placeholders;
    /// The drawn placeholders, made on the first draw; held by the persistent scene.
    Engine::Ref<Engine::Object> view;
};

}  // namespace Kestrova::Vortane::Sdk
