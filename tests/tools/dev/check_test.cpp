/*
 * Builds small content folders in a temporary directory, runs the content check on them and
 * compares the faults that come back as text. A test writes only the files its rule needs, so
 * other rules may report faults on the same folder; the tests therefore search the list by whole
 * text or by start, or filter it, and index it only where its order is part of the expectation.
 * One test runs over the game's own content instead and expects an empty list. The wording of the
 * messages is pinned here, so a changed message in the check needs the same change in these
 * strings.
 */
#include "dev/check.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

// Matching by the start lets a caller pin the file and the field and leave the reason open. An
// empty list gives false, so a test that expects no such fault also passes when the check reports
// nothing at all.
bool HasFaultStarting(const std::vector<std::string>& faults, std::string_view start) {
    return std::ranges::any_of(faults, [start](const std::string& fault) { return fault.starts_with(start); });
}

TEST(Check, ListsEachFaultAsFileFieldAndReasonWithTheGameTypesKnown) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    // TweenAnimation has to be a type the check knows: this file must add no fault to the two
    // below, and it is the one left in the folder for the last call.
    Engine::WriteFile(folder / "Props" / "Spinner.json",
                      R"({"name": "Spinner", "components": [{"type": "TweenAnimation"}]})");
    Engine::WriteFile(folder / "Props" / "Box.json", R"({"name": "Box", "components": [{"type": "Crate"}]})");
    Engine::WriteFile(folder / "Broken.json", R"({"name": )");

    const std::vector<std::string> faults = ListContentFaults(folder.Get());
    // An ASSERT, because the lines below read the list by position and a shorter one would be
    // indexed past its end. The order counts too: Broken.json comes before Props/Box.json.
    ASSERT_EQ(faults.size(), 2U);
    EXPECT_TRUE(faults[0].starts_with("Broken.json: line 1, column")) << faults[0];
    EXPECT_TRUE(faults[1].starts_with("Props/Box.json: components[0].type: ")) << faults[1];
    EXPECT_NE(faults[1].find("Crate"), std::string::npos) << faults[1];

    // With the two faulty files gone only Spinner.json remains, and CheckContent must answer 0 for
    // a folder without faults.
    std::filesystem::remove(folder / "Broken.json");
    std::filesystem::remove(folder / "Props" / "Box.json");
    EXPECT_EQ(CheckContent(folder.Get()), 0);
}

TEST(Check, FindsNoFaultInTheGamesOwnContent) {
    const Engine::Testing::LogCapture log;
    // The content folder is looked up beside the dev program. Comparing with an empty list, not
    // just asking whether the result is empty, makes a failure print the faults themselves.
    EXPECT_EQ(ListContentFaults(std::filesystem::path(VORTANE_DEV_PROGRAM).parent_path() / "content"),
              std::vector<std::string>{});
}

TEST(Check, HoldsHomeToItsFirstRootItsOneDeskAndAStartingCrystalThatCrafts) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    // Two faults in one scene: the first root, Sun, carries no CraftingScene, and the planet on
    // the second root names no craftingDesk.
    Engine::WriteFile(
        folder / "Scenes" / "Crafting.json",
        R"({"roots": [{"name": "Sun"}, {"name": "Planet", "components": [{"type": "CraftingPlanet"}]}]})");
    // One ice crystal is not enough to start with: in the receipts below ice only works together
    // with fire, and the wallet holds no fire, so nothing can be crafted and the currencies are at
    // fault.
    Engine::WriteFile(folder / "Configs" / "wallet_defaults.json", R"({"currencies": {"Coin": 0, "CrystalIce": 1}})");
    Engine::WriteFile(folder / "Weapons" / "WeaponCraftingSettings.json",
                      R"({"type": "WeaponCraftingSettings", "receipts": [
                          {"resultId": "PW_Fire", "firstRequiredId": "CrystalFire", "secondRequiredId": ""},
                          {"resultId": "PW_Ice", "firstRequiredId": "CrystalFire", "secondRequiredId": "CrystalIce"}]})");

    const std::vector<std::string> faults = ListContentFaults(folder.Get());
    // A lower bound, since a folder this bare may break other rules as well. Only the two scene
    // faults have fixed places, at the head of the list; the wallet's is searched for.
    ASSERT_GE(faults.size(), 3U);
    EXPECT_EQ(faults[0], "Scenes/Crafting.json: roots[0]: home starts from a CraftingScene on its first root.");
    EXPECT_TRUE(faults[1].starts_with("Scenes/Crafting.json: Planet: craftingDesk: ")) << faults[1];
    const std::string walletFault = "Configs/wallet_defaults.json: currencies: ";
    EXPECT_TRUE(HasFaultStarting(faults, walletFault)) << Engine::Join(faults, "\n");

    // Overwrites the wallet and checks the same folder again. One CrystalFire pays for PW_Fire,
    // whose receipt asks for no second crystal, so the wallet fault must go while the scene stays
    // as it was.
    Engine::WriteFile(folder / "Configs" / "wallet_defaults.json", R"({"currencies": {"CrystalFire": 1}})");
    EXPECT_FALSE(HasFaultStarting(ListContentFaults(folder.Get()), walletFault)) << "fire alone crafts";
}

/// A home whose desk holds fire and ice, with levels that drop ice, thunder on a level that is not played and wind
/// without a drop template; receipts whose results miss a template, their states or a tap; a reward without a
/// weapon; and a tap weapon that nothing hands out.
TEST(Check, FindsCrystalsAndWeaponsThatPlayCannotReach) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    // The desk refers to its bench and crystals by id, as "#fire" does to the child with the id
    // "fire". It lists fire and ice only, which is why the check must miss CrystalThunder on it, a
    // crystal that a receipt asks for.
    Engine::WriteFile(folder / "Scenes" / "Crafting.json", R"({"roots": [{"name": "Home",
        "components": [{"type": "CraftingScene"}],
        "children": [
          {"name": "Desk", "id": "desk",
           "components": [{"type": "CraftingDeskController", "craftBench": "#bench", "craftingCrystals": ["#fire", "#ice"]}],
           "children": [{"name": "Fire", "id": "fire", "components": [{"type": "CraftingCrystalView", "CrystalId": "CrystalFire"}]},
                        {"name": "Ice", "id": "ice", "components": [{"type": "CraftingCrystalView", "CrystalId": "CrystalIce"}]}]},
          {"name": "Bench", "id": "bench", "components": [{"type": "CraftBench"}]}]}]})");
    // Fire is owned from the start, so it needs no drop: no row of the pickables names it, and the
    // check must not complain about that.
    Engine::WriteFile(folder / "Configs" / "wallet_defaults.json", R"({"currencies": {"Coin": 0, "CrystalFire": 1}})");
    // Only Level_1 and Level_2 are played. The drop on Level_9 below therefore never happens, and
    // thunder stays out of the player's reach.
    Engine::WriteFile(folder / "Configs" / "levels_order.json",
                      R"({"TutorialLevelsOrder": ["Level_1"], "MainLevelsOrder": ["Level_2"]})");
    // Row 0 is sound: ice drops on a played level and has a template. Row 1 fails by its level,
    // row 2 by its crystal, because CrystalIce.json is the only drop template written. The faults
    // name the rows by these indexes, counted from zero, so a row put in between shifts the
    // expected texts.
    Engine::WriteFile(
        folder / "Configs" / "crystal_pickables.json",
        R"([{"LevelId": "Level_1", "CrystalId": "CrystalIce"}, {"LevelId": "Level_9", "CrystalId": "CrystalThunder"},
                          {"LevelId": "Level_2", "CrystalId": "CrystalWind"}])");
    Engine::WriteFile(
        folder / "Pickables" / "CrystalIce.json",
        R"({"name": "CrystalIce", "components": [{"type": "PickableCurrency", "itemId": "CrystalIce"}]})");
    // The order of the receipts matters, as the expected faults name them by index. Receipt 0 is
    // the good one; 1 makes a weapon without an entry for its states, 2 a weapon that no tap
    // fires, and 3 takes a crystal the player never owns and makes a weapon without a template.
    // None takes wind, which is a fault of the list as a whole.
    Engine::WriteFile(folder / "Weapons" / "WeaponCraftingSettings.json",
                      R"({"type": "WeaponCraftingSettings", "receipts": [
                          {"resultId": "PW_Fire", "firstRequiredId": "CrystalFire", "secondRequiredId": ""},
                          {"resultId": "PW_Ice", "firstRequiredId": "CrystalFire", "secondRequiredId": "CrystalIce"},
                          {"resultId": "PW_Meteor", "firstRequiredId": "CrystalIce", "secondRequiredId": ""},
                          {"resultId": "PW_Thunder", "firstRequiredId": "CrystalThunder", "secondRequiredId": ""}]})");
    // Three main weapons that attack on a tap. PW_Katana is the odd one: neither a receipt nor the
    // reward window names it, so its own file is reported. In the format string a doubled brace
    // stands for a single one, and {0} takes the weapon's id.
    for (const char* weapon : {"PW_Fire", "PW_Ice", "PW_Katana"}) {
        Engine::WriteFile(folder / "Weapons" / (std::string(weapon) + ".json"),
                          Engine::Format(R"({{"name": "{0}", "components": [{{"type": "PlayerWeapon", "id": "{0}",
                                             "stackingType": "Main"}}]}})",
                                         weapon));
    }
    // Fails the tap rule on both counts, being additive and completable. It does have an entry in
    // the states below, so it is not also reported for missing one.
    Engine::WriteFile(folder / "Weapons" / "PW_Meteor.json",
                      R"({"name": "PW_Meteor", "components": [{"type": "PlayerWeapon",
        "id": "PW_Meteor", "stackingType": "Additive", "isCompletable": true}]})");
    // PW_Ice is left out on purpose: receipt 1 crafts it, and a crafted weapon without an entry
    // here is a fault. Both rows name FireDeath, whose template is written next.
    Engine::WriteFile(folder / "Settings" / "WeaponStatesSettings.json", R"({"type": "WeaponStatesSettings", "states": [
        {"weapon": "PW_Fire", "deathState": "FireDeath", "state": ""},
        {"weapon": "PW_Meteor", "deathState": "FireDeath", "state": ""}]})");
    Engine::WriteFile(
        folder / "Characters" / "FireDeath.json",
        R"({"name": "FireDeath", "components": [{"type": "DissolveDeathState", "StateId": "FireDeath"}]})");
    // No file in Weapons carries the id PW_Bubble. The fault locates the tile as Rewards/Tile, the
    // names of the objects from the root down.
    Engine::WriteFile(folder / "UI" / "WeaponRewardWindow.json", R"({"name": "Rewards", "children": [
        {"name": "Tile", "components": [{"type": "RewardView", "PossibleRewardIds": ["PW_Bubble"]}]}]})");

    const std::vector<std::string> faults = ListContentFaults(folder.Get());
    const std::string all = Engine::Join(faults, "\n");
    // Whole messages are looked up, in any order and among whatever else the check reports, so a
    // fault added by a new rule does not break this test but a changed word does.
    for (
        const std::string_view expected : {
            R"(Configs/crystal_pickables.json: [1].LevelId: "Level_9" is in neither list of levels_order, so CrystalThunder never drops there.)",
            R"(Configs/crystal_pickables.json: [2].CrystalId: "CrystalWind" names no drop template whose PickableCurrency carries that crystal.)",
            "Configs/crystal_pickables.json: CrystalThunder: no level of the order drops this crystal and the starting "
            "wallet lacks it.",
            "Scenes/Crafting.json: Home/Desk: craftingCrystals: the desk has no crystal CrystalThunder.",
            "Weapons/WeaponCraftingSettings.json: receipts: no receipt takes CrystalWind.",
            "Weapons/WeaponCraftingSettings.json: receipts[3]: a player never owns CrystalThunder, so PW_Thunder is "
            "never crafted here.",
            R"(Weapons/WeaponCraftingSettings.json: receipts[3].resultId: "PW_Thunder" names no weapon template whose PlayerWeapon has that id.)",
            "Weapons/WeaponCraftingSettings.json: receipts[1].resultId: PW_Ice has no entry in WeaponStatesSettings, "
            "so its deaths cannot load.",
            "Weapons/WeaponCraftingSettings.json: receipts[2].resultId: PW_Meteor does not attack on a tap: only a "
            "main weapon that is not completable does.",
            R"(UI/WeaponRewardWindow.json: Rewards/Tile: PossibleRewardIds[0]: "PW_Bubble" names no weapon template whose PlayerWeapon has that id.)",
            "Weapons/PW_Katana.json: no receipt crafts PW_Katana and no reward gives it.",
        }) {
        EXPECT_NE(std::ranges::find(faults, expected), faults.end()) << expected << "\nin\n" << all;
    }
    // The other half of the test: what play can reach must not be reported. These are only
    // beginnings, so "receipts[0]" covers a fault on any field of that receipt, and
    // "Weapons/PW_Fire.json" any fault of that file.
    for (const std::string_view reached :
         {"Configs/crystal_pickables.json: CrystalFire:", "Configs/crystal_pickables.json: CrystalIce:",
          "Scenes/Crafting.json: Home/Desk: craftingCrystals: the desk has no crystal CrystalIce.",
          "Weapons/WeaponCraftingSettings.json: receipts[0]",
          "Weapons/WeaponCraftingSettings.json: receipts: no receipt takes CrystalIce.", "Weapons/PW_Fire.json",
          "Weapons/PW_Ice.json"}) {
        EXPECT_FALSE(HasFaultStarting(faults, reached)) << reached << "\nin\n" << all;
    }
}

/// Ice drops on the first level, so home offers it from the second: the planet it lies on opens by then, or the
/// player owns a crystal that home keeps locked away.
TEST(Check, FindsACrystalOnAPlanetThatOpensAfterThePlayerOwnsIt) {
    const Engine::Testing::LogCapture log;
    // Ice drops on Level_1, the first of the order, so the player owns it from level 2. A planet
    // that opens on level 2 is in time, as 2 is not later than 2; one that opens on level 3 locks
    // the crystal away for a level.
    const std::string fault =
        "Scenes/Crafting.json: Home/Late: UnlockLevel: 3 locks away CrystalIce, which a player "
        "owns from level 2.";
    // The two values sit on either side of the limit. The folder is made inside the loop, so the
    // second pass starts without files from the first.
    for (const int unlockLevel : {2, 3}) {
        const Engine::Testing::TemporaryFolder folder;
        Engine::WriteFile(folder / "Scenes" / "Crafting.json",
                          Engine::Format(R"({{"roots": [{{"name": "Home", "components": [{{"type": "CraftingScene"}}],
            "children": [
              {{"name": "Desk", "id": "desk",
                "components": [{{"type": "CraftingDeskController", "craftingCrystals": ["#fire", "#ice"]}}]}},
              {{"name": "Early", "components": [{{"type": "CraftingPlanet", "UnlockLevel": 1, "craftingDesk": "#desk"}}],
                "children": [{{"name": "Fire", "id": "fire",
                               "components": [{{"type": "CraftingCrystalView", "CrystalId": "CrystalFire"}}]}}]}},
              {{"name": "Late", "components": [{{"type": "CraftingPlanet", "UnlockLevel": {0}, "craftingDesk": "#desk"}}],
                "children": [{{"name": "Ice", "id": "ice",
                               "components": [{{"type": "CraftingCrystalView", "CrystalId": "CrystalIce"}}]}}]}}]}}]}})",
                                         unlockLevel));
        // Fire is owned before the first level, and the Early planet that holds it opens on level
        // 1, so that planet must pass whatever the other one does.
        Engine::WriteFile(folder / "Configs" / "wallet_defaults.json", R"({"currencies": {"CrystalFire": 1}})");
        Engine::WriteFile(folder / "Configs" / "levels_order.json",
                          R"({"TutorialLevelsOrder": ["Level_1"], "MainLevelsOrder": ["Level_2", "Level_3"]})");
        Engine::WriteFile(folder / "Configs" / "crystal_pickables.json",
                          R"([{"LevelId": "Level_1", "CrystalId": "CrystalIce"}])");
        Engine::WriteFile(
            folder / "Pickables" / "CrystalIce.json",
            R"({"name": "CrystalIce", "components": [{"type": "PickableCurrency", "itemId": "CrystalIce"}]})");
        const std::vector<std::string> faults = ListContentFaults(folder.Get());
        // One comparison tests both directions: the fault must be there for 3 and must be absent
        // for 2.
        EXPECT_EQ(std::ranges::find(faults, fault) != faults.end(), unlockLevel == 3)
            << "planet opening on level " << unlockLevel << ":\n"
            << Engine::Join(faults, "\n");
        EXPECT_FALSE(HasFaultStarting(faults, "Scenes/Crafting.json: Home/Early: UnlockLevel"));
    }
}

/// The first level meets an imp and a chest; the second a hanging weight, which holds a weight, and nothing more; the
/// third a weight, met already, a flyer and two abilities, which are one kind: two new things at once.
TEST(Check, FindsALevelOfTheFirstFifteenThatBringsTwoNewThings) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "Configs" / "levels_order.json",
                      R"({"TutorialLevelsOrder": ["Level_1"], "MainLevelsOrder": ["Level_2", "Level_3"]})");
    Engine::WriteFile(folder / "Configs" / "level_world_1.json", R"([{"LevelId": "Level_1", "AreaId": "A1"},
        {"LevelId": "Level_2", "AreaId": "A2"}, {"LevelId": "Level_3", "AreaId": "A3"}])");
    Engine::WriteFile(folder / "World" / "Objects" / "Chest.json", R"({"name": "Chest"})");
    Engine::WriteFile(folder / "World" / "Objects" / "Weight.json", R"({"name": "Weight"})");
    // Holds a Weight through its child's template, not by its own name. The check has to follow
    // that link, or the plain Weight on the third level would count as new.
    Engine::WriteFile(folder / "World" / "Objects" / "HangingWeight.json",
                      R"({"name": "HangingWeight", "children": [{"extends": "World/Objects/Weight", "name": "W"}]})");
    // Two templates from the abilities folder, which count together as one new thing, "a
    // collectable ability". Counted one by one they would bring the third level to three.
    Engine::WriteFile(folder / "Pickables" / "Abilities" / "AbilityFire.json", R"({"name": "Fire"})");
    Engine::WriteFile(folder / "Pickables" / "Abilities" / "AbilityIce.json", R"({"name": "Ice"})");
    const auto enemy = [](std::string_view kind) {
        return Engine::Format(
            R"({{"name": "Enemy", "components": [{{"type": "EnemyPlaceholder", "enemyType": "{0}"}}]}})", kind);
    };
    // The children arrive as ready JSON joined by commas. Their braces are single, unlike those of
    // the format string, because they are inserted as an argument and not read as a format.
    const auto area = [](const std::string& children) {
        return Engine::Format(R"({{"roots": [{{"name": "Area", "children": [{0}]}}]}})", children);
    };
    // An imp and a chest are two new things, yet the first level must pass: the limit of one is
    // not held against it.
    Engine::WriteFile(folder / "Scenes" / "A1.json",
                      area(enemy("ImpEnemy") + R"(, {"extends": "World/Objects/Chest", "name": "Chest"})"));
    // The imp is known from the first level, so only the hanging weight is new here, and the
    // weight inside it does not count as a second thing.
    Engine::WriteFile(folder / "Scenes" / "A2.json",
                      area(enemy("ImpEnemy") + R"(, {"extends": "World/Objects/HangingWeight", "name": "Hanging"})"));
    // The flyer and the abilities are new, the weight is not: 2 new things where one is allowed.
    // The fault names both in that order.
    Engine::WriteFile(folder / "Scenes" / "A3.json",
                      area(enemy("FlyerEnemy") + R"(, {"extends": "World/Objects/Weight", "name": "Weight"},
                           {"name": "Abilities", "children": [{"extends": "Pickables/Abilities/AbilityFire", "name": "F"},
                                                              {"extends": "Pickables/Abilities/AbilityIce", "name": "I"}]})"));
    const std::vector<std::string> faults = ListContentFaults(folder.Get());
    EXPECT_FALSE(HasFaultStarting(faults, "Configs/level_world_1.json: Level_1:")) << Engine::Join(faults, "\n");
    EXPECT_FALSE(HasFaultStarting(faults, "Configs/level_world_1.json: Level_2:")) << Engine::Join(faults, "\n");
    EXPECT_NE(std::ranges::find(faults,
                                "Configs/level_world_1.json: Level_3: AreaId: A3 brings 2 enemy kinds and "
                                "objects that no earlier level shows (FlyerEnemy, a collectable ability); "
                                "each of the first 15 levels brings at most one."),
              faults.end())
        << Engine::Join(faults, "\n");
}

/// An enemy whose states are reached by its machine's default, by its hit tables, by a weapon's entry and by a
/// death that hands over to another; the two that nothing reaches, and a weapon's state without a template, fail.
TEST(Check, FindsHitAndDeathStatesThatNoHitNoWeaponAndNoOtherStateReaches) {
    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    // One row for each way in: a burning hit that does not kill, a death by default, a death by
    // pushing, and a death that the weapon decides. WeaponDeathState is not the id of a state in
    // this folder; its row leads on to the entries in WeaponStatesSettings, and only for hits that
    // carry the Weapon modifier.
    Engine::WriteFile(folder / "Settings" / "Hits.json", R"({"type": "EnemyEffectMachineSettings",
        "nonLethalAttackToEffectMapping": [{"mapping": "Burning", "typesMatchOperator": "UseAllValidModifiers", "validModifiers": ["Burning"]}],
        "lethalAttackToEffectMapping": [{"mapping": "DissolveDeath", "typesMatchOperator": "FullMatch"},
                                        {"mapping": "Swell", "typesMatchOperator": "UseAllValidModifiers", "validModifiers": ["Pushing"]},
                                        {"mapping": "WeaponDeathState", "typesMatchOperator": "UseAllValidModifiers", "validModifiers": ["Weapon"]}]})");
    // A weapon's deaths play on its own hits: the fire staff's blast carries what the weapon row asks for, in a file
    // of its own; no hit of the ice staff does.
    Engine::WriteFile(folder / "Weapons" / "PW_Fire.json", R"({"name": "PW_Fire", "components": [],
        "children": [{"extends": "Weapons/Fire/Blast", "name": "Blast"}]})");
    // The blast carries Weapon among its modifiers, and Explosion beside it does not stop the
    // match. PW_Fire's own death state, Lifting, can therefore play.
    Engine::WriteFile(folder / "Weapons" / "Fire" / "Blast.json", R"({"name": "Blast", "components": [
        {"type": "ThunderMissiles", "blastHitSetup": {"initialDamage": 40, "initialAttackModifiers": ["Explosion", "Weapon"]}}]})");
    // Neither Base nor Freezing is what the weapon row asks for, so the entry of PW_Ice is never
    // used and Golden, which only that entry names, stays unreached.
    Engine::WriteFile(folder / "Weapons" / "PW_Ice.json", R"({"name": "PW_Ice", "components": [],
        "children": [{"name": "Shard", "components": [
          {"type": "ThunderMissiles", "blastHitSetup": {"initialDamage": 40, "initialAttackModifiers": ["Base", "Freezing"]}}]}]})");
    for (const char* state : {"DissolveDeath", "Burning", "Golden", "Lifting", "Shatter", "Lonely"}) {
        Engine::WriteFile(
            folder / "Characters" / "States" / (std::string(state) + ".json"),
            Engine::Format(R"({{"name": "{0}", "components": [{{"type": "DissolveDeathState", "StateId": "{0}"}}]}})",
                           state));
    }
    // Swell is reached by a pushing death and hands over to Shatter. No row and no weapon names
    // Shatter, so this link alone keeps it from being reported.
    Engine::WriteFile(folder / "Characters" / "States" / "Swell.json", R"({"name": "Swell", "components": [
        {"type": "MagicBumpingDeathState", "StateId": "Swell", "transformDeathState": "Characters/States/Shatter"}]})");
    // The faults give a state's place in availableEffects, counted from zero: golden is 3 and
    // lonely is 7. Adding or moving an entry before them changes the expected texts. The state
    // "#idle" is reached as the machine's default.
    Engine::WriteFile(folder / "Characters" / "Enemy.json", R"({"name": "Enemy",
        "components": [{"type": "EffectsMachine", "id": "machine", "defaultState": "#idle", "autoInitialized": true},
                       {"type": "EnemyEffectsStarter", "effectsMachine": "#machine", "settings": "Settings/Hits",
                        "availableEffects": ["#idle", "#dissolve", "#burning", "#golden", "#lifting", "#swell", "#shatter", "#lonely"]}],
        "children": [{"name": "Default", "id": "idle", "components": [{"type": "DefaultState", "StateId": "Default"}]},
                     {"extends": "Characters/States/DissolveDeath", "id": "dissolve"},
                     {"extends": "Characters/States/Burning", "id": "burning"},
                     {"extends": "Characters/States/Golden", "id": "golden"},
                     {"extends": "Characters/States/Lifting", "id": "lifting"},
                     {"extends": "Characters/States/Swell", "id": "swell"},
                     {"extends": "Characters/States/Shatter", "id": "shatter"},
                     {"extends": "Characters/States/Lonely", "id": "lonely"}]})");
    // States are named here in two ways, Lifting by its StateId and Golden by the path of its
    // template, and the check has to resolve both. Nowhere has no template, which is the fault of
    // row 0.
    Engine::WriteFile(folder / "Settings" / "WeaponStatesSettings.json", R"({"type": "WeaponStatesSettings", "states": [
        {"weapon": "PW_Fire", "deathState": "Lifting", "state": "Characters/States/Nowhere"},
        {"weapon": "PW_Ice", "deathState": "Characters/States/Golden", "state": ""}]})");

    std::vector<std::string> faults = ListContentFaults(folder.Get());
    // Keeps only the faults about availableEffects entries and rows of states; a folder this small
    // may raise others. What is left can then be compared as a whole list, which also proves that
    // no reachable state is reported.
    std::erase_if(faults, [](const std::string& fault) {
        return fault.find("availableEffects[") == std::string::npos && fault.find(": states[") == std::string::npos;
    });
    // Starts with the quote that closes the state's name, so each expected text below ends in the
    // name itself.
    const std::string unplayed =
        R"(" is picked by no row of Settings/Hits.json, handed over to by no state and named by no weapon in WeaponStatesSettings whose hits pick its states, so it never plays.)";
    // The order is compared too, and it does not follow the file names: the fault in Settings
    // comes ahead of those in Characters.
    EXPECT_EQ(
        faults,
        (std::vector<std::string>{
            R"(Settings/WeaponStatesSettings.json: states[0].state: "Characters/States/Nowhere" names no template with an effect state, so the deaths of PW_Fire cannot load.)",
            R"(Characters/Enemy.json: Enemy: availableEffects[3]: the state "Golden)" + unplayed,
            R"(Characters/Enemy.json: Enemy: availableEffects[7]: the state "Lonely)" + unplayed,
        }));
}

}  // namespace
}  // namespace Kestrova::Dev
