#include "dev/run_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"

namespace Kestrova::Dev {
namespace {

/// The value below which `share` of the values lie, by nearest rank; 0 for no values.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::ranges::sort(values);
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

Engine::Json Summary(const std::vector<double>& values) {
    Engine::Json summary = Engine::Json::Object();
    summary.Set("median", Percentile(values, 0.5));
    summary.Set("p99", Percentile(values, 0.99));
    summary.Set("max", Percentile(values, 1.0));
    return summary;
}

Engine::Json PhasesJson(const Engine::FramePhaseTimes& phases) {
    Engine::Json json = Engine::Json::Object();
    for (std::size_t phase = 0; phase < phases.size(); ++phase) {
        json.Set(Engine::GetFramePhaseName(static_cast<Engine::FramePhase>(phase)), phases[phase]);
    }
    return json;
}

}  // namespace

void RunStats::AddFrame(const Engine::FrameTiming& timing) {
    simulationMs.push_back(timing.simulationMs);
    renderMs.push_back(timing.renderMs);
    phasesMs.push_back(timing.phasesMs);
}

void RunStats::ResetFrames() {
    simulationMs.clear();
    renderMs.clear();
    phasesMs.clear();
}

void RunStats::AddDrawing(const Engine::FrameStats& drawing) {
    maxDrawCalls = std::max(maxDrawCalls, drawing.drawCalls);
    maxTriangles = std::max(maxTriangles, drawing.triangles);
}

Engine::Json RunStats::ToJson() const {
    Engine::Json stats = Engine::Json::Object();
    stats.Set("frames", simulationMs.size());
    stats.Set("simulationMs", Summary(simulationMs));
    stats.Set("renderMs", Summary(renderMs));
    Engine::Json phases = Engine::Json::Object();
    for (std::size_t phase = 0; phase < static_cast<std::size_t>(Engine::FramePhase::Count); ++phase) {
        std::vector<double> values;
        values.reserve(phasesMs.size());
        for (const Engine::FramePhaseTimes& frame : phasesMs) {
            values.push_back(frame[phase]);
        }
        phases.Set(Engine::GetFramePhaseName(static_cast<Engine::FramePhase>(phase)), Summary(values));
    }
    stats.Set("phasesMs", std::move(phases));
    const double slow = Percentile(simulationMs, 0.99);
    Engine::Json slowest = Engine::Json::Array();
    for (std::size_t frame = 0; frame < simulationMs.size(); ++frame) {
        if (simulationMs[frame] >= slow) {
            Engine::Json entry = Engine::Json::Object();
            entry.Set("frame", frame);
            entry.Set("simulationMs", simulationMs[frame]);
            entry.Set("phasesMs", PhasesJson(phasesMs[frame]));
            slowest.PushBack(std::move(entry));
        }
    }
    stats.Set("slowestFrames", std::move(slowest));
    stats.Set("maxDrawCalls", maxDrawCalls);
    stats.Set("maxTriangles", maxTriangles);
    // The game has no home to arrive at yet.
    stats.Set("peakRssMb", GetPeakRssMb());
    stats.Set("atHome", Engine::Json::Array());
    return stats;
}

double GetPeakRssMb() {
    try {
        for (const std::string& line : Engine::Split(Engine::ReadFile("/proc/self/status"), '\n')) {
            if (line.starts_with("VmHWM:")) {
                const std::string kilobytes = Engine::Trim(std::string_view(line).substr(6, line.find("kB") - 6));
                return Engine::ParseDouble(kilobytes).value_or(0.0) / 1024.0;
            }
        }
    } catch (const std::exception&) {
        // Another system: the figure is unknown.
    }
    return 0.0;
}

}  // namespace Kestrova::Dev
