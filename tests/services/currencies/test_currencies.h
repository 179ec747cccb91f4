/*
 * Gives the currency tests two small currency types, whose names are the keys under which a
 * factory registers them.
 */
#pragma once

#include <string_view>

#include "services/currencies/currency.h"

namespace Kestrova::Vortane::Services::Testing {

class Coin final : public CurrencyType<Coin> {
public:
    std::string_view GetName() const override { return "Coin"; }
};

class CrystalFire final : public CurrencyType<CrystalFire> {
public:
    std::string_view GetName() const override { return "CrystalFire"; }
};

}  // namespace Kestrova::Vortane::Services::Testing
