#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/async/fire_and_forget.h"

namespace Kestrova::Vortane::Sdk {

class Journal;

/// The header-bidding SDK that bids for the mediation's slots before their first load.
class IHeaderBidding {
public:
    using Answer = std::function<void(const std::string&)>;

    virtual ~IHeaderBidding() = default;
    virtual void Initialize(std::string_view appId) = 0;
    /// Tells the SDK that the ad mediation sells its bids.
    virtual void SetMediationNetworkMax() = 0;
    /// A video bid of `width` by `height` for a slot; one of the two answers comes on a later frame.
    virtual void LoadVideoBid(std::string_view slotId, int width, int height, Answer onResponse, Answer onError) = 0;
    /// A banner bid for a group of slots; one of the two answers comes on a later frame.
    virtual void LoadBannerBid(std::string_view slotGroup, Answer onResponse, Answer onError) = 0;
    /// Drops the fetch manager of the last banner bid.
    virtual void DestroyBannerFetch() = 0;
};

/// The local stand-in: every bid is answered with a placeholder response, and each call goes to the journal as a
/// call of "amazon".
class HeaderBiddingStandIn final : public IHeaderBidding {
public:
    explicit HeaderBiddingStandIn(Journal& journal) : journal(journal) {}

    void Initialize(std::string_view appId) override;
    void SetMediationNetworkMax() override;
    void LoadVideoBid(std::string_view slotId, int width, int height, Answer onResponse, Answer onError) override;
    void LoadBannerBid(std::string_view slotGroup, Answer onResponse, Answer onError) override;
    void DestroyBannerFetch() override;

private:
    static Engine::FireAndForget Respond(std::string response, Answer onResponse);

    Journal& journal;
};

}  // namespace Kestrova::Vortane::Sdk
