/*
 * Records haptic requests in the journal under "haptics" and plays nothing. Each method gathers
 * its arguments as named members, builds one JSON value from them and records it at once. Name and
 * List convert what has no direct JSON form here, the preset types and the number lists.
 */
#include "sdk/haptics/haptics.h"

#include "engine/core/enum_names.h"
#include "sdk/journal/journal.h"

namespace Kestrova::Vortane::Sdk {
namespace {

// Entries carry the enumerator's name instead of its number, so they stay readable and do not
// depend on the order of the enum.
Engine::Json Name(HapticTypes type) {
    return Engine::Json(std::string(Engine::EnumName(type)));
}

template <class T>
Engine::Json List(const std::vector<T>& values) {
    // Starting from an array makes an empty vector come out as an empty list; the order of the
    // elements is kept.
    Engine::Json list = Engine::Json::Array();
    for (const T value : values) {
        list.PushBack(Engine::Json(value));
    }
    return list;
}

}  // namespace

void HapticsStandIn::PlayPreset(HapticTypes type, bool fallBackToVibration, bool rumble) {
    const Engine::Json::Members args{{"type", Name(type)},
                                     {"fallBackToVibration", Engine::Json(fallBackToVibration)},
                                     {"rumble", Engine::Json(rumble)}};
    journal.Record("haptics", "playPreset", Engine::Json(args));
}

void HapticsStandIn::PlayTransient(float intensity, float sharpness, bool rumble) {
    // The values are recorded as passed, with no clamping: an intensity of 1.5 is written as 1.5.
    const Engine::Json::Members args{{"intensity", Engine::Json(intensity)},
                                     {"sharpness", Engine::Json(sharpness)},
                                     {"rumble", Engine::Json(rumble)}};
    journal.Record("haptics", "playTransient", Engine::Json(args));
}

void HapticsStandIn::PlayContinuous(float intensity, float sharpness, float duration, HapticTypes fallback, bool rumble,
                                    bool threaded, bool fullIntensity) {
    // The duration is only noted, so the call returns without waiting for it, and `fallback` is
    // likewise named but not played.
    const Engine::Json::Members args{{"intensity", Engine::Json(intensity)},
                                     {"sharpness", Engine::Json(sharpness)},
                                     {"duration", Engine::Json(duration)},
                                     {"fallback", Name(fallback)},
                                     {"rumble", Engine::Json(rumble)},
                                     {"threaded", Engine::Json(threaded)},
                                     {"fullIntensity", Engine::Json(fullIntensity)}};
    journal.Record("haptics", "playContinuous", Engine::Json(args));
}

void HapticsStandIn::PlayPattern(const std::string& pattern, const WaveForm& waveForm, int waveFormRepeat,
                                 const RumbleWaveForm& rumble, int rumbleRepeat, HapticTypes fallback) {
    // The two wave forms are flattened into five lists beside the text pattern. The rumble's own
    // `pattern` is therefore written as "rumblePattern", since "pattern" is already taken. The
    // lists' lengths are not compared, so each is written in full even when they differ.
    const Engine::Json::Members args{{"pattern", Engine::Json(pattern)},
                                     {"timings", List(waveForm.timings)},
                                     {"amplitudes", List(waveForm.amplitudes)},
                                     {"waveFormRepeat", Engine::Json(waveFormRepeat)},
                                     {"rumblePattern", List(rumble.pattern)},
                                     {"lowFrequency", List(rumble.lowFrequency)},
                                     {"highFrequency", List(rumble.highFrequency)},
                                     {"rumbleRepeat", Engine::Json(rumbleRepeat)},
                                     {"fallback", Name(fallback)}};
    journal.Record("haptics", "playPattern", Engine::Json(args));
}

}  // namespace Kestrova::Vortane::Sdk
