/*
 * Connects AppsFlyer with the game's analytics in both directions. Conversion data comes in as
 * JSON text at the callbacks, `Parse` reads it into optional fields, and `Record` passes those on
 * as Firebase events and user properties; the other SDK callbacks only log. Going out, the
 * platform turns an event's parameters into pairs of text and sends them to the SDK. The installer
 * binds that platform for the facade and reports settings that are missing or incomplete.
 */
#include "services/analytics/appsflyer_platform.h"

#include <regex>

#include "engine/assets/resources.h"
#include "engine/core/data.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "sdk/analytics/firebase.h"

namespace Kestrova::Vortane::Services {
namespace {

// Names the data in the errors of the size check, the JSON parser and the field readers.
constexpr std::string_view dataSource = "AppsFlyer conversion data";

std::optional<std::string> ReadText(const Engine::DataNode& data, std::string_view name) {
    // A missing field and an explicit null both give no value, so the code that uses the fields
    // has one case of absence to handle.
    if (!data.Has(name) || data[name].GetJson().IsNull()) {
        return std::nullopt;
    }
    const Engine::Json& value = data[name].GetJson();
    // The SDK writes some numbers as text and some texts as numbers; either is read as its text.
    if (value.IsNumber() || value.IsBool()) {
        return Engine::ToJsonText(value);
    }
    return data[name].As<std::string>();
}

// The number 12.5 and the text "12.5" both give 12.5. Text that is no number is reported with its
// field through `Fail` instead of passing for a missing value.
std::optional<double> ReadNumber(const Engine::DataNode& data, std::string_view name) {
    if (!data.Has(name) || data[name].GetJson().IsNull()) {
        return std::nullopt;
    }
    const Engine::Json& value = data[name].GetJson();
    if (value.IsString()) {
        // The condition tests whether a number was parsed, not its value, so the text "0" returns
        // 0.
        if (const std::optional<double> parsed = Engine::ParseDouble(value.GetString())) {
            return parsed;
        }
        data[name].Fail("A number is expected here, not \"{0}\".", value.GetString());
    }
    return data[name].As<double>();
}

// Text counts as true only when it spells "true" in any case; "TRUE" is true, while "1" and "yes"
// are false without an error. A missing or null field is false.
bool ReadBool(const Engine::DataNode& data, std::string_view name) {
    if (!data.Has(name) || data[name].GetJson().IsNull()) {
        return false;
    }
    const Engine::Json& value = data[name].GetJson();
    if (value.IsString()) {
        return Engine::EqualsIgnoreCase(value.GetString(), "true");
    }
    return data[name].As<bool>();
}

// Gives empty text for no value. For optional text this overload wins over the template below, as
// a plain function is preferred to an equally good template.
std::string Shown(const std::optional<std::string>& value) {
    return value.value_or("");
}

template <class T>
std::string Shown(const std::optional<T>& value) {
    // Tests for presence, so a cost of 0 still shows as a number and only an unset one shows as
    // empty.
    return value ? Engine::ToText(*value) : std::string();
}

}  // namespace

AfAttributionData AfAttributionData::Parse(std::string_view text) {
    // The length is checked before parsing, so oversized text costs no parsing work. Text of
    // exactly the limit is still read.
    if (text.size() > AppsFlyerTrackerCallbacks::maxDataLength) {
        throw Engine::Error(Engine::Format("The {0} is {1} bytes long, more than the {2} that are read.", dataSource,
                                           text.size(), AppsFlyerTrackerCallbacks::maxDataLength));
    }
    const Engine::Json json = Engine::ParseJson(text, dataSource);
    const Engine::DataSource source{std::string(dataSource)};
    const Engine::DataNode data(json, source);
    // Anything but an object, such as an array or a bare number, goes to `Fail` before a field is
    // looked up.
    if (!json.IsObject()) {
        data.Fail("The conversion data is an object of fields, not this.");
    }
    AfAttributionData parsed;
    parsed.ClickTime = ReadText(data, "click_time");
    parsed.InstallTime = ReadText(data, "install_time");
    parsed.AfStatus = ReadText(data, "af_status");
    parsed.ClickId = ReadText(data, "click_id");
    // Only a present cost is stored. A cost of 0 is therefore kept as 0, while a missing one stays
    // unset and `Shown` later gives empty text for it.
    if (const auto cost = ReadNumber(data, "cost_cents_USD")) {
        parsed.CostCentsUsd = static_cast<float>(*cost);
    }
    parsed.IsFirstLaunch = ReadBool(data, "is_first_launch");
    parsed.AfR = ReadText(data, "af_r");
    parsed.Campaign = ReadText(data, "campaign");
    parsed.CampaignID = ReadText(data, "campaign_id");
    parsed.MediaSource = ReadText(data, "media_source");
    if (const auto timestamp = ReadNumber(data, "ts")) {
        parsed.Timestamp = static_cast<std::int64_t>(*timestamp);
    }
    parsed.AfClickLookback = ReadText(data, "af_click_lookback");
    if (const auto cost = ReadNumber(data, "orig_cost")) {
        parsed.OrigCost = static_cast<float>(*cost);
    }
    parsed.AdGroupID = ReadText(data, "adgroup_id");
    parsed.Adset = ReadText(data, "adset");
    parsed.AdsetID = ReadText(data, "adset_id");
    parsed.Cpi = ReadText(data, "af_cpi");
    parsed.AfChannel = ReadText(data, "af_channel");
    return parsed;
}

std::string AfAttributionData::ToString() const {
    // Arguments meet the placeholders by position, so a field put in the middle needs every later
    // number raised. An unset field leaves nothing after its name.
    return Engine::Format(
        "ClickTime: {0}, InstallTime: {1}, AfStatus: {2}, ClickId: {3}, CostCentsUsd: {4}, IsFirstLaunch: {5}, AfR: "
        "{6}, Campaign: {7}, MediaSource: {8}, Timestamp: {9}, AfClickLookback: {10}, OrigCost: {11}",
        Shown(ClickTime), Shown(InstallTime), Shown(AfStatus), Shown(ClickId), Shown(CostCentsUsd),
        IsFirstLaunch ? "True" : "False", Shown(AfR), Shown(Campaign), Shown(MediaSource), Shown(Timestamp),
        Shown(AfClickLookback), Shown(OrigCost));
}

// Finds a campaign's category from its name, trying three forms in turn: the parts of a name that
// starts with "0|", then a known word in brackets, then the fourth bracketed part. A name that
// fits none gives "other".
std::string ExtractCategory(std::string_view campaign) {
    try {
        // "0|a|b|Value" gives "value". With fewer than four parts, as in "0|a|b", the answer is
        // "other" at once and the bracket forms are not tried.
        if (campaign.starts_with("0|")) {
            const std::vector<std::string> parts = Engine::Split(campaign, '|');
            return parts.size() >= 4 ? Engine::ToLower(parts[3]) : "other";
        }
        // The patterns are compiled once, on the first call that gets here. The word must follow
        // the bracket directly, in any case, and may run on: "[Purchase]" gives "purch".
        static const std::array<std::pair<std::regex, std::string_view>, 3> fixed{{
            {std::regex(R"(\[install.*?\])", std::regex::icase), "install"},
            {std::regex(R"(\[purch.*?\])", std::regex::icase), "purch"},
            {std::regex(R"(\[value.*?\])", std::regex::icase), "value"},
        }};
        const std::string text(campaign);
        // The order of the list decides, not the order in the name: "[value][install]" gives
        // "install".
        for (const auto& [pattern, category] : fixed) {
            if (std::regex_search(text, pattern)) {
                return std::string(category);
            }
        }
        // "[a] [b] [c] [Shop]" gives "Shop". The captured part keeps its case, unlike the fourth
        // part of the "0|" form.
        static const std::regex fourth(R"((?:\[.*?\]\s*?){3}\[(.*?)\])", std::regex::icase);
        std::smatch match;
        // `match` holds iterators into `text`, so the named copy has to live until the captured
        // part is taken out.
        if (std::regex_search(text, match, fourth)) {
            return match[1].str();
        }
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
    }
    // Reached when no form fits and also after a logged exception, so callers get a category
    // either way.
    return "other";
}

void AppsFlyerTrackerCallbacks::Created() {
    // Keeps the object through scene loads, so that it can still receive conversion data that
    // arrives after one.
    Engine::Application::Current().GetWorld().KeepAcrossLoads(GetObject());
    Engine::Log::Info("AppsFlyerTrackerCallbacks on Start");
}

void AppsFlyerTrackerCallbacks::Destroyed() {
    // Takes this object back as the SDK's receiver, since a later callback would otherwise reach a
    // destroyed object. The test covers an object that goes without its service having been set.
    if (appsFlyer.Get() != nullptr) {
        appsFlyer->ClearReceiver(this);
    }
}

void AppsFlyerTrackerCallbacks::OnConversionDataSuccess(const std::string& conversionData) {
    // Only the log entry is cut to the limit. `Parse` gets the whole text and so still rejects
    // data that is too long.
    appsFlyer->Log("didReceiveConversionData", conversionData.substr(0, maxDataLength));
    // Errors end here as a log entry and do not travel back into the calling SDK.
    try {
        // Read whole before anything is recorded, so that bad data records nothing.
        Record(AfAttributionData::Parse(conversionData));
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
    }
}

// The first-open event needs a first launch, and the campaign event needs a campaign on whichever
// launch. The user properties below them are set each time, apart from the category.
void AppsFlyerTrackerCallbacks::Record(const AfAttributionData& data) {
    // The costs are sent as numbers, so an unset cost arrives as 0 and the event cannot tell it
    // from a real 0.
    if (data.IsFirstLaunch) {
        firebase->LogEvent(
            "af_first_open",
            {{.name = std::string(Sdk::IFirebaseAnalytics::campaignParameter), .value = Shown(data.Campaign)},
             {.name = std::string(Sdk::IFirebaseAnalytics::sourceParameter), .value = Shown(data.MediaSource)},
             {.name = "status", .value = Shown(data.AfStatus)},
             {.name = "cost_cents_usd", .value = static_cast<double>(data.CostCentsUsd.value_or(0.0F))},
             {.name = "orig_cost", .value = static_cast<double>(data.OrigCost.value_or(0.0F))}});
    }
    if (data.Campaign) {
        firebase->LogEvent(
            Sdk::IFirebaseAnalytics::campaignDetailsEvent,
            {{.name = std::string(Sdk::IFirebaseAnalytics::campaignParameter), .value = *data.Campaign},
             {.name = std::string(Sdk::IFirebaseAnalytics::sourceParameter), .value = Shown(data.MediaSource)}});
    }
    // Missing fields are sent as empty text instead of being skipped, so each new set of data
    // replaces all of these properties and none keeps a value from an earlier one.
    firebase->SetUserProperty("af_campaign", Shown(data.Campaign));
    firebase->SetUserProperty("af_campaign_id", Shown(data.CampaignID));
    firebase->SetUserProperty("af_cost_cents", Shown(data.CostCentsUsd));
    firebase->SetUserProperty("af_orig_cost", Shown(data.OrigCost));
    firebase->SetUserProperty("af_media_source", Shown(data.MediaSource));
    firebase->SetUserProperty("af_status", Shown(data.AfStatus));
    firebase->SetUserProperty("af_adgroup_id", Shown(data.AdGroupID));
    firebase->SetUserProperty("af_adset", Shown(data.Adset));
    firebase->SetUserProperty("af_adset_id", Shown(data.AdsetID));
    firebase->SetUserProperty("af_cpi", Shown(data.Cpi));
    firebase->SetUserProperty("af_channel", Shown(data.AfChannel));
    // Set on the first launch alone; data from later launches leaves the category as it was.
    if (data.IsFirstLaunch && data.Campaign) {
        firebase->SetUserProperty("af_category", ExtractCategory(*data.Campaign));
    }
    // The text goes in as an argument and not as the format, so braces in a campaign name are not
    // taken for placeholders.
    Engine::Log::Info("{0}", data.ToString());
}

void AppsFlyerTrackerCallbacks::OnConversionDataFail(const std::string& error) {
    appsFlyer->Log("didReceiveConversionDataWithError", error);
}

void AppsFlyerTrackerCallbacks::OnAppOpenAttribution(const std::string& attributionData) {
    appsFlyer->Log("onAppOpenAttribution", attributionData);
}

void AppsFlyerTrackerCallbacks::OnAppOpenAttributionFailure(const std::string& error) {
    appsFlyer->Log("onAppOpenAttributionFailure", error);
}

void AppsFlyerPlatform::TrackGameEvent(std::string_view eventName) {
    // "TotalSeconds" is kept from AppsFlyer here and in the overload with parameters; the two
    // checks have to stay in step.
    if (eventName != "TotalSeconds") {
        sdk->SendEvent(eventName, {});
    }
}

void AppsFlyerPlatform::TrackGameEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
    if (eventName == "TotalSeconds") {
        return;
    }
    // The SDK takes text alone, so each value is converted, with true as "True", and the order of
    // the parameters is kept.
    Sdk::IAppsFlyer::Values values;
    for (const auto& [name, value] : parameters) {
        values.emplace_back(name, ToText(value));
    }
    sdk->SendEvent(eventName, values);
}

// Reports a purchase as a single item. It is not part of `IAnalyticsPlatform`, so the facade's
// tracking calls do not lead here.
void AppsFlyerPlatform::TrackBusinessEvent(std::string_view currency, double amount, const SpendingInfo& spending,
                                           std::string_view transactionId) {
    const Sdk::IAppsFlyer::Values values{{"af_currency", std::string(currency)},
                                         {"af_revenue", Engine::ToText(amount)},
                                         {"af_quantity", "1"},
                                         {"af_content_type", spending.ItemType},
                                         {"af_content_id", spending.ItemId},
                                         {"af_receipt_id", std::string(transactionId)}};
    // The currency is set on the SDK before the event is sent, and the event also carries it as a
    // value of its own.
    sdk->SetCurrencyCode(currency);
    sdk->SendEvent("af_purchase", values);
}

void AppsFlyerAnalyticsInstaller::InstallBindings() {
    // Bound under the interface, so that the facade finds it among its platforms.
    GetContainer().Bind<IAnalyticsPlatform>().To<AppsFlyerPlatform>();
}

// Missing settings give one error and return before `Validate` could be called on nothing.
// Settings that fail validation give two errors, and an empty list means that none was found.
std::vector<Framework::ModuleVerificationResult> AppsFlyerAnalyticsInstaller::FindModuleErrors() {
    const auto settings = Engine::Resources::Load<AppsFlyerSettings>(AppsFlyerSettings::path);
    if (!settings) {
        return {Framework::ModuleVerificationResult::HasError(
            "AppsFlyer settings is missing. Appsflyer will not work properly")};
    }
    if (!settings->Validate()) {
        return {Framework::ModuleVerificationResult::HasError(
                    "AppsFlyer configuration parameters is missing. Appsflyer will not work properly"),
                Framework::ModuleVerificationResult::HasError("AppsFlyer developer key is missing")};
    }
    return {};
}

}  // namespace Kestrova::Vortane::Services
