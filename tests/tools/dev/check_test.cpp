#include "dev/check.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

TEST(Check, ListsEachFaultAsFileFieldAndReasonWithTheGameTypesKnown) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "Props" / "Spinner.json",
                      R"({"name": "Spinner", "components": [{"type": "TweenAnimation"}]})");
    Engine::WriteFile(folder / "Props" / "Box.json", R"({"name": "Box", "components": [{"type": "Crate"}]})");
    Engine::WriteFile(folder / "Broken.json", R"({"name": )");

    const std::vector<std::string> faults = ListContentFaults(folder.Get());
    ASSERT_EQ(faults.size(), 2U);
    EXPECT_TRUE(faults[0].starts_with("Broken.json: line 1, column")) << faults[0];
    EXPECT_TRUE(faults[1].starts_with("Props/Box.json: components[0].type: ")) << faults[1];
    EXPECT_NE(faults[1].find("Crate"), std::string::npos) << faults[1];

    std::filesystem::remove(folder / "Broken.json");
    std::filesystem::remove(folder / "Props" / "Box.json");
    EXPECT_EQ(CheckContent(folder.Get()), 0);
}

TEST(Check, HoldsHomeToItsFirstRootItsOneDeskAndAStartingCrystalThatCrafts) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(
        folder / "Scenes" / "Crafting.json",
        R"({"roots": [{"name": "Sun"}, {"name": "Planet", "components": [{"type": "CraftingPlanet"}]}]})");
    Engine::WriteFile(folder / "Configs" / "wallet_defaults.json", R"({"currencies": {"Coin": 0, "CrystalIce": 1}})");
    Engine::WriteFile(folder / "Weapons" / "WeaponCraftingSettings.json",
                      R"({"type": "WeaponCraftingSettings", "receipts": [
                          {"resultId": "PW_Fire", "firstRequiredId": "CrystalFire", "secondRequiredId": ""},
                          {"resultId": "PW_Ice", "firstRequiredId": "CrystalFire", "secondRequiredId": "CrystalIce"}]})");

    const std::vector<std::string> faults = ListContentFaults(folder.Get());
    ASSERT_EQ(faults.size(), 3U);
    EXPECT_EQ(faults[0], "Scenes/Crafting.json: roots[0]: home starts from a CraftingScene on its first root.");
    EXPECT_TRUE(faults[1].starts_with("Scenes/Crafting.json: Planet: craftingDesk: ")) << faults[1];
    EXPECT_TRUE(faults[2].starts_with("Configs/wallet_defaults.json: currencies: ")) << faults[2];

    Engine::WriteFile(folder / "Configs" / "wallet_defaults.json", R"({"currencies": {"CrystalFire": 1}})");
    EXPECT_EQ(ListContentFaults(folder.Get()).size(), 2U) << "fire alone crafts";
}

}  // namespace
}  // namespace Kestrova::Dev
