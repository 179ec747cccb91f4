#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

class VortaneSounds;

/// Plays the game's sounds of the window on its object as it opens and as it closes; "None" or an empty id is silent.
class WindowSounds final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WindowSounds>& type);

    std::string openSoundId;
    std::string closeSoundId;

protected:
    void Created() override;

private:
    void Play(const std::string& soundId);

    Engine::Injected<VortaneSounds> sounds;
};

}  // namespace Kestrova::Vortane::Game
