/*
 * Draws items from weighted lists and checks how often each comes, what an exhausted or emptied
 * list gives, and how a picker leaves excluded items out. The maps take a generator with a fixed
 * seed, so a run repeats exactly. Tally turns a series of draws into counts that can be compared
 * as a whole, and the picker tests draw through a RandomPicker laid over a map.
 */
#include "framework/tools/weighted_map.h"

#include <map>

#include <gtest/gtest.h>

namespace Kestrova::Vortane::Framework {
namespace {

/// How often each item came in `draws` draws.
template <class Draw>
std::map<std::string, int> Tally(int draws, Draw draw) {
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) {
        // A new key starts at zero, so an item that never comes has no entry at all; the tests can
        // therefore compare whole maps or ask for count() of a key.
        ++counts[draw()];
    }
    return counts;
}

TEST(WeightedMap, ItemsComeInProportionToTheirWeightsAndAWeightOfZeroNeverComes) {
    Engine::Random random(7);
    WeightedMap<std::string> map(random);
    map.Add("fire", 3);
    map.Add("ice", 0);
    map.Add("rock", 2);
    map.Add("wind");
    // 3 + 0 + 2 + 1: an item added without a weight counts as 1.
    EXPECT_EQ(map.GetCeil(), 6);
    const std::map<std::string, int> counts = Tally(6000, [&map] { return map.Get(); });
    EXPECT_EQ(counts.count("ice"), 0U);
    // Half of the weight gives 6000 * 3 / 6 = 3000 draws. The standard deviation is about 39, so
    // the tolerance of 150 is nearly four of them.
    EXPECT_NEAR(counts.at("fire"), 3000, 150);
    EXPECT_NEAR(counts.at("rock"), 2000, 150);
    EXPECT_NEAR(counts.at("wind"), 1000, 100);

    Engine::Random again(7);
    WeightedMap<std::string> twin(again);
    twin.Add("fire", 3);
    twin.Add("ice", 0);
    twin.Add("rock", 2);
    twin.Add("wind");
    EXPECT_EQ(Tally(6000, [&twin] { return twin.Get(); }), counts) << "the same seed draws the same";
}

TEST(WeightedMap, EmptyAndWeightlessMapsGiveTheDefaultAndRemoveTakesTheLastEntryOfAnItem) {
    Engine::Random random(1);
    WeightedMap<std::string> map(random);
    EXPECT_EQ(map.Get(), "");
    map.Add("ice", 0);
    EXPECT_EQ(map.Get(), "");

    map.Add("fire", 2);
    map.Add("fire", 5);
    // Takes the entry of weight 5 and leaves that of weight 2, so the total falls from 7 to 2.
    map.Remove("fire");
    map.Remove("bat");
    ASSERT_EQ(map.GetTuples().size(), 2U);
    EXPECT_EQ(map.GetTuples()[1], (std::pair<std::string, std::int32_t>("fire", 2)));
    EXPECT_EQ(map.GetCeil(), 2);
    EXPECT_EQ(map.ToString(), "WeightedMap :tuples=[(ice, 0), (fire, 2)]");

    const std::unique_ptr<IProbabilityMap<std::string>> none =
        map.Where([](const std::string& item) { return item == "bat"; });
    EXPECT_EQ(none->Get(), "");
    const std::unique_ptr<IProbabilityMap<std::string>> fire =
        map.Where([](const std::string& item) { return item == "fire"; });
    EXPECT_EQ(fire->Get(), "fire");
    EXPECT_EQ(map.GetTuples().size(), 2U) << "the source is unchanged";

    // GetTuples hands out the map's own list, so this clear goes past Add, Remove and Clear.
    map.GetTuples().clear();
    EXPECT_EQ(map.Get(), "") << "entries taken out behind the map's back are not drawn";
    map.Clear();
    EXPECT_EQ(map.Get(), "") << "the old total draws nothing from an empty list";
    // Add accepts a weight below zero; it is the draw that throws.
    map.Add("debt", -3);
    EXPECT_THROW(map.Get(), Engine::Error);
}

TEST(RandomPicker, APickerSkipsWhatIsExcludedAndRefusesWhenNothingDrawableIsLeft) {
    Engine::Random random(3);
    WeightedMap<std::string> map(random);
    map.Add("fire", 5);
    map.Add("ice", 1);
    map.Add("rock", 0);
    RandomPicker<std::string> picker(map);
    picker.Exclude("fire");
    EXPECT_EQ(Tally(50, [&picker] { return picker.Get(); }), (std::map<std::string, int>{{"ice", 50}}));

    picker.Exclude("ice");
    EXPECT_THROW(picker.Get(), Engine::Error) << "the weightless rock cannot stand in";
    picker.Reset();
    EXPECT_NO_THROW(picker.Get());

    WeightedMap<std::string> lopsided(random);
    // The gem has one share in 100001, so a picker that gave up after a few hundred tries would
    // fail here.
    lopsided.Add("bat", 100000);
    lopsided.Add("gem", 1);
    RandomPicker<std::string> patient(lopsided);
    patient.Exclude("bat");
    EXPECT_EQ(Tally(3, [&patient] { return patient.Get(); }), (std::map<std::string, int>{{"gem", 3}}))
        << "a rare item is drawn however long it takes";

    // The running sums are 5, 0 and 1, so the total is 1, and every draw under 1 already falls in
    // the fire's range of 5. The ice has a positive weight and still cannot come, which the picker
    // has to notice instead of drawing on without end.
    WeightedMap<std::string> shadowed(random);
    shadowed.Add("fire", 5);
    shadowed.Add("debt", -5);
    shadowed.Add("ice", 1);
    RandomPicker<std::string> blocked(shadowed);
    blocked.Exclude("fire");
    EXPECT_THROW(blocked.Get(), Engine::Error) << "the ice's range lies under the fire's, so no draw gives it";

    WeightedMap<std::string> empty(random);
    RandomPicker<std::string> idle(empty);
    EXPECT_EQ(idle.Get(), "");
    // An empty map gives the default item, so excluding that item leaves nothing to return.
    idle.Exclude("");
    EXPECT_THROW(idle.Get(), Engine::Error);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
