/*
 * Registers the game's currencies and tells crystal names from others, using one type list for
 * both, so a crystal added there is registered and recognised alike.
 */
#include "game/meta/currencies.h"

#include <array>

namespace Kestrova::Vortane::Game {
namespace {

template <class... C>
struct CurrencyList {
    // The comma fold runs left to right, so registration follows the list's order.
    static void RegisterAll(Services::MoneyFactory& factory) { (factory.Register<C>(), ...); }
    static std::array<std::string_view, sizeof...(C)> Names() { return {C::SingleInstance().GetName()...}; }
};

using Crystals =
    CurrencyList<CrystalFire, CrystalFireSpecial, CrystalIce, CrystalIceSpecial, CrystalThunder, CrystalThunderSpecial,
                 CrystalMetal, CrystalMetalSpecial, CrystalMagic, CrystalWind, CrystalRock, CrystalPuller,
                 CrystalPusher, CrystalGrower, CrystalPoison, CrystalInsects, CrystalHands, CrystalStone, CrystalSpider,
                 CrystalNails, CrystalMoney, CrystalDruid, CrystalWater, CrystalLaser, CrystalPlant, CrystalDragon,
                 CrystalLava, CrystalPixel, CrystalBlackHole, CrystalBat>;

}  // namespace

void RegisterCurrencies(Services::MoneyFactory& factory) {
    factory.Register<Coin>();
    Crystals::RegisterAll(factory);
}

std::span<const std::string_view> CrystalIds() {
    // Built on the first call and kept for the program's life, so the returned span stays valid.
    static const auto names = Crystals::Names();
    return names;
}

bool IsCrystalId(std::string_view id) {
    // Exact, case-sensitive match: "CrystalIce" is found, while "Coin" is not.
    return std::ranges::find(CrystalIds(), id) != CrystalIds().end();
}

}  // namespace Kestrova::Vortane::Game
