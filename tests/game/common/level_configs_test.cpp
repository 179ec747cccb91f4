/*
 * Checks how a level number becomes a level, how specifications are sorted, and how JSON values
 * are read or refused. The order tests build their lists with MakeOrder, whose ids carry their own
 * place, so an expected "m3" shows which main level was chosen. GetLevelOrder takes the random
 * generator from the caller, and each test seeds its own to make runs repeatable. Refusals are
 * judged by the message of the exception, which names the key and field at fault.
 */
#include "game/common/level_configs.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/random.h"

namespace Kestrova::Vortane::Game {
namespace {

/// An order of `tutorials` tutorial ids t1.. and `mains` main ids m1...
StraightLevelsOrder MakeOrder(int tutorials, int mains) {
    StraightLevelsOrder order;
    for (int i = 1; i <= tutorials; ++i) {
        order.TutorialLevelsOrder.push_back("t" + std::to_string(i));
    }
    for (int i = 1; i <= mains; ++i) {
        order.MainLevelsOrder.push_back("m" + std::to_string(i));
    }
    return order;
}

TEST(LevelsOrder, TutorialsComeFirstThenTheMainLevelsThenTheLastAgainOrALoop) {
    using enum OrderedLevelType;
    // With 2 tutorials and 5 main levels the straight part ends at level 7. A loop from the third
    // main level holds m3, m4 and m5, so level 8 is 0 steps into it and level 13 is 5 steps in: 5
    // % 3 = 2 picks m5, and 5 / 3 + 1 = 2 is the loop number. Without cycling, the numbers past
    // the end repeat m5 and keep the type Main.
    const struct {
        std::string_view name;
        int tutorials;
        bool cycling;
        int cyclingStart;
        std::vector<std::pair<int, OrderedLevel>> levels;
    } cases[] = {
        {"no tutorials", 0, false, 1, {{1, {"m1", Main, 1}}, {5, {"m5", Main, 1}}}},
        {"tutorials then main",
         2,
         false,
         1,
         {{1, {"t1", Tutorial, 1}}, {2, {"t2", Tutorial, 1}}, {3, {"m1", Main, 1}}}},
        {"last main repeats", 2, false, 3, {{7, {"m5", Main, 1}}, {8, {"m5", Main, 1}}, {100, {"m5", Main, 1}}}},
        {"loop from the third",
         2,
         true,
         3,
         {{7, {"m5", Main, 1}},
          {8, {"m3", Looped, 1}},
          {9, {"m4", Looped, 1}},
          {10, {"m5", Looped, 1}},
          {11, {"m3", Looped, 2}},
          {13, {"m5", Looped, 2}}}},
        {"loop over all", 2, true, 1, {{8, {"m1", Looped, 1}}, {12, {"m5", Looped, 1}}, {13, {"m1", Looped, 2}}}},
        {"loop over the last", 0, true, 5, {{6, {"m5", Looped, 1}}, {7, {"m5", Looped, 2}}}},
    };
    for (const auto& test : cases) {
        // One order answers all the numbers of its case, so an earlier answer must not disturb a
        // later one.
        StraightLevelsOrder order = MakeOrder(test.tutorials, 5);
        order.CyclingEnabled = test.cycling;
        order.CyclingStartNumber = test.cyclingStart;
        Engine::Random random(1);
        for (const auto& [number, expected] : test.levels) {
            EXPECT_EQ(order.GetLevelOrder(number, random), expected) << test.name << ", level " << number;
        }
    }
}

TEST(LevelsOrder, ARandomPickComesFromTheMainLevelsFromItsStartAndKeepsItsPlace) {
    StraightLevelsOrder order = MakeOrder(2, 5);
    order.CyclingEnabled = true;
    order.RandomEnabled = true;
    // The start counts main levels from 1, so 2 leaves out m1 and lets m2 to m5 be picked.
    order.RandomStartNumber = 2;
    Engine::Random random(7);
    // Level 7 is the last of the 2 + 5 straight levels, so it is still played in order although
    // random picking is on.
    EXPECT_EQ(order.GetLevelOrder(7, random), (OrderedLevel{"m5", OrderedLevelType::Main, 1}));
    std::set<std::string> picked;
    // Two hundred picks among four levels make it practically certain that each turns up, and the
    // fixed seed gives the same picks on every run.
    for (int number = 8; number < 208; ++number) {
        const OrderedLevel& first = order.GetLevelOrder(number, random);
        EXPECT_EQ(first.OrderType, OrderedLevelType::Randomized);
        EXPECT_EQ(first.LoopNumber, 1);
        // Addresses are compared, not values: a second draw could hit the same id by chance, but
        // the same object shows that the first pick was stored. It also requires the reference
        // held in `first` to stay valid during the second call.
        EXPECT_EQ(&order.GetLevelOrder(number, random), &first) << "asked again, level " << number;
        picked.insert(first.LevelId);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"m2", "m3", "m4", "m5"}));
}

TEST(LevelsOrder, NumbersWithoutAPlaceAreRefusedInASentence) {
    StraightLevelsOrder tutorialsOnly = MakeOrder(2, 0);
    StraightLevelsOrder farLoop = MakeOrder(0, 3);
    farLoop.CyclingEnabled = true;
    // One past the end: with 3 main levels the loop may start at 1, 2 or 3. The random start of 0
    // below is one before the beginning. Both are asked for level 4, the first after the straight
    // part, where the start is needed.
    farLoop.CyclingStartNumber = 4;
    StraightLevelsOrder noRandomStart = MakeOrder(0, 3);
    noRandomStart.CyclingEnabled = true;
    noRandomStart.RandomEnabled = true;
    noRandomStart.RandomStartNumber = 0;
    const struct {
        // Pointers let two rows share one order, and let the check after the loop use that same
        // order again.
        StraightLevelsOrder* order;
        int number;
        std::string_view message;
    } cases[] = {
        {&tutorialsOnly, 0, "Levels are numbered from 1, so 0 has no place in the order."},
        {&tutorialsOnly, 3,
         "levels_order: MainLevelsOrder: It is empty, so level 3, after the 2 tutorials, has no level to play."},
        {&farLoop, 4,
         "levels_order: CyclingStartNumber: 4 is not the place of one of the 3 main levels: give a number from 1 to "
         "3."},
        {&noRandomStart, 4,
         "levels_order: RandomStartNumber: 0 is not the place of one of the 3 main levels: give a number from 1 to 3."},
    };
    Engine::Random random(1);
    for (const auto& test : cases) {
        try {
            test.order->GetLevelOrder(test.number, random);
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "level " << test.number << " was given a place";
        } catch (const Engine::Error& error) {
            EXPECT_EQ(error.what(), test.message);
        }
    }
    // The two refusals above leave this order usable: level 2 needs no main level, so the empty
    // list does not matter to it.
    EXPECT_EQ(tutorialsOnly.GetLevelOrder(2, random).LevelId, "t2") << "the tutorials still play";
}

TEST(LevelConfig, SpecificationsSortByTheirPlaceInTheGivenListAndTheUnlistedFirst) {
    using enum LevelSpecifications;
    LevelConfig config;
    config.Specifications = {Chest, Boss, None, Chest, Boss};
    config.SetSpecificationsAccordingToPriorities({Boss, Chest});
    // None is missing from the given priorities and so goes ahead of Boss, the first listed, and
    // Chest, the second. Repeated entries are kept and end up side by side.
    EXPECT_EQ(config.Specifications, (std::vector<LevelSpecifications>{None, Boss, Boss, Chest, Chest}));
    EXPECT_TRUE(config.HasSpecifications());
    EXPECT_FALSE(LevelConfig{}.HasSpecifications());
}

/// The configuration reads the values as JSON text under their keys; these are the values a designer or the remote
/// service may get wrong.
TEST(LevelConfigValues, ABadValueIsRefusedWithItsKeyAndField) {
    const Services::Parser parser;
    // A good entry put ahead of a bad one, so that the message must name [1]: this shows that the
    // index is that of the failing entry, counted from 0.
    const std::string level = R"({"LevelId": "Level_2", "AreaId": "Area_2", "WorldThemeId": "World_1"})";
    const struct {
        std::string_view key;
        std::string value;
        // The beginning of the message: the key, then the path to the field, with list indexes and
        // nested names as in "[0].PlayerSpecifications.MaxHealth". Some rows stop early, as after
        // "Expected", and leave the rest of the wording free.
        std::string_view message;
    } cases[] = {
        {"levels_order", R"({"CyclingEnabled": true, "CyclingStartNumber": 4, "MainLevelsOrder": ["a", "b"]})",
         "levels_order: CyclingStartNumber: 4 is not the place of one of the 2 main levels: give a number from 1 to "
         "2."},
        {"levels_order", R"({"CyclingEnabled": true, "RandomEnabled": true, "MainLevelsOrder": ["a"],
                            "RandomStartNumber": -1})",
         "levels_order: RandomStartNumber: -1 is not the place of one of the 1 main levels: give a number from 1 to "
         "1."},
        {"levels_order", R"({"TutorialLevelsOrder": ["a"], "MainLevelsOrder": []})",
         "levels_order: MainLevelsOrder: It holds no level, but the levels after the tutorials need one at least."},
        {"levels_order", R"({"MainLevelsOrder": "a"})", "levels_order: MainLevelsOrder: Expected a list"},
        {"levels_order", R"({"CyclingEnabled": "yes", "MainLevelsOrder": ["a"]})",
         "levels_order: CyclingEnabled: Expected"},
        {"levels_settings", R"({"LevelFailDelay": "soon"})", "levels_settings: LevelFailDelay: Expected a number"},
        {"level_", "[" + level + R"(, {"AreaId": "Area_3"}])",
         "level_: [1].LevelId: A level needs an id, by which the order names it."},
        {"level_", "[" + level + R"(, {"LevelId": "Level_3", "EnemyHealthMultiplier": 0}])",
         "level_: [1].EnemyHealthMultiplier: 0.0 would leave the enemies of Level_3 without health: it must be "
         "above 0."},
        {"level_", R"([{"LevelId": "Level_3", "EnemyHealthMultiplier": "lots"}])",
         "level_: [0].EnemyHealthMultiplier: Expected a number"},
        {"level_", R"([{"LevelId": "Level_3", "PlayerSpecifications": {"MaxHealth": 0}}])",
         "level_: [0].PlayerSpecifications.MaxHealth: 0 is no health for the player on Level_3: give -1 to keep the "
         "base health, or a number above 0."},
        {"level_", R"([{"LevelId": "Level_3", "Specifications": ["Dragon"]}])", "level_: [0].Specifications[0]: "},
        {"level_", R"([{"LevelId": "Level_3", "AreaId": "../Scenes/Game"}])",
         "level_: [0].AreaId: The content path \"../Scenes/Game\" is refused: \"..\" leaves the content folder."},
    };
    for (const auto& test : cases) {
        try {
            // The key decides which type the text is read into; whatever is neither of the two
            // named here is read as a list of level configs. The same key goes to the parser, to
            // stand at the head of the message.
            if (test.key == "levels_order") {
                parser.ParseJson<StraightLevelsOrder>(test.value, test.key);
            } else if (test.key == "levels_settings") {
                parser.ParseJson<LevelSettings>(test.value, test.key);
            } else {
                parser.ParseJson<std::vector<LevelConfig>>(test.value, test.key);
            }
            ADD_FAILURE() << test.value << " was taken";
        } catch (const Engine::DataError& error) {
            // Only the beginning has to match, so the full message is printed when it does not.
            EXPECT_TRUE(std::string_view(error.what()).starts_with(test.message)) << error.what();
        }
    }
}

TEST(LevelConfigValues, GoodValuesReadWithDefaultsForWhatTheyLeaveOut) {
    const Services::Parser parser;
    // Specifications may be given by name or by number, and 1 is read as Chest. The key "New"
    // belongs to no field and is passed over without an error.
    const auto configs = parser.ParseJson<std::vector<LevelConfig>>(
        R"([{"LevelId": "Level_4", "AreaId": "Area_4", "Specifications": ["Boss", 1],
             "PlayerSpecifications": {"MaxHealth": 150}, "EnemyHealthMultiplier": 1.5, "IsTutorial": true, "New": 3},
            {"LevelId": "Level_5"}])",
        "level_");
    ASSERT_EQ(configs.size(), 2U);
    EXPECT_EQ(configs[0].Specifications,
              (std::vector<LevelSpecifications>{LevelSpecifications::Boss, LevelSpecifications::Chest}));
    EXPECT_EQ(configs[0].PlayerSpecifications.MaxHealth, 150);
    EXPECT_FLOAT_EQ(configs[0].EnemyHealthMultiplier, 1.5F);
    EXPECT_TRUE(configs[0].IsTutorial);
    // An entry with only an id takes its defaults: -1 stands for no custom maximum, which is why
    // UseCustomMaxHealth is false, and a multiplier of 1 leaves enemy health unchanged.
    EXPECT_EQ(configs[1].PlayerSpecifications.MaxHealth, -1);
    EXPECT_FALSE(configs[1].PlayerSpecifications.UseCustomMaxHealth());
    EXPECT_FLOAT_EQ(configs[1].EnemyHealthMultiplier, 1.0F);
    EXPECT_FALSE(configs[1].HasSpecifications());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
