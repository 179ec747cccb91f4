#pragma once

#include <optional>
#include <vector>

namespace Engine {
class DataNode;
}

namespace Kestrova::Bake {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

/// Frequencies in hertz, spread evenly over a note. Empty where the description gives none.
using Sweep = std::vector<float>;

/// A slow sine that bends the pitch (depth in semitones) or the level (depth from 0 to 1).
struct Wobble {
    float rate = 0.0F;
    float depth = 0.0F;
};

/// A second sine that modulates the phase: bells, metal and electric pianos.
struct Modulator {
    float ratio = 1.0F;
    float depth = 0.0F;
    float decay = 0.0F;
};

/// One sounding of a layer. Times are in seconds; `transpose` multiplies the layer's pitch.
struct Note {
    float start = 0.0F;
    float length = 0.0F;
    float transpose = 1.0F;
    float gain = 1.0F;
};

/// An instrument and the notes it plays.
struct Layer {
    Wave wave = Wave::Sine;
    Sweep pitch;
    float gain = 1.0F;
    float attack = 0.0F;
    /// Seconds in which the level falls to about a third; 0 holds it.
    float decay = 0.0F;
    float release = 0.0F;
    Modulator fm;
    Wobble vibrato;
    Wobble tremolo;
    Sweep lowpass;
    Sweep bandpass;
    Sweep highpass;
    float resonance = 0.0F;
    std::vector<Note> notes;
};

struct Echo {
    float delay = 0.0F;
    float feedback = 0.0F;
};

struct SoundDescription {
    std::vector<Layer> layers;
    std::optional<Echo> echo;
    float reverb = 0.0F;
    /// Decibels relative to the level that all sounds share.
    float level = 0.0F;
    /// Seconds after which the sound starts over; 0 if it plays once.
    float loop = 0.0F;
};

SoundDescription ReadSoundDescription(const Engine::DataNode& root);

}  // namespace Kestrova::Bake
