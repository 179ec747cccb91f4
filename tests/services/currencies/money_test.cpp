/*
 * Covers how amounts are written and ordered, and how money is made from registered currencies. A
 * factory knows a currency by its class and its single instance as well as by name, and refuses
 * lookalikes of either kind. The last test publishes a factory through a program-wide pointer,
 * which must be withdrawn before the factory is destroyed.
 */
#include "services/currencies/money.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "test_currencies.h"

namespace Kestrova::Vortane::Services {
namespace {

using Testing::Coin;
using Testing::CrystalFire;

/// Another class under a registered name.
class FakeCoin final : public CurrencyType<FakeCoin> {
public:
    std::string_view GetName() const override { return "Coin"; }
};

TEST(Amounts, WriteShortTextsWithSuffixesRoundingHalvesToEven) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Below 1000 the fraction is cut off: 999.9 gives 999. From there two decimals are kept, and a
    // value that would round up to 1000 moves to the next suffix: 999499 is 999.50k but 999500 is
    // 1.00M. Past the last suffix the text is Infinity. Minus infinity gives the lowest 32-bit
    // integer, and not-a-number gives 0.
    const std::pair<double, std::string_view> cases[] = {
        {999.9, "999"},         {-12.7, "-12"},
        {1000, "1.00k"},        {1234, "1.23k"},
        {998500, "998.50k"},    {999499, "999.50k"},
        {999500, "1.00M"},      {999999, "1.00M"},
        {12345678, "12.35M"},   {4500000, "4.50M"},
        {1e45, "1.00Gg"},       {1e48, "Infinity"},
        {infinity, "Infinity"}, {-infinity, "-2147483648"},
        {std::nan(""), "0"},    {1e12, "1.00T"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Amount(value).ToString(), text) << value;
    }
}

TEST(Amounts, OrderNotANumberBelowEveryNumberAndEqualToItself) {
    // Plain doubles compare NaN as unequal to everything, itself included. Amount gives it a fixed
    // place at the bottom, so amounts can be sorted and used as keys.
    const Amount nan = std::nan("");
    EXPECT_EQ(nan, Amount(std::nan("")));
    EXPECT_LT(nan, Amount(-std::numeric_limits<double>::infinity()));
    EXPECT_GT(Amount(2), Amount(1));
    EXPECT_GE(Amount(1), Amount(1.0));
    EXPECT_EQ(Amount(3) - Amount(1) + Amount(0.5), Amount(2.5));
    EXPECT_EQ(std::hash<Amount>{}(Amount(7)), std::hash<double>{}(7.0));
}

TEST(MoneyFactories, MakeMoneyOnlyOfRegisteredSingleInstances) {
    MoneyFactory factory;
    try {
        (void)factory.TypeOf("Coin");
        ADD_FAILURE();
    } catch (const CurrencyNotFoundError& error) {
        // The gap before the comma is the list of names, which has no entries yet.
        EXPECT_STREQ(error.what(), "No such currency found. Try these: , or add new currency using Register method.");
    }
    factory.Register<Coin>();
    factory.Register<CrystalFire>();
    EXPECT_EQ(&factory.TypeOf("CrystalFire"), &CrystalFire::SingleInstance());
    EXPECT_EQ(&factory.Create<Coin>(5).GetType(), &Coin::SingleInstance());
    EXPECT_EQ(factory.Create("Coin", 5).GetAmount(), Amount(5));
    EXPECT_EQ(&factory.Create(CrystalFire::SingleInstance(), 1).GetType(), &CrystalFire::SingleInstance());

    try {
        (void)factory.Create("Gem", 1);
        ADD_FAILURE();
    } catch (const CurrencyNotFoundError& error) {
        EXPECT_STREQ(error.what(),
                     "No such currency found. Try these: \"Coin\", \"CrystalFire\", or add new currency using Register "
                     "method.");
    }
    // The name "Coin" is registered, but this lookup goes by class, so the shared name does not
    // help.
    EXPECT_THROW((void)factory.Create<FakeCoin>(1), CurrencyNotFoundError);
    // Right class, wrong object: types are compared by address, so a second instance is refused.
    const Coin second;
    try {
        (void)factory.Create(second, 1);
        ADD_FAILURE();
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(),
                     "You should only use the reference to ICurrencyType provided by SingleInstance property.");
    }
    EXPECT_THROW(factory.Register<Coin>(), Engine::Error);
    // A name may be taken once, even by another class. Neither failed call adds to the two
    // currencies counted below.
    EXPECT_THROW(factory.Register<FakeCoin>(), Engine::Error);
    EXPECT_EQ(factory.GetCurrencies().size(), 2U);
}

TEST(MoneyFactories, ArePublishedForTheWholeProgramWhileTheyRun) {
    EXPECT_THROW((void)MoneyExt::Of<Coin>(1), Engine::Error);
    MoneyFactory factory;
    factory.Register<Coin>();
    MoneyExt::SetFactory(&factory);
    EXPECT_EQ(MoneyExt::Of<Coin>(3).GetAmount(), Amount(3));
    EXPECT_EQ(&MoneyExt::Of(2, Coin::SingleInstance()).GetType(), &Coin::SingleInstance());
    // The pointer refers to a local factory, so it must be cleared before the function ends. A
    // pointer left behind would dangle and would also break the first check on a repeated run.
    MoneyExt::SetFactory(nullptr);
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
