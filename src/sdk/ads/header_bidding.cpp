/*
 * Answers bid requests locally: each call is written to the journal, and the two bid loads then
 * pass a made-up response to Respond, which delivers it a frame later.
 */
#include "sdk/ads/header_bidding.h"

#include <utility>

#include "engine/async/waits.h"
#include "engine/core/json.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {

void HeaderBiddingStandIn::Initialize(std::string_view appId) {
    Engine::Json args = Engine::Json::Object();
    args.Set("appId", appId);
    journal.Record("amazon", "initialize", std::move(args));
}

void HeaderBiddingStandIn::SetMediationNetworkMax() {
    journal.Record("amazon", "setMediationNetwork", {});
}

void HeaderBiddingStandIn::LoadVideoBid(std::string_view slotId, int width, int height, Answer onResponse,
                                        Answer /*onError*/) {
    Engine::Json args = Engine::Json::Object();
    args.Set("slotId", slotId);
    args.Set("width", width);
    args.Set("height", height);
    journal.Record("amazon", "loadVideoBid", std::move(args));
    // A slot "abc" is answered with "placeholder_bid_abc". The error callback is not used, since a
    // bid here does not fail.
    Respond(std::string("placeholder_bid_") + std::string(slotId), std::move(onResponse));
}

void HeaderBiddingStandIn::LoadBannerBid(std::string_view slotGroup, Answer onResponse, Answer /*onError*/) {
    Engine::Json args = Engine::Json::Object();
    args.Set("slotGroup", slotGroup);
    journal.Record("amazon", "loadBannerBid", std::move(args));
    Respond(std::string("placeholder_bid_") + std::string(slotGroup), std::move(onResponse));
}

void HeaderBiddingStandIn::DestroyBannerFetch() {
    journal.Record("amazon", "destroyBannerFetch", {});
}

// Both parameters are taken by value because the coroutine outlives the call that started it: a
// reference to the caller's string could dangle by the time the frame has passed.
Engine::FireAndForget HeaderBiddingStandIn::Respond(std::string response, Answer onResponse) {
    co_await Engine::NextFrame();
    onResponse(response);
}

}  // namespace Kestrova::Vortane::Sdk
