/*
 * Registers the sound source component and the mixer's settings with the type registry.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/scene/type_registry.h"

namespace Engine {

void AddAudioTypes(TypeRegistry& registry) {
    registry.Add<AudioSource>().Add<MixerSettings>();
}

}  // namespace Engine
