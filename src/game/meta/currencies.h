#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "services/currencies/currency.h"
#include "services/currencies/money.h"

namespace Kestrova::Vortane::Game {

/// The constant name of a currency class, as a template argument.
template <std::size_t N>
struct CurrencyName {
    // NOLINTNEXTLINE(google-explicit-constructor): a literal names the currency directly.
    constexpr CurrencyName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N] = {};
};

/// A currency of the game: the class differs from the others only by its name, which is also its key in saves and
/// configuration.
template <CurrencyName Name>
class GameCurrency final : public Services::CurrencyType<GameCurrency<Name>> {
public:
    std::string_view GetName() const override { return {Name.text, sizeof(Name.text) - 1}; }
};

using Coin = GameCurrency<"Coin">;
using CrystalFire = GameCurrency<"CrystalFire">;
using CrystalFireSpecial = GameCurrency<"CrystalFireSpecial">;
using CrystalIce = GameCurrency<"CrystalIce">;
using CrystalIceSpecial = GameCurrency<"CrystalIceSpecial">;
using CrystalThunder = GameCurrency<"CrystalThunder">;
using CrystalThunderSpecial = GameCurrency<"CrystalThunderSpecial">;
using CrystalMetal = GameCurrency<"CrystalMetal">;
using CrystalMetalSpecial = GameCurrency<"CrystalMetalSpecial">;
using CrystalMagic = GameCurrency<"CrystalMagic">;
using CrystalWind = GameCurrency<"CrystalWind">;
using CrystalRock = GameCurrency<"CrystalRock">;
using CrystalPuller = GameCurrency<"CrystalPuller">;
using CrystalPusher = GameCurrency<"CrystalPusher">;
using CrystalGrower = GameCurrency<"CrystalGrower">;
using CrystalPoison = GameCurrency<"CrystalPoison">;
using CrystalInsects = GameCurrency<"CrystalInsects">;
using CrystalHands = GameCurrency<"CrystalHands">;
using CrystalStone = GameCurrency<"CrystalStone">;
using CrystalSpider = GameCurrency<"CrystalSpider">;
using CrystalNails = GameCurrency<"CrystalNails">;
using CrystalMoney = GameCurrency<"CrystalMoney">;
using CrystalDruid = GameCurrency<"CrystalDruid">;
using CrystalWater = GameCurrency<"CrystalWater">;
using CrystalLaser = GameCurrency<"CrystalLaser">;
using CrystalPlant = GameCurrency<"CrystalPlant">;
using CrystalDragon = GameCurrency<"CrystalDragon">;
using CrystalLava = GameCurrency<"CrystalLava">;
using CrystalPixel = GameCurrency<"CrystalPixel">;
using CrystalBlackHole = GameCurrency<"CrystalBlackHole">;
using CrystalBat = GameCurrency<"CrystalBat">;

/// Registers the coin and then the crystals, in the order in which the game lists them.
void RegisterCurrencies(Services::MoneyFactory& factory);

/// The names of the thirty crystals, in the order in which they are registered.
std::span<const std::string_view> CrystalIds();

/// Whether the name is one of the crystals'.
bool IsCrystalId(std::string_view id);

}  // namespace Kestrova::Vortane::Game
