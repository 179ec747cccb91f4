#include "app/modules.h"

#include "engine/audio/audio_types.h"
#include "engine/input/input_types.h"
#include "engine/platform/application.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/tween_types.h"

namespace Kestrova::Vortane {

void AddTypes(Engine::TypeRegistry& registry) {
    Engine::AddTweenTypes(registry);
    Engine::AddAudioTypes(registry);
    Engine::AddInputTypes(registry);
}

void InstallModules(Engine::Application& application) {
    // The game's modules join this list as they are built; an application without them shows the empty sky.
    (void)application;
}

}  // namespace Kestrova::Vortane
