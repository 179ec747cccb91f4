#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "framework/sound/game_sounds.h"
#include "framework/sound/sound_settings.h"

namespace Kestrova::Vortane::Game {

/// The group of a sound entry, by which the designers sort them.
enum class SoundType : std::int32_t {
    StandardAttack = 0,
    ExplodingAttack = 1,
    System = 2,
    Environment = 3,
    Character = 4,
    Obstacle = 5,
    Crafting = 6,
    All = 7,
};

/// One sound id: its variants, one of which plays at random, and the haptic that goes with every play.
struct VaryingSoundData {
    static void Describe(Engine::TypeBuilder<VaryingSoundData>& type) {
        type.Field("soundId", &VaryingSoundData::soundId)
            .Field("SoundType", &VaryingSoundData::SoundType)
            .Field("audio", &VaryingSoundData::audio)
            .Field("hapticType", &VaryingSoundData::hapticType);
    }

    std::string soundId;
    Game::SoundType SoundType = Game::SoundType::All;
    std::vector<Framework::Audio> audio;
    Framework::HapticTypes hapticType = Framework::HapticTypes::None;
};

/// The game's sound settings: the framework's, and the entries looked up by id. The grouped lists only sort the
/// same entries for the designers; nothing reads them while the game runs.
class VortaneSoundSettingsData final : public Framework::SoundSettings {
public:
    static void Describe(Engine::TypeBuilder<VortaneSoundSettingsData>& type);

    /// Empties the grouped lists.
    void Init();

    std::vector<VaryingSoundData> sounds;
    std::vector<VaryingSoundData> standardAttackSounds;
    std::vector<VaryingSoundData> explodingAttackSounds;
    std::vector<VaryingSoundData> systemSounds;
    std::vector<VaryingSoundData> environmentSounds;
    std::vector<VaryingSoundData> characterSounds;
    std::vector<VaryingSoundData> obstacle;
    std::vector<VaryingSoundData> crafting;
};

/// The game's sound service: plays sound effects by id, each with its haptic, and starts the theme once the game
/// scene has loaded. An unset id ("None") or one without an entry is silent.
class VortaneSounds final : public Framework::GameSounds {
public:
    static void Describe(Engine::TypeBuilder<VortaneSounds>& type) {
        type.Base<Framework::GameSounds>().Inject(&VortaneSounds::signalBus);
    }

    /// The id of a sound field that is left unset.
    static constexpr std::string_view emptyPlaceholder = "None";

    /// The framework's volumes and switches, then the theme's wait for the game scene. Settings of another type
    /// than the game's are an error.
    void Initialize() override;

    void TryPlayAndHaptic(std::string_view soundId);
    bool CheckSoundExisting(std::string_view soundId) const;
    /// Needs an entry of the id; callers go through TryPlayAndHaptic.
    void PlayAndHaptic(std::string_view soundId);
    void PlayAndHaptic(const Framework::Audio& audio, Framework::HapticTypes hapticType);
    void PlayHaptic(Framework::HapticTypes hapticType) { Haptic(hapticType); }

private:
    const VaryingSoundData* Find(std::string_view soundId) const;

    Engine::Injected<Engine::SignalBus> signalBus;
    const VortaneSoundSettingsData* data = nullptr;
};

/// Refuses a sound that was accepted less than `delay` seconds before, so that a burst of hits sounds once.
class SoundCapper {
public:
    explicit SoundCapper(float delay) : delay(delay) {}

    /// False, changing nothing, within the delay of the id's last accepted play; else records the time and accepts.
    bool TryPlaySound(double currentTime, const std::string& soundId);

private:
    float delay = 0.0F;
    std::unordered_map<std::string, double> soundsStacks;
};

/// Adds the described types of the game's sounds.
void AddSoundTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Game
