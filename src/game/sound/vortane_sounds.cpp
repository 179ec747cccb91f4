/*
 * Plays sounds by looking an id up in the settings, drawing one of its audio variants and pairing
 * it with the entry's haptic. Initialize has to run first, because it checks the settings and
 * fills the pointer that lookups read; before that no id is found. SoundCapper stands apart from
 * this path and keeps its own record of times per id.
 */
#include "game/sound/vortane_sounds.h"

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "framework/flow/game_scene.h"
#include "game/sound/sounds_settings_data.h"

namespace Kestrova::Vortane::Game {

void VortaneSoundSettingsData::Describe(Engine::TypeBuilder<VortaneSoundSettingsData>& type) {
    type.Base<Framework::SoundSettings>()
        .Field("sounds", &VortaneSoundSettingsData::sounds)
        .Field("standardAttackSounds", &VortaneSoundSettingsData::standardAttackSounds)
        .Field("explodingAttackSounds", &VortaneSoundSettingsData::explodingAttackSounds)
        .Field("systemSounds", &VortaneSoundSettingsData::systemSounds)
        .Field("environmentSounds", &VortaneSoundSettingsData::environmentSounds)
        .Field("characterSounds", &VortaneSoundSettingsData::characterSounds)
        .Field("obstacle", &VortaneSoundSettingsData::obstacle)
        .Field("crafting", &VortaneSoundSettingsData::crafting);
}

// Leaves `sounds` alone, the list that lookups by id read.
void VortaneSoundSettingsData::Init() {
    standardAttackSounds.clear();
    explodingAttackSounds.clear();
    systemSounds.clear();
    environmentSounds.clear();
    characterSounds.clear();
    obstacle.clear();
    crafting.clear();
}

void VortaneSounds::Initialize() {
    GameSounds::Initialize();
    // The pointer form of the cast gives null for another type instead of throwing, so the error
    // below can name the setting to change.
    data = dynamic_cast<const VortaneSoundSettingsData*>(&GetSoundSettings());
    if (data == nullptr) {
        throw Engine::Error(
            "The sound settings \"Settings/SoundSettings\" must be of type VortaneSoundSettingsData for the game's "
            "sounds: change its \"type\".");
    }
    // Refusing an entry without audio here is what lets PlayAndHaptic draw an index without
    // testing for an empty list.
    for (std::size_t entry = 0; entry < data->sounds.size(); ++entry) {
        if (data->sounds[entry].audio.empty()) {
            throw Engine::DataError(
                "Settings/SoundSettings", Engine::Format("sounds[{0}].audio", entry),
                Engine::Format("the sound \"{0}\" needs at least one audio to play", data->sounds[entry].soundId));
        }
    }
    signalBus->Subscribe<Framework::GameSceneLoaded>(this, [this] { Play(data->music); });
}

// A linear scan in which the first entry wins when an id occurs twice. The result points into the
// settings' list and holds only while that list is unchanged.
const VaryingSoundData* VortaneSounds::Find(std::string_view soundId) const {
    if (data == nullptr) {
        return nullptr;
    }
    for (const VaryingSoundData& entry : data->sounds) {
        if (entry.soundId == soundId) {
            return &entry;
        }
    }
    return nullptr;
}

bool VortaneSounds::CheckSoundExisting(std::string_view soundId) const {
    // The placeholder is refused before the lookup, so even an entry named "None" would not count
    // as existing.
    return soundId != emptyPlaceholder && Find(soundId) != nullptr;
}

void VortaneSounds::TryPlayAndHaptic(std::string_view soundId) {
    if (CheckSoundExisting(soundId)) {
        PlayAndHaptic(soundId);
    }
}

void VortaneSounds::PlayAndHaptic(std::string_view soundId) {
    const VaryingSoundData* entry = Find(soundId);
    if (entry == nullptr) {
        throw Engine::Error(Engine::Format("There is no sound \"{0}\" in the sound settings.", soundId));
    }
    Engine::Random& random = Engine::Application::Current().GetRandom();
    // The index relies on Range leaving out its upper bound: three variants give 0, 1 or 2.
    const auto variant = static_cast<std::size_t>(random.Range(0, static_cast<int>(entry->audio.size())));
    PlayAndHaptic(entry->audio[variant], entry->hapticType);
}

void VortaneSounds::PlayAndHaptic(const Framework::Audio& audio, Framework::HapticTypes hapticType) {
    Play(audio);
    Haptic(hapticType);
}

bool SoundCapper::TryPlaySound(double currentTime, const std::string& soundId) {
    const auto found = soundsStacks.find(soundId);
    // A play the delay later is accepted, though the delay came as a float and the times are doubles.
    constexpr double tolerance = 1e-6;
    // A delay of 0.1F widens to about 0.1000000015, so a play exactly 0.1 s later would be refused
    // without the tolerance. After a play at 2.0, one at 2.05 is refused and one at 2.1 accepted.
    if (found != soundsStacks.end() && currentTime - found->second < static_cast<double>(delay) - tolerance) {
        return false;
    }
    // Only accepted plays move the time, so refused ones do not prolong the wait: with a 0.1 s
    // delay and hits every 0.04 s, the first and fourth are accepted.
    soundsStacks[soundId] = currentTime;
    return true;
}

void AddSoundTypes(Engine::TypeRegistry& registry) {
    registry.Add<VortaneSoundSettingsData>();
    registry.Add<SoundsSettingsData>();
}

}  // namespace Kestrova::Vortane::Game
