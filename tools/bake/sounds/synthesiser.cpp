/*
 * Renders each note of each layer into one shared mix, then runs the effects over the whole of it.
 * Echo, reverb and softening first lengthen the buffer to make room for what they add, and looping
 * folds that tail back onto the start. The level is set after this, because folding adds samples
 * together and changes the peaks. Only sounds that play once are trimmed, as a loop must keep its
 * exact length. One generator with a fixed seed serves all notes, so a bake can be repeated
 * exactly, yet noise differs from note to note.
 */
#include "bake/sounds/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <glm/common.hpp>

#include "bake/sounds/sound_description.h"

namespace Kestrova::Bake {
namespace {

using Samples = std::vector<float>;

constexpr float pi = std::numbers::pi_v<float>;
constexpr float sampleTime = 1.0F / sampleRate;

size_t ToSamples(double seconds) {
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

float FromDecibels(float decibels) {
    return std::pow(10.0F, decibels / 20.0F);
}

/// Glides evenly in octaves, as the ear hears it.
float Sample(const Sweep& sweep, float progress) {
    // The sweep must not be empty. {200, 800} at progress 0.5 gives 200 * 4^0.5 = 400, one octave
    // from either end. A single value takes the early return.
    const float position = progress * static_cast<float>(sweep.size() - 1);
    const auto index = static_cast<size_t>(position);
    if (index + 1 >= sweep.size()) {
        return sweep.back();
    }
    return sweep[index] * std::pow(sweep[index + 1] / sweep[index], position - static_cast<float>(index));
}

// Falls to 1/e, about 0.37, after `decay` seconds.
float Decay(float time, float decay) {
    return decay > 0.0F ? std::exp(-time / decay) : 1.0F;
}

// Takes whole turns rather than radians, and drops the full ones while still in double, so that
// long notes keep their precision in float.
float Sine(double turns) {
    return std::sin(2.0F * pi * static_cast<float>(turns - std::floor(turns)));
}

/// A two-pole state-variable filter, which stays stable while its cutoff sweeps.
class Filter {
public:
    struct Bands {
        float low;
        float band;
        float high;
    };

    // Must be fed one signal in order, as each call advances the state; separate signals need
    // separate filters. The feedback is solved within the current sample instead of using the last
    // output, which is what keeps it stable. The cutoff must lie below half the sample rate, where
    // the tangent blows up.
    Bands Process(float input, float cutoff, float resonance = 0.7F) {
        const float gain = std::tan(pi * cutoff * sampleTime);
        const float damping = 1.0F / resonance;
        const float high = (input - (damping + gain) * bandState - lowState) / (1.0F + gain * (damping + gain));
        const float band = gain * high + bandState;
        const float low = gain * band + lowState;
        bandState = gain * high + band;
        lowState = gain * band + low;
        // Scaled by the damping, so that the band's peak stays at 1 whatever the resonance.
        return {low, band * damping, high};
    }

private:
    float bandState = 0.0F;
    float lowState = 0.0F;
};

// Adds up the phase step by step instead of computing it from the time, so a changing frequency
// causes no jumps. It keeps references to the layer and the generator, which must outlive it.
class Oscillator {
public:
    Oscillator(const Layer& layer, std::minstd_rand& random) : layer(layer), random(random) {}

    float Next(float frequency, float time) {
        // Stays below half a turn per sample, beyond which a tone would fold back to a lower
        // pitch.
        const float step = std::min(frequency * sampleTime, 0.45F);
        turns += step;
        double shifted = turns;
        if (layer.fm.depth > 0.0F) {
            // Dividing by 2 pi makes the depth a phase shift in radians, while the phase itself
            // counts turns.
            shifted += Sine(turns * layer.fm.ratio) * layer.fm.depth * Decay(time, layer.fm.decay) / (2.0F * pi);
        }
        switch (layer.wave) {
            case Wave::Sine:
                return Sine(shifted);
            case Wave::Triangle:
                return std::asin(Sine(shifted)) * 2.0F / pi;
            case Wave::Square:
                // Two saws half a turn apart differ by a constant that changes sign twice a turn.
                // At a quarter turn this is (-0.5 - 0.5) * 0.7 = -0.7.
                return (Saw(shifted, step) - Saw(shifted + 0.5, step)) * 0.7F;
            case Wave::Saw:
                return Saw(shifted, step);
            case Wave::Noise:
                // Filters take most of its power away, so it starts louder than the tones.
                return 3.0F *
                       (2.0F * static_cast<float>(random()) / static_cast<float>(std::minstd_rand::max()) - 1.0F);
            case Wave::Pluck:
                return Pluck(shifted, step, time);
        }
        return 0.0F;
    }

private:
    /// The jump is rounded over two samples, or it would alias.
    static float Saw(double turns, float step) {
        const auto phase = static_cast<float>(turns - std::floor(turns));
        // Both corrections are zero further than one step from the jump. At the jump the saw's -1
        // and 1 are each pulled to 0, so its two ends meet.
        const float after = std::max(1.0F - phase / step, 0.0F);
        const float before = std::max(1.0F - (1.0F - phase) / step, 0.0F);
        return 2.0F * phase - 1.0F + after * after - before * before;
    }

    /// A string plucked near its end: the higher a harmonic, the sooner it dies.
    static float Pluck(double turns, float step, float time) {
        const float damping = std::exp(-7.0F * time);
        float weight = 1.0F;
        float sum = 0.0F;
        // Leaves out harmonics too high for the sample rate.
        for (float harmonic = 1.0F; harmonic <= 8.0F && harmonic * step < 0.45F; ++harmonic) {
            sum += Sine(turns * harmonic) * Sine(0.11F * harmonic) * weight / harmonic;
            // Harmonic n thus carries the damping to the power of n - 1, and the first does not
            // fade here at all.
            weight *= damping;
        }
        return sum;
    }

    const Layer& layer;
    std::minstd_rand& random;
    double turns = 0.0;
};

void AddNote(const Layer& layer, const Note& note, std::minstd_rand& random, Samples& mix) {
    const size_t first = ToSamples(note.start);
    const size_t count = ToSamples(note.length);
    // Only ever grows the mix, since notes may overlap or come in any order.
    mix.resize(std::max(mix.size(), first + count));

    // Phase and filter states start afresh for each note.
    Oscillator oscillator(layer, random);
    Filter lowpass;
    Filter bandpass;
    Filter highpass;
    for (size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) * sampleTime;
        const float progress = time / note.length;
        // The depth is in semitones: 12 swings the pitch an octave up and down.
        const float bend = std::exp2(layer.vibrato.depth * Sine(layer.vibrato.rate * time) / 12.0F);
        float value = oscillator.Next(Sample(layer.pitch, progress) * note.transpose * bend, time);
        if (!layer.lowpass.empty()) {
            value = lowpass.Process(value, Sample(layer.lowpass, progress), layer.resonance).low;
        }
        if (!layer.bandpass.empty()) {
            value = bandpass.Process(value, Sample(layer.bandpass, progress), layer.resonance).band;
        }
        if (!layer.highpass.empty()) {
            value = highpass.Process(value, Sample(layer.highpass, progress)).high;
        }
        // The decay waits for the attack to finish, and the release lies inside the note's length,
        // not after it. A note shorter than its release never reaches full level. Attack and
        // release must be above zero, which the reader's shortest time ensures.
        const float envelope = glm::smoothstep(0.0F, layer.attack, time) *
                               Decay(std::max(time - layer.attack, 0.0F), layer.decay) *
                               glm::smoothstep(0.0F, layer.release, note.length - time);
        // Only ever lowers the level: with a depth of 1 it swings between 0 and 1.
        const float tremolo = 1.0F - layer.tremolo.depth * 0.5F * (1.0F - Sine(layer.tremolo.rate * time));
        mix[first + i] += value * envelope * tremolo * layer.gain * note.gain;
    }
}

/// Feeds the samples back into themselves, a little duller each time round.
void FeedBack(Samples& samples, size_t delay, float feedback) {
    float dulled = 0.0F;
    // Going forwards in place matters: the sample one delay back already holds its own echoes, so
    // each repeat feeds the next.
    for (size_t i = delay; i < samples.size(); ++i) {
        dulled += 0.55F * (samples[i - delay] - dulled);
        samples[i] += dulled * feedback;
    }
}

void AddEcho(Samples& samples, const Echo& echo) {
    // Counts the repeats until the level is a thousandth. A feedback of 0.5 takes about 10, so a
    // delay of 0.3 seconds adds about 3 seconds.
    const float repeatsUntilSilent = std::log(0.001F) / std::log(echo.feedback);
    samples.resize(samples.size() + ToSamples(echo.delay * repeatsUntilSilent));
    FeedBack(samples, ToSamples(echo.delay), echo.feedback);
}

/// A small room: parallel echoes of unrelated lengths, smeared by all-pass filters.
void AddReverb(Samples& samples, float amount) {
    samples.resize(samples.size() + ToSamples(1.2));
    Samples wet(samples.size());
    for (const size_t delay : {1087U, 1229U, 1361U, 1499U, 1637U, 1783U}) {
        Samples comb = samples;
        FeedBack(comb, delay, 0.78F);
        for (size_t i = delay; i < wet.size(); ++i) {
            // Takes the echoes one delay late, so that the wet sound does not begin together with
            // the dry one.
            wet[i] += comb[i - delay] * 0.25F;
        }
    }
    for (const size_t delay : {523U, 347U, 131U}) {
        // An all-pass needs its earlier input as well as its earlier output, and `wet` is
        // overwritten as the loop goes.
        const Samples input = wet;
        for (size_t i = 0; i < wet.size(); ++i) {
            wet[i] = -0.6F * input[i] + (i >= delay ? input[i - delay] + 0.6F * wet[i - delay] : 0.0F);
        }
    }
    for (size_t i = 0; i < wet.size(); ++i) {
        samples[i] += wet[i] * amount;
    }
}

/// Takes out the rumble and the hiss that a phone's speaker turns into distortion.
void Soften(Samples& samples) {
    // Room for the filters to ring out.
    samples.resize(samples.size() + ToSamples(0.05));
    Filter rumble;
    Filter hiss;
    for (float& sample : samples) {
        sample = hiss.Process(rumble.Process(sample, 40.0F).high, 10000.0F).low;
    }
}

/// Whatever rings on past the end sounds at the start, exactly as it would the second time round.
void WrapAround(Samples& samples, size_t length) {
    for (size_t i = length; i < samples.size(); ++i) {
        // The remainder lets a tail longer than the loop wrap several times: with a length of 100,
        // sample 250 is added to sample 50. The length must not be zero.
        samples[i % length] += samples[i];
    }
    samples.resize(length);
}

/// The root mean square of the loudest 150 ms, weighted as the ear does: bass counts less, treble more.
float MeasureLoudness(const Samples& samples) {
    const size_t window = ToSamples(0.15);
    Filter bass;
    Filter treble;
    Samples powers(samples.size());
    double sum = 0.0;
    double loudest = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float body = bass.Process(samples[i], 90.0F).high;
        const float presence = treble.Process(samples[i], 1800.0F).high;
        powers[i] = body * body + 2.0F * presence * presence;
        // Slides the window along by adding the newest power and taking off the one that leaves,
        // in double to keep the rounding error small.
        sum += powers[i] - (i >= window ? powers[i - window] : 0.0F);
        loudest = std::max(loudest, sum);
    }
    // Divides by the full window even if the sound is shorter, so a brief click measures as
    // quieter than its peak suggests.
    return static_cast<float>(std::sqrt(loudest / static_cast<double>(window)));
}

void Normalise(Samples& samples, float level) {
    constexpr float sharedLevel = -18.0F;
    constexpr float knee = 0.6F;
    constexpr float headroom = 0.3F;
    // The lower bound keeps silence from dividing by zero.
    const float gain = FromDecibels(sharedLevel + level) / std::max(MeasureLoudness(samples), 1e-6F);
    for (float& sample : samples) {
        sample *= gain;
        // Samples up to the knee pass unchanged and louder ones bend smoothly towards 0.6 + 0.3 =
        // 0.9, which they cannot exceed. A sample of 0.9 becomes 0.6 + 0.3 * tanh(1), about 0.83.
        if (const float excess = std::abs(sample) - knee; excess > 0.0F) {
            sample = std::copysign(knee + headroom * std::tanh(excess / headroom), sample);
        }
    }
}

void TrimTail(Samples& samples) {
    const float audible = FromDecibels(-56.0F);
    // Keeps at least one sample, even of a silent sound.
    while (samples.size() > 1 && std::abs(samples.back()) < audible) {
        samples.pop_back();
    }
    const size_t fade = std::min(samples.size(), ToSamples(0.005));
    for (size_t i = 0; i < fade; ++i) {
        // Counts back from the end, so the last sample becomes exactly zero and the cut makes no
        // click.
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

}  // namespace

std::vector<float> Synthesise(const SoundDescription& sound) {
    std::minstd_rand random;
    Samples samples;
    for (const Layer& layer : sound.layers) {
        for (const Note& note : layer.notes) {
            AddNote(layer, note, random, samples);
        }
    }
    if (sound.echo) {
        AddEcho(samples, *sound.echo);
    }
    if (sound.reverb > 0.0F) {
        AddReverb(samples, sound.reverb);
    }
    Soften(samples);
    if (sound.loop > 0.0F) {
        WrapAround(samples, ToSamples(sound.loop));
    }
    Normalise(samples, sound.level);
    if (sound.loop == 0.0F) {
        TrimTail(samples);
    }
    return samples;
}

}  // namespace Kestrova::Bake
