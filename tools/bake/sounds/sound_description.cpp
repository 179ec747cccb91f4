/*
 * Turns a JSON description into the plain structs that the synthesiser plays, filling in defaults
 * and checking ranges on the way, so that the synthesiser can do without checks of its own. The
 * root's values come first, because its `step` is the default for each layer. A layer's notes come
 * from a written sequence, a scatter or a single note, and all three end up as the same list of
 * timed notes. Problems are reported on the node that holds the offending value.
 */
#include "bake/sounds/sound_description.h"

#include <random>

#include "bake/read_number.h"
#include "engine/core/data.h"

namespace Kestrova::Bake {
namespace {

using Engine::DataNode;

// Limits each written time and also, in `ReadNotes`, the moment at which a note ends.
constexpr float longestSound = 300.0F;
constexpr float shortestTime = 0.001F;

// A written time must be at least `shortestTime`, but a fallback is not checked. So leaving out
// `decay` or `loop` yields the 0 that means "off", while writing 0 fails.
float ReadSeconds(const DataNode& node, std::optional<float> fallback = {}) {
    return ReadNumber(node, shortestTime, longestSound, fallback);
}

int ReadCount(const DataNode& node) {
    return node.GetJson().IsNull() ? 1 : static_cast<int>(node.AsInteger(1, 1000));
}

/// One value stands for a list of one, and a missing one for an empty list.
std::vector<DataNode> OneOrMany(const DataNode& node) {
    if (node.GetJson().IsNull()) {
        return {};
    }
    return node.GetJson().IsArray() ? node.GetItems() : std::vector{node};
}

// Used for pitches and filter cutoffs alike. The lower limit keeps the values above zero, as the
// synthesiser divides neighbouring ones. An empty result leaves a filter out.
Sweep ReadSweep(const DataNode& node) {
    Sweep sweep;
    for (const DataNode& item : OneOrMany(node)) {
        sweep.push_back(ReadNumber(item, 10.0F, 16000.0F));
    }
    return sweep;
}

// The limit depends on the use: semitones for vibrato, a share of the level for tremolo. Without a
// depth there is no wobble, whatever the rate.
Wobble ReadWobble(const DataNode& node, float maxDepth) {
    node.AllowOnly({"rate", "depth"});
    return {ReadNumber(node["rate"], 0.0F, 1000.0F, 6.0F), ReadNumber(node["depth"], 0.0F, maxDepth, 0.0F)};
}

/// The frequency of a note such as "C4", "F#5" or "Bb2", as a multiple of A4's.
float ReadTransposition(std::string_view name, const DataNode& where) {
    // Plays the layer's own pitch unchanged, for sounds without a note name.
    if (name == "x") {
        return 1.0F;
    }
    // A letter's position is its distance from C in semitones, with spaces in place of the black
    // keys: F is at 5 and B at 11. Names come from text split at spaces, so none can match a gap.
    constexpr std::string_view octaveLetters = "C D EF G A B";
    // A4 counted from C0: 12 * 4 + 9.
    constexpr int semitonesToA4 = 57;
    const size_t letter = name.empty() ? std::string_view::npos : octaveLetters.find(name.front());
    // A three-letter name with any other middle character gets 0 here and then fails the length
    // test below.
    const int accidental = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    if (letter == std::string_view::npos || name.size() != (accidental == 0 ? 2U : 3U) || name.back() < '0' ||
        name.back() > '8') {
        where.Fail("\"{0}\" is not a note such as C4, F#5 or Bb2.", name);
    }
    // C4 gives 48 + 0 - 57 = -9 semitones, a factor of about 0.595. F#5 gives 60 + 5 + 1 - 57 = 9,
    // a factor of about 1.68.
    const int semitones = 12 * (name.back() - '0') + static_cast<int>(letter) + accidental - semitonesToA4;
    return std::exp2(static_cast<float>(semitones) / 12.0F);
}

/// Without a `length` of the layer's own, each note lasts for its steps.
std::vector<Note> ReadSequence(const DataNode& layer, float step) {
    std::vector<Note> notes;
    // Counted in whole steps over all lines and rounds, so that they follow on from each other and
    // no rounding error builds up. With a step of 0.125, "C4+E4:2 - G4" plays the chord at 0 for
    // 0.25 seconds, rests for one step and plays G4 at 0.375.
    int position = 0;
    for (int round = ReadCount(layer["repeat"]); round > 0; --round) {
        for (const DataNode& line : OneOrMany(layer["notes"])) {
            for (const std::string& word : Engine::Split(line.AsText(), ' ')) {
                if (word.empty() || word == "|") {
                    continue;
                }
                const size_t colon = word.find(':');
                // Text that is not a number becomes 0, which the range check then rejects.
                const int steps = colon == std::string::npos ? 1 : Engine::ParseInt(word.substr(colon + 1)).value_or(0);
                if (steps < 1 || steps > 256) {
                    line.Fail("\"{0}\" needs a whole number of steps from 1 to 256 after its colon.", word);
                }
                // A rest adds no note but still moves the position on.
                if (const std::string chord = word.substr(0, colon); chord != "-") {
                    // A length worked out from steps is a fallback and so goes unchecked here;
                    // `ReadNotes` catches notes that run too long.
                    const float length = ReadSeconds(layer["length"], static_cast<float>(steps) * step);
                    for (const std::string& name : Engine::Split(chord, '+')) {
                        notes.push_back({static_cast<float>(position) * step, length, ReadTransposition(name, line)});
                    }
                }
                position += steps;
            }
        }
    }
    return notes;
}

/// Copies of a note at irregular times and pitches that die away: debris, sparks, bubbles.
std::vector<Note> ReadScatter(const DataNode& node, float length) {
    node.AllowOnly({"count", "time", "semitones"});
    const int count = ReadCount(node["count"]);
    const float time = ReadSeconds(node["time"]);
    const float semitones = ReadNumber(node["semitones"], 0.0F, 24.0F, 0.0F);

    // The standard fixes this generator's numbers, but not those of its distributions.
    std::mt19937 random(count);
    // Seeded by the count alone, so the same description gives the same scatter on every bake. A
    // change in the number or order of draws would alter existing sounds.
    const auto draw = [&] { return static_cast<float>(random() % 1000) / 1000.0F; };
    std::vector<Note> notes;
    for (int i = 0; i < count; ++i) {
        // Each copy strays by up to half a slot around its even place, which keeps the copies in
        // order, and the first starts at once. With a count of 4, copy 2 and a draw of 0.75,
        // progress is 2.25 / 4 = 0.5625 and the gain below about 0.61.
        const float progress = i == 0 ? 0.0F : (static_cast<float>(i) + draw() - 0.5F) / static_cast<float>(count);
        const float transpose = std::exp2((2.0F * draw() - 1.0F) * semitones / 12.0F);
        notes.push_back({progress * time, length, transpose, 1.0F - 0.7F * progress});
    }
    return notes;
}

std::vector<Note> ReadNotes(const DataNode& layer, float sharedStep) {
    std::vector<Note> notes;
    if (layer.Has("notes") && layer.Has("scatter")) {
        layer["scatter"].Fail("A layer has either notes or a scatter.");
    } else if (layer.Has("notes")) {
        notes = ReadSequence(layer, ReadSeconds(layer["step"], sharedStep));
    } else if (layer.Has("scatter")) {
        notes = ReadScatter(layer["scatter"], ReadSeconds(layer["length"]));
    } else {
        // A single note at the layer's own pitch, which needs a length since there are no steps to
        // derive one from.
        notes = {{.length = ReadSeconds(layer["length"])}};
    }
    // Happens when the text holds nothing but rests and bars, or is empty.
    if (notes.empty()) {
        layer["notes"].Fail("There is no note to play.");
    }
    const float start = ReadNumber(layer["start"], 0.0F, longestSound, 0.0F);
    for (Note& note : notes) {
        // Shifts the whole layer before the check, so that the limit applies to the final end of
        // each note.
        note.start += start;
        if (note.start + note.length > longestSound) {
            layer.Fail("It lasts longer than {0} seconds.", longestSound);
        }
    }
    return notes;
}

Layer ReadLayer(const DataNode& node, float sharedStep) {
    node.AllowOnly({"wave", "pitch", "gain", "start", "length", "attack", "decay", "release", "fm", "vibrato",
                    "tremolo", "lowpass", "bandpass", "highpass", "resonance", "notes", "step", "repeat", "scatter"});
    const DataNode fm = node["fm"];
    fm.AllowOnly({"ratio", "depth", "decay"});
    const Sweep pitch = ReadSweep(node["pitch"]);
    return {
        .wave = node["wave"].As<Wave>(),
        .pitch = pitch.empty() ? Sweep{440.0F} : pitch,
        .gain = ReadNumber(node["gain"], 0.001F, 100.0F, 1.0F),
        .attack = ReadSeconds(node["attack"], 0.004F),
        .decay = ReadSeconds(node["decay"], 0.0F),
        .release = ReadSeconds(node["release"], 0.02F),
        .fm = {ReadNumber(fm["ratio"], 0.01F, 32.0F, 1.0F), ReadNumber(fm["depth"], 0.0F, 32.0F, 0.0F),
               ReadSeconds(fm["decay"], 0.0F)},
        .vibrato = ReadWobble(node["vibrato"], 24.0F),
        .tremolo = ReadWobble(node["tremolo"], 1.0F),
        .lowpass = ReadSweep(node["lowpass"]),
        .bandpass = ReadSweep(node["bandpass"]),
        .highpass = ReadSweep(node["highpass"]),
        .resonance = ReadNumber(node["resonance"], 0.3F, 30.0F, 0.7F),
        .notes = ReadNotes(node, sharedStep),
    };
}

}  // namespace

SoundDescription ReadSoundDescription(const DataNode& root) {
    root.AllowOnly({"layers", "step", "echo", "reverb", "level", "loop"});
    SoundDescription sound{
        .reverb = ReadNumber(root["reverb"], 0.0F, 1.0F, 0.0F),
        .level = ReadNumber(root["level"], -24.0F, 6.0F, 0.0F),
        .loop = ReadSeconds(root["loop"], 0.0F),
    };
    if (root.Has("echo")) {
        const DataNode echo = root["echo"];
        echo.AllowOnly({"delay", "feedback"});
        // Both values are required once there is an echo. Feedback stays below 1, so the echo dies
        // away and its length can be worked out.
        sound.echo = {ReadNumber(echo["delay"], shortestTime, 2.0F), ReadNumber(echo["feedback"], 0.01F, 0.9F)};
    }
    const float step = ReadSeconds(root["step"], 0.125F);
    for (const DataNode& layer : root["layers"].GetItems()) {
        sound.layers.push_back(ReadLayer(layer, step));
    }
    if (sound.layers.empty()) {
        root["layers"].Fail("A sound needs at least one layer.");
    }
    return sound;
}

}  // namespace Kestrova::Bake
