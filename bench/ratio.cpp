#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace velmora::bench {
namespace {

// The console table, plus each case's real time per iteration by name.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}  // no colours: the output goes to logs
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTime[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> realTime;
    std::map<std::string, double> cpuTime;
};

}  // namespace

int RunAndPrintRatio(int argc, char** argv, const std::string& measured,
                     const std::string& baseline, double goal) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto m = reporter.realTime.find(measured);
    const auto b = reporter.realTime.find(baseline);
    if (m == reporter.realTime.end() || b == reporter.realTime.end() || b->second <= 0) {
        std::printf("ratio %s / %s: not measured\n", measured.c_str(), baseline.c_str());
        return 1;
    }
    std::printf("ratio %s / %s: %.2f (goal <= %.2f); in CPU time %.2f\n", measured.c_str(),
                baseline.c_str(), m->second / b->second, goal,
                reporter.cpuTime[measured] / reporter.cpuTime[baseline]);
    return 0;
}

}  // namespace velmora::bench
