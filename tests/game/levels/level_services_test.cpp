/*
 * Installs the level module into a container and drives it as the game would, through resolved
 * interfaces and fired signals. The fixture binds what the module needs, installs it, starts the
 * container and then prepares each saveable, which puts the game on level 1. Moves and level
 * signals change the current level, the state and the attempts. Tests check these along with the
 * serialized sections and the number of save requests. They can alter the order through `configs`
 * after the start, since the services read it when it is needed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "game/common/game_signals.h"
#include "game/common/level_configs.h"
#include "game/common/level_signals.h"
#include "game/common/level_state.h"
#include "game/levels/attempt_provider.h"
#include "game/levels/level_based_installer.h"
#include "game/levels/level_provider.h"
#include "support/log_capture.h"

namespace Kestrova::Vortane::Game {
namespace {

// Writes nothing: a test compares the count to learn which actions ask for a save.
class CountingScheduler final : public Services::ISaveScheduler {
public:
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

LevelConfig Config(std::string id, std::string world = "World_1") {
    LevelConfig config;
    config.LevelId = std::move(id);
    // Reads LevelId because `id` has been moved from by now. "a" gives "Area_a".
    config.AreaId = "Area_" + config.LevelId;
    config.WorldThemeId = std::move(world);
    return config;
}

/// The level framework's module installed over a container with the configuration it reads: the tutorial "intro",
/// then "a", "b" and "c" in a loop from "b", with configs "a", "intro", "b" and "c" in the merged order. The save
/// system's part is a counter of save requests, and each section starts as a first start gives it.
class LevelServices : public ::testing::Test {
protected:
    LevelServices() {
        container.Bind<Engine::SignalBus>();
        container.Bind<Services::ISaveScheduler>().FromInstance(scheduler);
        container.Bind<Services::ISaveablesRegistry>().To<Services::SaveablesRegistry>();
        auto made = std::make_unique<LevelBasedConfigs>();
        // Levels are numbered through both lists: 1 is "intro", 2 is "a", 3 is "b" and 4 is "c".
        made->LevelsOrder.TutorialLevelsOrder = {"intro"};
        made->LevelsOrder.MainLevelsOrder = {"a", "b", "c"};
        made->LevelsOrder.CyclingEnabled = true;
        // The start counts from 1 within the main order, so 2 is "b". Levels 5 and 6 are then "b"
        // and "c" of loop 1, and 7 and 8 those of loop 2.
        made->LevelsOrder.CyclingStartNumber = 2;
        // This order differs from the order of play on purpose of lookup by id: a config's
        // position here says nothing about its level number.
        made->LevelConfigs = {Config("a"), Config("intro"), Config("b", "World_2"), Config("c")};
        // Taken before ownership moves to the container; the object stays where it is, so the
        // pointer holds as long as the container does.
        configs = made.get();
        container.Bind<LevelBasedConfigs>().FromInstance(std::move(made));
        installer.Install(container);
        container.Start();
        for (Services::ISaveable* saveable : container.Resolve<Services::ISaveablesRegistry>().GetSaveables()) {
            // Stands in for loading a save; it runs after Start, when the sections have registered
            // themselves.
            saveable->PrepareInitial();
        }
    }

    template <class T>
    void Fire() {
        container.Resolve<Engine::SignalBus>().Fire<T>();
    }

    // The interface has no Serialize, hence the cast, which throws if something other than a
    // LevelProvider is bound.
    int SavedLevel() { return dynamic_cast<LevelProvider&>(Provider()).Serialize()->Level; }
    ILevelProvider& Provider() { return container.Resolve<ILevelProvider>(); }
    IAttemptProvider& Attempts() { return container.Resolve<IAttemptProvider>(); }

    // Declared before the container that refers to it, so it is destroyed later.
    CountingScheduler scheduler;
    Engine::Container container;
    LevelBasedInstaller installer;
    LevelBasedConfigs* configs = nullptr;
};

TEST_F(LevelServices, AFirstStartPlaysLevelOneAndEachMoveBuildsItsLevelAndAsksForASave) {
    EXPECT_EQ(installer.GetName(), "Game.LevelBased");
    EXPECT_EQ(installer.GetPriority(), Framework::Priority::Simple);
    ASSERT_EQ(container.Resolve<Services::ISaveablesRegistry>().GetSaveables().size(), 2U)
        << "the level and the attempts are saved";
    EXPECT_EQ(Provider().GetCurrentLevelNumber(), 1);
    EXPECT_EQ(Provider().GetCurrentLevel().Config->LevelId, "intro");
    EXPECT_EQ(Provider().GetCurrentLevel().Config->Order, (OrderedLevel{"intro", OrderedLevelType::Tutorial, 1}));
    // Preparing the first level goes another way than a move does, which asks for a save each
    // time.
    EXPECT_EQ(scheduler.requests, 0) << "a first start asks for no save";

    Provider().MoveTo(5);
    Provider().MoveToNext();
    EXPECT_EQ(scheduler.requests, 2);
    EXPECT_EQ(SavedLevel(), 6);
    const Level& current = Provider().GetCurrentLevel();
    EXPECT_EQ(current.LevelNumber, 6);
    // Comparing addresses shows that the level points at the provider's config instead of a copy.
    EXPECT_EQ(current.Config, &container.Resolve<ILevelConfigProvider>().GetConfigFor("c"));
    // Level 6 comes two after the last straight level, 4, and the loop is "b", "c", so it is "c"
    // in the first round.
    EXPECT_EQ(current.Config->Order, (OrderedLevel{"c", OrderedLevelType::Looped, 1}));
    EXPECT_EQ(current.CompletionData.LevelEndCondition, "Not assigned");

    // Levels 5, 7 and 9 are "b" in loops 1, 2 and 3. The caller owns this level, and the provider
    // keeps its own.
    const std::unique_ptr<Level> later = Provider().GetLevelByNumber(9);
    EXPECT_EQ(later->Config->LevelId, "b");
    EXPECT_EQ(later->Config->Order.LoopNumber, 3);
    EXPECT_EQ(&Provider().GetCurrentLevel(), &current) << "looking ahead changes nothing";
    EXPECT_EQ(SavedLevel(), 6);
    EXPECT_EQ(scheduler.requests, 2);
}

TEST_F(LevelServices, AMoveToALevelWithoutAConfigThrowsAndChangesNothing) {
    // With "intro" first, level 2 is still "a" and level 3 is now "ghost", which has no config.
    configs->LevelsOrder.MainLevelsOrder = {"a", "ghost"};
    Provider().MoveTo(2);
    try {
        Provider().MoveToNext();
        FAIL() << "a level without a config was built";
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(), "Cannot find config for ghost");
    }
    // The level is found before the number changes or a save is requested, so a failed move leaves
    // level 2 current and the one request of MoveTo(2).
    EXPECT_EQ(Provider().GetCurrentLevelNumber(), 2);
    EXPECT_EQ(Provider().GetCurrentLevel().Config->LevelId, "a");
    EXPECT_EQ(SavedLevel(), 2);
    EXPECT_EQ(scheduler.requests, 1);
}

TEST_F(LevelServices, ASavedNumberIsFoundAgainAndOneWithoutALevelLeavesNoneCurrent) {
    auto& provider = dynamic_cast<LevelProvider&>(Provider());
    LevelSave save;
    save.Level = 4;
    provider.Deserialize(save, {});
    EXPECT_EQ(provider.GetCurrentLevel().Config->LevelId, "c");
    // Numbers start at 1, so 0 has no level. Unlike a failed move, this keeps the given number and
    // drops the current level "c".
    save.Level = 0;
    EXPECT_THROW(provider.Deserialize(save, {}), Engine::Error);
    EXPECT_EQ(SavedLevel(), 0) << "the save keeps what it was given";
    try {
        static_cast<void>(provider.GetCurrentLevel());
        FAIL() << "a level was current";
    } catch (const Engine::Error& error) {
        // The message repeats the kept number, and asking for the level throws rather than giving
        // back the earlier one.
        EXPECT_STREQ(error.what(),
                     "No level could be built for number 0, so none is current: the log of the start-up tells why.");
    }
}

TEST_F(LevelServices, ConfigsAreListedAndChosenInTheirMergedOrder) {
    auto& provider = container.Resolve<ILevelConfigProvider>();
    std::vector<std::string> all;
    for (const LevelConfig& config : provider.GetAllConfigs()) {
        all.push_back(config.LevelId);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"a", "intro", "b", "c"}));
    // Three of the four configs share the default world; only "b" lies in "World_2". The matches
    // keep their relative order.
    const std::vector<const LevelConfig*> world =
        provider.GetSpecificConfigs([](const LevelConfig& config) { return config.WorldThemeId == "World_1"; });
    ASSERT_EQ(world.size(), 3U);
    // The results point into the provider's own list.
    EXPECT_EQ(world[0], &provider.GetAllConfigs()[0]);
    EXPECT_EQ(world[1]->LevelId, "intro");
    EXPECT_EQ(world[2]->LevelId, "c");
    EXPECT_THROW(provider.GetConfigFor("A"), Engine::Error) << "ids are compared as they are written";
}

TEST_F(LevelServices, AnOrderThatNamesAMissingConfigIsLoggedWithItsPlace) {
    const Engine::Testing::LogCapture log;
    configs->LevelsOrder.MainLevelsOrder = {"a", "ghost", "c"};
    // Checks the order by itself and logs instead of throwing; only playing the level would throw.
    // The place counts from 0, so "ghost" is [1].
    configs->PostProcess();
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error),
              std::vector<std::string>{"levels_order: MainLevelsOrder[1]: No level config of the \"level_\" keys has "
                                       "the id \"ghost\", so its level cannot be played."});
}

TEST_F(LevelServices, TheStateFollowsTheLevelSignalsAndAnnouncesEachChangeOnce) {
    auto& states = container.Resolve<ILevelStateProvider>();
    std::vector<std::pair<LevelState, LevelState>> changes;
    states.LevelStateChanged.Add(this, [&changes](LevelState from, LevelState to) { changes.emplace_back(from, to); });
    EXPECT_EQ(states.GetCurrentState(), LevelState::None);
    Fire<PrepareLevel>();
    Fire<LevelReadyToStart>();
    Fire<LevelStarted>();
    // Already Started, so this one announces nothing.
    Fire<LevelStarted>();
    Fire<LevelFailing>();
    Fire<LevelFailed>();
    // The restart and the PrepareLevel after it make one change between them, Failed to Preparing.
    // Ten signals thus give eight changes.
    Fire<LevelRestarting>();
    Fire<PrepareLevel>();
    // Sent without a start on purpose of the rule that the state follows the signal, whatever
    // state came before.
    Fire<LevelCompleting>();
    Fire<LevelCompleted>();
    using enum LevelState;
    EXPECT_EQ(changes, (std::vector<std::pair<LevelState, LevelState>>{{None, Preparing},
                                                                       {Preparing, Prepared},
                                                                       {Prepared, Started},
                                                                       {Started, Failing},
                                                                       {Failing, Failed},
                                                                       {Failed, Preparing},
                                                                       {Preparing, Completing},
                                                                       {Completing, Completed}}));
    EXPECT_TRUE(IsEnded(states.GetCurrentState()));
    EXPECT_TRUE(IsEnding(Failing));
    EXPECT_FALSE(IsEnding(Started));
}

TEST_F(LevelServices, AttemptsCountTheStartsOfALevelUntilItIsCompleted) {
    EXPECT_EQ(Attempts().GetCurrentAttempt(), 0);
    std::vector<int> attempts;
    for (int start = 0; start < 3; ++start) {
        Fire<LevelStarted>();
        attempts.push_back(Attempts().GetCurrentAttempt());
        // The third start is left running, so that it can be completed below.
        if (start < 2) {
            Fire<LevelFailing>();
            Fire<LevelFailed>();
        }
    }
    Fire<LevelCompleting>();
    Fire<LevelCompleted>();
    EXPECT_EQ(attempts, (std::vector<int>{1, 2, 3}));
    // Completing sets the count back to 0, and the next start is attempt 1 again.
    EXPECT_EQ(Attempts().GetCurrentAttempt(), 0);
    Fire<LevelStarted>();
    EXPECT_EQ(Attempts().GetCurrentAttempt(), 1);
    // The overall number is not reset: three starts before the completion and one after make 4.
    EXPECT_EQ(Attempts().GetOverallStartedLevels(), 4);
    // Four starts and one completion make 5; the two failures ask for nothing.
    EXPECT_EQ(scheduler.requests, 5) << "each start and the completion ask for a save";
    const auto saved = dynamic_cast<AttemptProvider&>(Attempts()).Serialize();
    EXPECT_EQ(saved->OverallStartedLevels, 4);
    EXPECT_EQ(saved->Attempt, 1);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
