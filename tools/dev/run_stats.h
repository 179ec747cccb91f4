#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
class Application;
struct FrameTiming;
struct FrameStats;
}  // namespace Engine

namespace Kestrova::Dev {

/// What stands in the game at one arrival home, to tell whether anything piles up from one visit to the next.
struct HomeCounts {
    /// Objects of the open scenes and the persistent one, active or not; coroutines alive in the process; tweens that
    /// have not ended; subscriptions to signals that the buses hold; listeners that the events of the process hold;
    /// the memory that the process holds, in mebibytes.
    std::int64_t objects = 0;
    std::int64_t tasks = 0;
    std::int64_t tweens = 0;
    std::int64_t listeners = 0;
    std::int64_t eventListeners = 0;
    double rssMb = 0.0;

    static HomeCounts Take(Engine::Application& application);
};

/// Times of frames in milliseconds, counted in bins each 0.5 % wider than the one before, so that a run of any length
/// holds the same memory; its percentiles come within 0.5 % of the times themselves (all times under 0.1 µs share the
/// first bin, and those over 100 s the last), and the longest is exact.
class FrameTimes {
public:
    void Add(double milliseconds);
    void Clear();
    std::size_t Count() const { return count; }
    /// The time below which `share` of the frames lie, by nearest rank: the upper edge of its bin, at most the
    /// longest time; 0 for no frames.
    double Percentile(double share) const;
    /// `median`, `p99` and `max`.
    Engine::Json Summarize() const;

private:
    std::vector<std::uint32_t> bins;
    std::size_t count = 0;
    double longest = 0.0;
};

/// What a scripted run measures, written as the JSON of `--stats`.
class RunStats {
public:
    /// A frame; `covered` when a splash or the screen fader hid it from the player; `scene`, the active scene's name.
    void AddFrame(const Engine::FrameTiming& timing, bool covered, std::string_view scene = {});
    /// Forgets the frames so far, so that the timings stand for what runs after, such as a fight without the
    /// loading before it. The drawing's peaks and the memory's stay.
    void ResetFrames();
    /// What a frame that was drawn cost the graphics.
    void AddDrawing(const Engine::FrameStats& drawing);
    void AddHomeArrival(const HomeCounts& counts) { atHome.push_back(counts); }

    /// `frames`; `simulationMs` and `renderMs`, each with `median`, `p99` and `max`, and `uncoveredSimulationMs`, the
    /// same of the frames that the player saw; `phasesMs`, the same for each phase of the frame loop;
    /// `slowestFrames`, the frames whose simulation took the 99th percentile or longer by nearest rank (at most the
    /// `keptSlowFrames` slowest), in their order, each with its number (from 0 at the last reset), its simulation and
    /// its phases, its scene and whether it was covered; `slowestUncoveredFrames`, the same of the frames that the
    /// player saw, at or above their own 99th percentile; `maxDrawCalls`, `maxTriangles`, `peakRssMb`; and `atHome`,
    /// one entry for each arrival at home.
    Engine::Json ToJson() const;

    static constexpr std::size_t keptSlowFrames = 64;

private:
    struct SlowFrame {
        std::size_t frame = 0;
        double simulationMs = 0.0;
        Engine::FramePhaseTimes phasesMs{};
        std::string scene;
        bool covered = false;
    };

    /// Whether a frame of that time is one of the `keptSlowFrames` slowest so far of `frames`, a heap.
    static bool IsAmongSlowest(const std::vector<SlowFrame>& frames, double milliseconds);
    /// Puts it among them in place of the fastest.
    static void Keep(std::vector<SlowFrame>& frames, const SlowFrame& frame);
    /// Those of `frames` at or above the 99th percentile of `count` frames, in their order.
    static Engine::Json SlowestJson(std::vector<SlowFrame> frames, std::size_t count);

    FrameTimes simulationMs;
    FrameTimes renderMs;
    FrameTimes uncoveredSimulationMs;
    std::array<FrameTimes, static_cast<std::size_t>(Engine::FramePhase::Count)> phasesMs;
    /// The slowest frames so far, the fastest of them first, as a heap.
    std::vector<SlowFrame> slowFrames;
    std::vector<SlowFrame> slowUncoveredFrames;
    int maxDrawCalls = 0;
    std::int64_t maxTriangles = 0;
    std::vector<HomeCounts> atHome;
};

/// The most memory that the process has held at once, and what it holds now, in mebibytes; 0 where that is unknown.
double GetPeakRssMb();
double GetRssMb();

}  // namespace Kestrova::Dev
