#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
struct FrameTiming;
struct FrameStats;
}  // namespace Engine

namespace Kestrova::Dev {

/// What a scripted run measures, written as the JSON of `--stats`.
class RunStats {
public:
    void AddFrame(const Engine::FrameTiming& timing);
    /// Forgets the frames so far, so that the timings stand for what runs after, such as a fight without the
    /// loading before it. The drawing's peaks and the memory's stay.
    void ResetFrames();
    /// What a frame that was drawn cost the graphics.
    void AddDrawing(const Engine::FrameStats& drawing);

    /// `frames`; `simulationMs` and `renderMs`, each with `median`, `p99` and `max`; `phasesMs`, the same for each
    /// phase of the frame loop; `slowestFrames`, the frames whose simulation took the 99th percentile or longer, each
    /// with its number (from 0 at the last reset), its simulation and its phases; `maxDrawCalls`, `maxTriangles`,
    /// `peakRssMb`; and `atHome`, one entry for each arrival at home.
    Engine::Json ToJson() const;

private:
    std::vector<double> simulationMs;
    std::vector<double> renderMs;
    std::vector<Engine::FramePhaseTimes> phasesMs;
    int maxDrawCalls = 0;
    std::int64_t maxTriangles = 0;
};

/// The most memory that the process has held at once, in mebibytes.
double GetPeakRssMb();

}  // namespace Kestrova::Dev
