/*
 * Registers the asset's eight id lists under their names and maps a SoundType to one of them. The
 * lookup returns a reference to the member list itself, so later changes to the asset show through
 * it and it must not outlive the asset.
 */
#include "game/sound/sounds_settings_data.h"

#include "engine/core/errors.h"

namespace Kestrova::Vortane::Game {

void SoundsSettingsData::Describe(Engine::TypeBuilder<SoundsSettingsData>& type) {
    type.Field("soundsIds", &SoundsSettingsData::soundsIds)
        .Field("standardAttackSounds", &SoundsSettingsData::standardAttackSounds)
        .Field("explodingAttackSounds", &SoundsSettingsData::explodingAttackSounds)
        .Field("systemSounds", &SoundsSettingsData::systemSounds)
        .Field("environmentSounds", &SoundsSettingsData::environmentSounds)
        .Field("characterSounds", &SoundsSettingsData::characterSounds)
        .Field("obstacle", &SoundsSettingsData::obstacle)
        .Field("crafting", &SoundsSettingsData::crafting);
}

const std::vector<std::string>& SoundsSettingsData::GetSoundGroupBy(SoundType soundType) const {
    switch (soundType) {
        case SoundType::StandardAttack:
            return standardAttackSounds;
        case SoundType::ExplodingAttack:
            return explodingAttackSounds;
        case SoundType::System:
            return systemSounds;
        case SoundType::Environment:
            return environmentSounds;
        case SoundType::Character:
            return characterSounds;
        case SoundType::Obstacle:
            return obstacle;
        case SoundType::Crafting:
            return crafting;
        // All has a list of its own and is not joined from the groups: an id entered only in a
        // group list is missing here.
        case SoundType::All:
            return soundsIds;
    }
    // Reached only by a value outside the enumerators, such as a cast number.
    throw Engine::Error("Not such sounds type");
}

}  // namespace Kestrova::Vortane::Game
