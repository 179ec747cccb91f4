/*
 * Checks which weapon a reward queue offers next, how it counts the gifts and what survives a
 * save. The fixture builds the queue through a container with a scheduler that just counts
 * requests, so a test can tell which calls ask for a save. Offers are read with GetNextWeaponId,
 * and it is RegisterWeaponUse that moves the queue on.
 */
#include "game/levels/reward/rewarded_weapons_queue.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/inject/container.h"
#include "engine/platform/application.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

class CountingScheduler final : public Services::ISaveScheduler {
public:
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

/// A queue over a fresh save, whose save requests are counted, in an application that gives the random draws.
class RewardedQueue : public ::testing::Test {
protected:
    // The bindings must be in place before Start, and the queue is prepared after it, so each test
    // begins with nothing given. The fixed seed makes the random draws repeatable.
    RewardedQueue()
        : application(Engine::ApplicationOptions{.contentFolder = VORTANE_CONTENT,
                                                 .dataFolder = folder / "data",
                                                 .seed = 1,
                                                 .clock = Engine::ClockKind::Virtual}) {
        container.Bind<Services::ISaveScheduler>().FromInstance(scheduler);
        container.Bind<Services::ISaveablesRegistry>().To<Services::SaveablesRegistry>();
        container.Bind<RewardedWeaponsQueue, IRewardedQueueProvider>().Eager();
        container.Start();
        queue().PrepareInitial();
    }

    RewardedWeaponsQueue& queue() { return container.Resolve<RewardedWeaponsQueue>(); }

    // The order of these members matters: the application's data folder lies inside this one, and
    // the container, declared last, is destroyed before the scheduler bound into it.
    Engine::Testing::TemporaryFolder folder;
    Engine::Application application;
    CountingScheduler scheduler;
    Engine::Container container;
};

TEST_F(RewardedQueue, OffersTheFirstWeaponNotYetGivenInItsOrder) {
    struct Case {
        std::vector<std::string> given;
        std::string next;
    };
    // The second case puts Shark ahead of Porcupine, and the third shows that a later weapon given
    // early is no reason to skip Shark. In the last, Cannon is not among the queue's weapons and
    // does not disturb the offer.
    const std::vector<Case> cases = {{{}, "PW_Bubble"},
                                     {{"PW_Bubble"}, "PW_Shark"},
                                     {{"PW_Bubble", "PW_Porcupine"}, "PW_Shark"},
                                     {{"PW_Shark", "PW_Cannon"}, "PW_Bubble"}};
    for (const Case& test : cases) {
        // The cases share one queue, so reading an empty save clears what the case before it gave.
        queue().Deserialize(RewardedWeaponsSaveData{}, Engine::UtcTime{});
        for (const std::string& weaponId : test.given) {
            queue().RegisterWeaponUse(weaponId);
        }
        EXPECT_EQ(queue().GetNextWeaponId(), test.next) << test.given.size() << " given";
        // Offering does not advance the queue.
        EXPECT_EQ(queue().GetNextWeaponId(), test.next);
    }
}

TEST_F(RewardedQueue, OnceAllAreGivenItOffersAnyOfThemAndCountsEachGift) {
    for (const char* weaponId : {"PW_Bubble", "PW_Shark", "PW_Porcupine"}) {
        queue().RegisterWeaponUse(weaponId);
    }
    std::set<std::string> offered;
    for (int draw = 0; draw < 200; ++draw) {
        offered.insert(queue().GetNextWeaponId());
    }
    EXPECT_EQ(offered, (std::set<std::string>{"PW_Bubble", "PW_Porcupine", "PW_Shark"}));

    // A repeated gift raises the count in the weapon's existing entry, so the list stays at three.
    // The four registrations make four save requests; the 200 offers add none.
    queue().RegisterWeaponUse("PW_Shark");
    const std::vector<ReceivedWeaponInfo>& received = queue().GetReceivedWeapons();
    ASSERT_EQ(received.size(), 3U);
    EXPECT_EQ(received[1].Id, "PW_Shark");
    EXPECT_EQ(received[1].EntriesAmount, 2);
    EXPECT_EQ(received[0].EntriesAmount, 1);
    EXPECT_EQ(scheduler.requests, 4);
}

TEST_F(RewardedQueue, ASaveReadBackKeepsTheListInItsOrder) {
    queue().RegisterWeaponUse("PW_Porcupine");
    queue().RegisterWeaponUse("PW_Bubble");
    queue().RegisterWeaponUse("PW_Porcupine");
    const auto saved = queue().Serialize();

    // This queue is built by hand, outside the container, so what it knows of the gifts can come
    // from the save alone.
    RewardedWeaponsQueue other;
    other.Deserialize(*saved, Engine::UtcTime{});
    ASSERT_EQ(other.GetReceivedWeapons().size(), 2U);
    EXPECT_EQ(other.GetReceivedWeapons()[0].Id, "PW_Porcupine");
    EXPECT_EQ(other.GetReceivedWeapons()[0].EntriesAmount, 2);
    EXPECT_EQ(other.GetReceivedWeapons()[1].Id, "PW_Bubble");
    EXPECT_EQ(other.GetNextWeaponId(), "PW_Shark");
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
