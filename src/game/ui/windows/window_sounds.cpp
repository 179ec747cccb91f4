/*
 * Ties a window's opening and closing events to two configurable sound ids, each played through
 * the injected VortaneSounds by the shared Play method.
 */
#include "game/ui/windows/window_sounds.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/ui/window.h"
#include "game/sound/vortane_sounds.h"

namespace Kestrova::Vortane::Game {

void WindowSounds::Describe(Engine::TypeBuilder<WindowSounds>& type) {
    type.Inject(&WindowSounds::sounds)
        .Field("openSoundId", &WindowSounds::openSoundId)
        .Field("closeSoundId", &WindowSounds::closeSoundId);
}

void WindowSounds::Created() {
    auto* window = GetComponent<Framework::Window>();
    if (window == nullptr) {
        Engine::Log::Error("The window sounds of \"{0}\" have no window beside them: they stay silent.",
                           GetObject().GetName());
        return;
    }
    // The lambdas read the id when the event is raised, not here, so an id changed after Created
    // is the one played.
    window->Opening.Add(this, [this] { Play(openSoundId); });
    window->Closing.Add(this, [this] { Play(closeSoundId); });
}

void WindowSounds::Play(const std::string& soundId) {
    if (!soundId.empty()) {
        sounds->TryPlayAndHaptic(soundId);
    }
}

}  // namespace Kestrova::Vortane::Game
