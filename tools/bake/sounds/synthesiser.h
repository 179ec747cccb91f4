#pragma once

#include <vector>

namespace Kestrova::Bake {

struct SoundDescription;

inline constexpr int sampleRate = 44100;

/// Plays a description into mono samples within (-1, 1). The same description always gives the same samples.
std::vector<float> Synthesise(const SoundDescription& sound);

}  // namespace Kestrova::Bake
