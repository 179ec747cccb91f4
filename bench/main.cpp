#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/results.h"
#include "engine/core/log.h"

namespace {

/// Shows the runs as the console does, and keeps their figures for the ratios.
class Recorder final : public benchmark::ConsoleReporter {
public:
    explicit Recorder(Bench::Results& results)
        : ConsoleReporter(isatty(STDOUT_FILENO) == 1 ? OO_Defaults : OO_Tabular), results(results) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || median) && !run.error_occurred) {
                const std::string name = run.run_name.str();
                results.seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                for (const auto& [counter, value] : run.counters) {
                    results.counters[name][counter] = value.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Bench::Results& results;
};

}  // namespace

int main(int argc, char** argv) {
    // The applications that the benchmarks build would log over the figures.
    Engine::Log::SetStandardOutput(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Bench::Results results;
    Recorder recorder(results);
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    Bench::PrintRatios(results);
    return 0;
}
