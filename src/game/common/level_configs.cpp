/*
 * Turns a level number into the id of the level to play, and ties the level and weapon
 * configurations to their keys. A number runs through the tutorials, then the main levels; past
 * both, the settings choose between repeating the last main level, looping from a start place and
 * picking at random. The answer is cached per number. The order and the level configs come from
 * separate keys, so PostProcess compares their ids.
 */
#include "game/common/level_configs.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"

namespace Kestrova::Vortane::Game {
namespace {

// Used both for reading the order and in its errors, so a fault names the key that holds it.
constexpr std::string_view orderKey = "levels_order";

/// Why a 1-based start place does not fit the main levels, or empty when it does.
std::string CheckStart(int start, std::size_t mainCount) {
    // The sign is tested first, because a negative start cast to size_t would become huge. With no
    // main levels every start is refused.
    if (start >= 1 && static_cast<std::size_t>(start) <= mainCount) {
        return {};
    }
    return Engine::Format("{0} is not the place of one of the {1} main levels: give a number from 1 to {1}.", start,
                          mainCount);
}

}  // namespace

void StraightLevelsOrder::Describe(Engine::TypeBuilder<StraightLevelsOrder>& type) {
    type.Field("CyclingEnabled", &StraightLevelsOrder::CyclingEnabled)
        .Field("CyclingStartNumber", &StraightLevelsOrder::CyclingStartNumber)
        .Field("RandomEnabled", &StraightLevelsOrder::RandomEnabled)
        .Field("RandomStartNumber", &StraightLevelsOrder::RandomStartNumber)
        .Field("TutorialLevelsOrder", &StraightLevelsOrder::TutorialLevelsOrder)
        .Field("MainLevelsOrder", &StraightLevelsOrder::MainLevelsOrder);
}

const OrderedLevel& StraightLevelsOrder::GetLevelOrder(int levelNumber) {
    return Lookup(levelNumber, nullptr);
}

const OrderedLevel& StraightLevelsOrder::GetLevelOrder(int levelNumber, Engine::Random& random) {
    return Lookup(levelNumber, &random);
}

const OrderedLevel& StraightLevelsOrder::Lookup(int levelNumber, Engine::Random* random) {
    // A number keeps its first answer: a random pick stays the same when asked for again, even
    // with another source. Find throws before anything is stored, so a failure leaves no entry.
    if (const auto found = cache.find(levelNumber); found != cache.end()) {
        return found->second;
    }
    return cache.emplace(levelNumber, Find(levelNumber, random)).first->second;
}

OrderedLevel StraightLevelsOrder::Find(int levelNumber, Engine::Random* random) const {
    if (levelNumber < 1) {
        throw Engine::Error(
            Engine::Format("Levels are numbered from 1, so {0} has no place in the order.", levelNumber));
    }
    const auto index = static_cast<std::size_t>(levelNumber - 1);
    if (index < TutorialLevelsOrder.size()) {
        return {TutorialLevelsOrder[index], OrderedLevelType::Tutorial, 1};
    }
    const std::size_t main = index - TutorialLevelsOrder.size();
    const std::size_t count = MainLevelsOrder.size();
    // Checked only past the tutorials, so those can still be looked up with an empty main list.
    // The lines below rely on a count above 0, back() among them.
    if (count == 0) {
        throw Engine::DataError(std::string(orderKey), "MainLevelsOrder",
                                Engine::Format("It is empty, so level {0}, after the {1} tutorials, has no level to "
                                               "play.",
                                               levelNumber, TutorialLevelsOrder.size()));
    }
    if (main < count) {
        return {MainLevelsOrder[main], OrderedLevelType::Main, 1};
    }
    if (!CyclingEnabled) {
        return {MainLevelsOrder.back(), OrderedLevelType::Main, 1};
    }
    const std::string_view field = RandomEnabled ? "RandomStartNumber" : "CyclingStartNumber";
    const int start = RandomEnabled ? RandomStartNumber : CyclingStartNumber;
    if (const std::string fault = CheckStart(start, count); !fault.empty()) {
        throw Engine::DataError(std::string(orderKey), field, fault);
    }
    if (!RandomEnabled) {
        // The loop covers the places from start to the end. With 2 tutorials, 5 main levels and
        // start 3 it is 3 long: level 8 has past 0 and gives MainLevelsOrder[2] in loop 1, level
        // 11 has past 3 and gives it again in loop 2.
        const std::size_t past = main - count;
        const std::size_t loop = count - static_cast<std::size_t>(start) + 1;
        return {MainLevelsOrder[static_cast<std::size_t>(start) - 1 + past % loop], OrderedLevelType::Looped,
                static_cast<int>(past / loop) + 1};
    }
    // The application's source is reached for only when a pick is due and the caller gave none.
    Engine::Random& source = random != nullptr ? *random : Engine::Application::Current().GetRandom();
    // The start is 1-based and the index 0-based: start 3 makes index 2 the lowest pick.
    const int pick = source.Range(start - 1, static_cast<int>(count));
    return {MainLevelsOrder[static_cast<std::size_t>(pick)], OrderedLevelType::Randomized, 1};
}

void LevelBasedConfigs::DescribeConfig(Services::ConfigurableBuilder<LevelBasedConfigs>& type) {
    type.JsonProperty("LevelsOrder", &LevelBasedConfigs::LevelsOrder, {.Key = std::string(orderKey)})
        .JsonProperty("LevelSettings", &LevelBasedConfigs::LevelSettings, {.Key = "levels_settings"})
        .JsonProperty("LevelConfigs", &LevelBasedConfigs::LevelConfigs, {.Key = "level_", .IsMultiConfig = true});
}

void LevelBasedConfigs::PostProcess() {
    const auto check = [this](std::string_view list, const std::vector<std::string>& ids) {
        // An unknown id is logged with its list and 0-based place, as in MainLevelsOrder[3], and
        // the loop goes on, so one pass tells them all.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const bool defined =
                std::ranges::any_of(LevelConfigs, [&](const LevelConfig& config) { return config.LevelId == ids[i]; });
            if (!defined) {
                Engine::Log::Error("{0}",
                                   Engine::DataError(std::string(orderKey), Engine::Format("{0}[{1}]", list, i),
                                                     Engine::Format("No level config of the \"level_\" keys has the "
                                                                    "id \"{0}\", so its level cannot be played.",
                                                                    ids[i]))
                                       .what());
            }
        }
    };
    check("TutorialLevelsOrder", LevelsOrder.TutorialLevelsOrder);
    check("MainLevelsOrder", LevelsOrder.MainLevelsOrder);
}

void LevelBasedConfigs::PerformValidations() {
    // The validator's result goes to the log only; nothing here branches on it.
    Engine::Log::Info("{0}", LevelsValidator->Validate(LevelConfigs));
}

void WeaponConfig::DescribeConfig(Services::ConfigurableBuilder<WeaponConfig>& type) {
    type.JsonProperty("DefaultWeaponConfig", &WeaponConfig::DefaultWeaponConfig, {.Key = "weapon_settings_default"});
}

namespace Detail {

void CheckLevelsOrder(const StraightLevelsOrder& order, const Engine::DataNode& node) {
    const std::size_t count = order.MainLevelsOrder.size();
    if (count == 0) {
        node["MainLevelsOrder"].Fail("It holds no level, but the levels after the tutorials need one at least.");
    }
    // Find never reads a start number while cycling is off, so neither is checked then.
    if (!order.CyclingEnabled) {
        return;
    }
    const std::string_view field = order.RandomEnabled ? "RandomStartNumber" : "CyclingStartNumber";
    const int start = order.RandomEnabled ? order.RandomStartNumber : order.CyclingStartNumber;
    if (const std::string fault = CheckStart(start, count); !fault.empty()) {
        node[field].Fail("{0}", fault);
    }
}

}  // namespace Detail

}  // namespace Kestrova::Vortane::Game
