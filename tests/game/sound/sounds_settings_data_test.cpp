/*
 * Gives each group of the settings one distinct string and checks that the numeric value of a
 * sound type picks the matching group, so a swapped or shifted mapping shows up as the wrong
 * string.
 */
#include "game/sound/sounds_settings_data.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace Kestrova::Vortane::Game {
namespace {

TEST(SoundsSettingsData, EachTypeGivesItsGroupAndAllEveryIdWhileAnUnknownTypeThrows) {
    SoundsSettingsData settings;
    settings.soundsIds = {"all"};
    settings.standardAttackSounds = {"standard"};
    settings.explodingAttackSounds = {"exploding"};
    settings.systemSounds = {"system"};
    settings.environmentSounds = {"environment"};
    settings.characterSounds = {"character"};
    settings.obstacle = {"obstacle"};
    settings.crafting = {"crafting"};
    const std::vector<std::string> expected = {"standard",  "exploding", "system",   "environment",
                                               "character", "obstacle",  "crafting", "all"};
    // The index is both the enum value and the position in the expected list, so reordering
    // SoundType breaks this loop. Value 7 must give "all", the content of soundsIds, though that
    // field is filled first above.
    for (int type = 0; type < 8; ++type) {
        EXPECT_EQ(settings.GetSoundGroupBy(static_cast<SoundType>(type)), std::vector<std::string>{expected[type]})
            << type;
    }
    try {
        settings.GetSoundGroupBy(static_cast<SoundType>(8));
        ADD_FAILURE() << "an unknown type gave a group";
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(), "Not such sounds type");
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
