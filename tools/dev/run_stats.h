#pragma once

#include <vector>

#include "engine/core/json.h"

namespace Engine {
struct FrameTiming;
}

namespace Kestrova::Dev {

/// What a scripted run measures, written as the JSON of `--stats`.
class RunStats {
public:
    void AddFrame(const Engine::FrameTiming& timing);

    /// `frames`; `simulationMs` and `renderMs`, each with `median`, `p99` and `max`; `maxDrawCalls`, `maxTriangles`,
    /// `peakRssMb`; and `atHome`, one entry for each arrival at home.
    Engine::Json ToJson() const;

private:
    std::vector<double> simulationMs;
    std::vector<double> renderMs;
};

/// The most memory that the process has held at once, in mebibytes.
double GetPeakRssMb();

}  // namespace Kestrova::Dev
