/*
 * Checks which weapon a pair of crystals crafts, first with receipts built in memory, then with
 * lists read from a temporary folder, and last with the shipped list copied into such a folder.
 * The in-memory test hands its settings over through CrafterOf. The others call Initialize, which
 * takes no argument and reads from the Engine::Content built just before it, so files must be
 * written first, Content made second and the crafter initialized last. Crafted turns the optional
 * result into text, so tables can list hits and misses alike.
 */
#include "game/crafting/weapon_crafting.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/scene/type_registry.h"
#include "game/meta/currencies.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

using Strings = std::vector<std::string>;

// Bypasses the files, and with them the check that ids name crystals: plain ids such as A work
// here, while a loaded list with an unknown id is refused.
WeaponCrafter CrafterOf(std::vector<WeaponCraftingReceipt> receipts) {
    auto settings = std::make_shared<WeaponCraftingSettings>();
    settings->receipts = std::move(receipts);
    WeaponCrafter crafter;
    crafter.UpdateCraftComponents(std::move(settings));
    return crafter;
}

// A dash stands for a pair that no receipt accepts.
std::string Crafted(const WeaponCrafter& crafter, std::string_view first, std::string_view second) {
    const std::optional<CraftReceipt> receipt = crafter.TryCraftWith(first, second);
    return receipt ? receipt->Id : "-";
}

TEST(WeaponCrafter, TellsWhichCrystalsTakePartWhichCompleteOneAndWhichReceiptAPairSatisfies) {
    const WeaponCrafter crafter = CrafterOf({
        {"AB", "A", "B"},
        {"BC", "B", "C", false},
        {"A", "A", ""},
        {"BA", "B", "A"},
        {"DD", "D", "D"},
    });
    // AB brings A and B, BC adds C, the receipt A adds the empty id, BA adds nothing new and DD
    // adds D once.
    EXPECT_EQ(crafter.GetCraftComponents(), (Strings{"A", "B", "C", "", "D"}))
        << "first-seen order, the empty id of a one-crystal receipt too";

    // B with A crafts AB although BA lists that very order, because AB comes earlier and accepts
    // both orders. D with an empty place crafts nothing, because DD needs two.
    const struct {
        std::string_view first;
        std::string_view second;
        std::string_view crafts;
    } pairs[] = {
        {"A", "B", "AB"}, {"B", "A", "AB"},  // commutative, and the earlier of two accepting receipts wins
        {"B", "C", "BC"}, {"C", "B", "-"},   // not commutative
        {"A", "", "A"},   {"", "A", "A"},    // one crystal on the bench, on either place
        {"D", "D", "DD"}, {"D", "", "-"},   {"X", "A", "-"}, {"a", "b", "-"},  // ids compare case by case
    };
    for (const auto& pair : pairs) {
        EXPECT_EQ(Crafted(crafter, pair.first, pair.second), pair.crafts) << pair.first << " + " << pair.second;
    }

    // A finds B through AB and the empty id through its own receipt; BA would give B again, but a
    // partner is listed once.
    EXPECT_EQ(crafter.GetCraftComponentsFor("A"), (Strings{"B", ""}));
    EXPECT_EQ(crafter.GetCraftComponentsFor("B"), (Strings{"A", "C"}));
    EXPECT_EQ(crafter.GetCraftComponentsFor("C"), Strings{}) << "C only completes the one-way receipt from B";
    EXPECT_EQ(crafter.GetCraftComponentsFor("D"), Strings{"D"});
    EXPECT_EQ(crafter.GetCraftComponentsFor("X"), Strings{});
}

class CraftingContent : public testing::Test {
protected:
    // Registered in the constructor, so the types are known before a test builds its Content.
    CraftingContent() { AddCraftingTypes(types); }

    void Write(const std::string& text) { Engine::WriteFile(folder / "Weapons" / "Crafting" / "Receipts.json", text); }

    Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
};

TEST_F(CraftingContent, TheCrafterLoadsTheFirstReceiptListOfTheWeaponsFolder) {
    Write(R"({"type": "WeaponCraftingSettings", "receipts": [
        {"resultId": "PW_Ice", "firstRequiredId": "CrystalIce", "secondRequiredId": "CrystalFire",
         "receiptIsCommutative": false}]})");
    // Comes after Crafting/Receipts.json by path. Were this empty list taken instead, the crafter
    // would know no components at all. Sword.json has no type and must be passed over without an
    // error.
    Engine::WriteFile(folder / "Weapons" / "Zz.json", R"({"type": "WeaponCraftingSettings", "receipts": []})");
    Engine::WriteFile(folder / "Weapons" / "Sword.json", R"({"name": "Sword"})");
    const Engine::Content content{folder.Get(), types};
    WeaponCrafter crafter;
    crafter.Initialize();
    EXPECT_EQ(crafter.GetCraftComponents(), (Strings{"CrystalIce", "CrystalFire"}));
    EXPECT_EQ(Crafted(crafter, "CrystalIce", "CrystalFire"), "PW_Ice");
    EXPECT_EQ(Crafted(crafter, "CrystalFire", "CrystalIce"), "-");
}

// Puts one bad receipt at a time behind a good one, so the error has to give index 1 and not just
// the first entry. The loop then gives way to a folder with no list.
TEST_F(CraftingContent, BadReceiptsAndAMissingListAreRefusedByFileAndField) {
    const struct {
        std::string receipt;
        std::string_view error;
    } cases[] = {
        {R"({"firstRequiredId": "CrystalFire"})",
         "Weapons/Crafting/Receipts.json: receipts[1].resultId: A receipt needs the weapon id that it crafts."},
        {R"({"resultId": "PW_Fire", "firstRequiredId": "CrystalFlame"})",
         "Weapons/Crafting/Receipts.json: receipts[1].firstRequiredId: \"CrystalFlame\" is no crystal"},
        {R"({"resultId": "PW_Fire", "firstRequiredId": "CrystalFire", "secondRequiredId": "Coin"})",
         "Weapons/Crafting/Receipts.json: receipts[1].secondRequiredId: \"Coin\" is no crystal"},
        {R"({"resultId": "PW_Fire", "firstRequiredId": "CrystalFire", "receiptIsCommutative": "yes"})",
         "Weapons/Crafting/Receipts.json: receipts[1].receiptIsCommutative:"},
    };
    for (const auto& test : cases) {
        Write(R"({"type": "WeaponCraftingSettings", "receipts": [
            {"resultId": "PW_Ice", "firstRequiredId": "CrystalIce"}, )" +
              test.receipt + "]}");
        // Built anew for each case, after Write has replaced the file, so nothing read for an
        // earlier case can answer for this one.
        const Engine::Content content{folder.Get(), types};
        WeaponCrafter crafter;
        try {
            crafter.Initialize();
            ADD_FAILURE() << "accepted " << test.receipt;
        } catch (const Engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(test.error), std::string::npos) << error.what();
        }
    }

    std::filesystem::remove_all(folder / "Weapons");
    const Engine::Content content{folder.Get(), types};
    WeaponCrafter crafter;
    EXPECT_THROW(crafter.Initialize(), Engine::Error);
}

/// Every set of the crystals that the levels give can craft, and each of them alone makes its own weapon.
TEST(ShippedReceipts, EverySetOfTheFirstCrystalsCrafts) {
    Engine::TypeRegistry types;
    AddCraftingTypes(types);
    const Engine::Testing::TemporaryFolder folder;
    // copy_file does not create the target's folder, so it has to exist first.
    std::filesystem::create_directories(folder / "Weapons");
    std::filesystem::copy_file(
        std::filesystem::path(VORTANE_CONTENT_SOURCE) / "Weapons" / "WeaponCraftingSettings.json",
        folder / "Weapons" / "WeaponCraftingSettings.json");
    const Engine::Content content{folder.Get(), types};
    WeaponCrafter crafter;
    crafter.Initialize();
    EXPECT_EQ(Crafted(crafter, "CrystalFire", ""), "PW_Fire");
    EXPECT_EQ(Crafted(crafter, "CrystalIce", ""), "PW_Ice");
    EXPECT_EQ(Crafted(crafter, "CrystalThunder", ""), "PW_Thunder");
    const std::string crystals[] = {"CrystalFire", "CrystalIce", "CrystalThunder"};
    for (const std::string& first : crystals) {
        for (const std::string& second : crystals) {
            // Leaves the six ordered pairs of different crystals; both orders are tried because a
            // receipt may be one-way.
            if (first != second) {
                EXPECT_NE(Crafted(crafter, first, second), "-") << first << " + " << second;
            }
        }
        // An empty partner is allowed, since it stands for crafting with one crystal alone.
        for (const std::string& partner : crafter.GetCraftComponentsFor(first)) {
            EXPECT_TRUE(partner.empty() || IsCrystalId(partner)) << partner;
        }
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
