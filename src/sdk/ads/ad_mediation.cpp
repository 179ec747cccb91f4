/*
 * Turns ad formats into short text names and builds the record of a paid impression from its
 * parts.
 */
#include "sdk/ads/ad_mediation.h"

#include <utility>

namespace Kestrova::Vortane::Sdk {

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

// The parameters do not follow the order of the members: creativeId comes fourth here but is the
// sixth member. Most of them are strings, so two swapped arguments would still compile.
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

}  // namespace Kestrova::Vortane::Sdk
