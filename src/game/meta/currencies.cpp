#include "game/meta/currencies.h"

namespace Kestrova::Vortane::Game {
namespace {

template <class... C>
void RegisterAll(Services::MoneyFactory& factory) {
    (factory.Register<C>(), ...);
}

}  // namespace

void RegisterCurrencies(Services::MoneyFactory& factory) {
    RegisterAll<Coin, CrystalFire, CrystalFireSpecial, CrystalIce, CrystalIceSpecial, CrystalThunder,
                CrystalThunderSpecial, CrystalMetal, CrystalMetalSpecial, CrystalMagic, CrystalWind, CrystalRock,
                CrystalPuller, CrystalPusher, CrystalGrower, CrystalPoison, CrystalInsects, CrystalHands, CrystalStone,
                CrystalSpider, CrystalNails, CrystalMoney, CrystalDruid, CrystalWater, CrystalLaser, CrystalPlant,
                CrystalDragon, CrystalLava, CrystalPixel, CrystalBlackHole, CrystalBat>(factory);
}

}  // namespace Kestrova::Vortane::Game
