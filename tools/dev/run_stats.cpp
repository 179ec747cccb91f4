/*
 * Collects the measurements of a scripted run and writes them as JSON. Each frame's times are
 * counted in logarithmic bins, from which the percentiles are read later, while two bounded heaps
 * keep the details of the slowest frames, one for all frames and one for those the player saw. The
 * frame count ties these together: it numbers the kept frames and decides how many of them the
 * report lists, so counts and heaps have to be reset together. Memory figures come from the Linux
 * process status and are 0 where that cannot be read.
 */
#include "dev/run_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/async/event.h"
#include "engine/async/frame.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/inject/subscription_count.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace Kestrova::Dev {
namespace {

/// The shortest time that gets a bin of its own, the growth from one bin to the next, and the bins, which reach
/// past 100 s.
constexpr double shortestBinnedMs = 1e-4;
constexpr double binGrowth = 1.005;
// 1.005 to the power of 4200 is about 1.25e9, which puts the last edge near 125,000 ms. A smaller
// growth would need more bins for the same reach.
constexpr std::size_t binCount = 4200;

// The inverse of the bin choice in FrameTimes::Add; both have to use the same start and growth, or
// percentiles would be read from the wrong edges.
double UpperEdge(std::size_t bin) {
    return shortestBinnedMs * std::pow(binGrowth, static_cast<double>(bin + 1));
}

Engine::Json PhasesJson(const Engine::FramePhaseTimes& phases) {
    Engine::Json json = Engine::Json::Object();
    for (std::size_t phase = 0; phase < phases.size(); ++phase) {
        json.Set(Engine::GetFramePhaseName(static_cast<Engine::FramePhase>(phase)), phases[phase]);
    }
    return json;
}

/// A figure in kibibytes of /proc/self/status, such as "VmRSS", in mebibytes.
double ReadStatusMb(std::string_view field) {
    try {
        for (const std::string& line : Engine::Split(Engine::ReadFile("/proc/self/status"), '\n')) {
            // The colon has to follow the name directly, so that a longer name with the same
            // beginning does not match. A line "VmRSS: 204800 kB" gives "204800" and so 200.0.
            if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
                const std::string_view rest = std::string_view(line).substr(field.size() + 1);
                const std::string kilobytes = Engine::Trim(rest.substr(0, rest.find("kB")));
                return Engine::ParseDouble(kilobytes).value_or(0.0) / 1024.0;
            }
        }
    } catch (const std::exception&) {
        // Another system: the figure is unknown.
    }
    return 0.0;
}

}  // namespace

void FrameTimes::Add(double milliseconds) {
    // The bins are made with the first frame, so an unused object holds no bin memory. Clear keeps
    // them at full size and only sets them to zero.
    if (bins.empty()) {
        bins.resize(binCount);
    }
    // Times at or below the shortest stay in bin 0, which also keeps zero away from the logarithm.
    // As an example, 10 ms is 100,000 times the shortest, and ln(100000) / ln(1.005) is about
    // 2308.3, so it goes into bin 2308, whose upper edge is about 10.033 ms.
    std::size_t bin = 0;
    if (milliseconds > shortestBinnedMs) {
        bin = static_cast<std::size_t>(std::floor(std::log(milliseconds / shortestBinnedMs) / std::log(binGrowth)));
        bin = std::min(bin, binCount - 1);
    }
    ++bins[bin];
    ++count;
    longest = std::max(longest, milliseconds);
}

void FrameTimes::Clear() {
    std::ranges::fill(bins, 0U);
    count = 0;
    longest = 0.0;
}

double FrameTimes::Percentile(double share) const {
    if (count == 0) {
        return 0.0;
    }
    // For 150 frames, a share of 0.99 gives 148.5, rounded up to rank 149, and the median has rank
    // 75. The clamp keeps a share of 0 at the first frame.
    const auto rank =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(share * static_cast<double>(count))), 1, count);
    std::size_t below = 0;
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
        below += bins[bin];
        // The first bin at which the running total reaches the rank holds the wanted frame.
        // Capping its edge at the longest time makes a single frame of 10 ms report 10, not
        // 10.033.
        if (below >= rank) {
            // The last bin has no upper edge.
            return bin + 1 == bins.size() ? longest : std::min(UpperEdge(bin), longest);
        }
    }
    return longest;
}

Engine::Json FrameTimes::Summarize() const {
    Engine::Json summary = Engine::Json::Object();
    summary.Set("median", Percentile(0.5));
    summary.Set("p99", Percentile(0.99));
    summary.Set("max", longest);
    return summary;
}

bool RunStats::IsAmongSlowest(const std::vector<SlowFrame>& frames, double milliseconds) {
    // The front of the heap is the fastest frame kept, the one that a new frame has to beat. A tie
    // with it does not get in once the heap is full.
    return frames.size() < keptSlowFrames || milliseconds > frames.front().simulationMs;
}

// Call this only after IsAmongSlowest has said yes: a full heap drops its fastest frame without
// comparing it with the new one.
void RunStats::Keep(std::vector<SlowFrame>& frames, const SlowFrame& frame) {
    // The standard heap puts the greatest element in front, so the comparison is turned round to
    // bring the shortest time there.
    const auto faster = [](const SlowFrame& a, const SlowFrame& b) { return a.simulationMs > b.simulationMs; };
    if (frames.size() == keptSlowFrames) {
        std::ranges::pop_heap(frames, faster);
        frames.pop_back();
    }
    frames.push_back(frame);
    std::ranges::push_heap(frames, faster);
}

void RunStats::AddFrame(const Engine::FrameTiming& timing, bool covered, std::string_view scene) {
    const bool slow = IsAmongSlowest(slowFrames, timing.simulationMs);
    // Frames in view have a threshold of their own. Otherwise long frames behind a splash could
    // fill the list and hide the slowest that the player saw.
    const bool slowInView = !covered && IsAmongSlowest(slowUncoveredFrames, timing.simulationMs);
    // The scene's name is copied only for a frame that is kept.
    if (slow || slowInView) {
        // The number is the count before this frame is added, so the first frame is 0; adding the
        // time earlier would shift every number by one.
        const SlowFrame frame{.frame = simulationMs.Count(),
                              .simulationMs = timing.simulationMs,
                              .phasesMs = timing.phasesMs,
                              .scene = std::string(scene),
                              .covered = covered};
        if (slow) {
            Keep(slowFrames, frame);
        }
        if (slowInView) {
            Keep(slowUncoveredFrames, frame);
        }
    }
    simulationMs.Add(timing.simulationMs);
    renderMs.Add(timing.renderMs);
    if (!covered) {
        uncoveredSimulationMs.Add(timing.simulationMs);
    }
    for (std::size_t phase = 0; phase < phasesMs.size(); ++phase) {
        phasesMs[phase].Add(timing.phasesMs[phase]);
    }
}

void RunStats::ResetFrames() {
    simulationMs.Clear();
    renderMs.Clear();
    uncoveredSimulationMs.Clear();
    for (FrameTimes& phase : phasesMs) {
        phase.Clear();
    }
    slowFrames.clear();
    slowUncoveredFrames.clear();
}

// The two peaks are kept apart and may come from different frames.
void RunStats::AddDrawing(const Engine::FrameStats& drawing) {
    maxDrawCalls = std::max(maxDrawCalls, drawing.drawCalls);
    maxTriangles = std::max(maxTriangles, drawing.triangles);
}

// Takes the heap as a copy, because sorting and cutting it would destroy the order that Keep
// relies on if more frames follow.
Engine::Json RunStats::SlowestJson(std::vector<SlowFrame> frames, std::size_t count) {
    // Those at or above the 99th percentile by nearest rank are the count less its rank, and one.
    const std::size_t rank = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(0.99 * count)), 1);
    std::ranges::sort(frames, std::ranges::greater{}, &SlowFrame::simulationMs);
    // With 150 frames the rank is 149, which leaves 2 entries. With 10,000 it is 9900, which asks
    // for 101, but the heap holds at most 64. No frames give rank 1 and an empty list.
    frames.resize(std::min(frames.size(), count >= rank ? count - rank + 1 : 0));
    // Back into playing order, which can only happen after the cut, since the cut needs the
    // slowest in front.
    std::ranges::sort(frames, std::ranges::less{}, &SlowFrame::frame);
    Engine::Json slow = Engine::Json::Array();
    for (const SlowFrame& frame : frames) {
        Engine::Json entry = Engine::Json::Object();
        entry.Set("frame", frame.frame);
        entry.Set("simulationMs", frame.simulationMs);
        entry.Set("phasesMs", PhasesJson(frame.phasesMs));
        entry.Set("scene", frame.scene);
        entry.Set("covered", frame.covered);
        slow.PushBack(std::move(entry));
    }
    return slow;
}

Engine::Json RunStats::ToJson() const {
    Engine::Json stats = Engine::Json::Object();
    stats.Set("frames", simulationMs.Count());
    stats.Set("simulationMs", simulationMs.Summarize());
    stats.Set("renderMs", renderMs.Summarize());
    stats.Set("uncoveredSimulationMs", uncoveredSimulationMs.Summarize());
    Engine::Json phases = Engine::Json::Object();
    for (std::size_t phase = 0; phase < phasesMs.size(); ++phase) {
        phases.Set(Engine::GetFramePhaseName(static_cast<Engine::FramePhase>(phase)), phasesMs[phase].Summarize());
    }
    stats.Set("phasesMs", std::move(phases));
    stats.Set("slowestFrames", SlowestJson(slowFrames, simulationMs.Count()));
    // The percentile is taken among the uncovered frames alone, but the frame numbers count
    // covered ones too, so a frame in both lists has the same number.
    stats.Set("slowestUncoveredFrames", SlowestJson(slowUncoveredFrames, uncoveredSimulationMs.Count()));
    stats.Set("maxDrawCalls", maxDrawCalls);
    stats.Set("maxTriangles", maxTriangles);
    stats.Set("peakRssMb", GetPeakRssMb());
    Engine::Json arrivals = Engine::Json::Array();
    for (const HomeCounts& counts : atHome) {
        Engine::Json arrival = Engine::Json::Object();
        arrival.Set("objects", counts.objects);
        arrival.Set("tasks", counts.tasks);
        arrival.Set("tweens", counts.tweens);
        arrival.Set("listeners", counts.listeners);
        arrival.Set("eventListeners", counts.eventListeners);
        arrival.Set("rssMb", counts.rssMb);
        arrivals.PushBack(std::move(arrival));
    }
    stats.Set("atHome", std::move(arrivals));
    return stats;
}

HomeCounts HomeCounts::Take(Engine::Application& application) {
    Engine::World& world = application.GetWorld();
    std::vector<Engine::Scene*> scenes = world.GetScenes();
    // This adds to the local list only; the persistent scene is counted along with the open ones,
    // so objects that pile up there show as well.
    scenes.push_back(&world.GetPersistentScene());
    std::int64_t objects = 0;
    for (const Engine::Scene* scene : scenes) {
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i) {
            scene->GetRoot(i).VisitTree(true, [&objects](const Engine::Object& /*object*/) {
                ++objects;
                return true;
            });
        }
    }
    return {.objects = objects,
            .tasks = Engine::Frame::CountLive(),
            .tweens = static_cast<std::int64_t>(application.GetTweens().CountAlive()),
            .listeners = Engine::CountLiveSubscriptions(),
            .eventListeners = Engine::CountLiveEventListeners(),
            .rssMb = GetRssMb()};
}

// VmHWM is the kernel's own high-water mark, so it includes peaks between two readings, which
// sampling VmRSS would miss.
double GetPeakRssMb() {
    return ReadStatusMb("VmHWM");
}

double GetRssMb() {
    return ReadStatusMb("VmRSS");
}

}  // namespace Kestrova::Dev
