#pragma once

#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {

/// The designers' catalogue of sound ids by group, for their tools; the game binds none.
class SoundsSettingsData final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<SoundsSettingsData>& type);

    /// The ids of a group, every id for All. Throws Error for a value that names no group.
    const std::vector<std::string>& GetSoundGroupBy(SoundType soundType) const;

    std::vector<std::string> soundsIds;
    std::vector<std::string> standardAttackSounds;
    std::vector<std::string> explodingAttackSounds;
    std::vector<std::string> systemSounds;
    std::vector<std::string> environmentSounds;
    std::vector<std::string> characterSounds;
    std::vector<std::string> obstacle;
    std::vector<std::string> crafting;
};

}  // namespace Kestrova::Vortane::Game
