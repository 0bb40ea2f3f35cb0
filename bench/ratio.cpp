#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace velmora::bench {
namespace {

// The console table, plus each case's median real time per iteration over its repetitions (its
// one time when it ran once).
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}  // no colours: the output goes to logs
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
                median[name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> median;
};

}  // namespace

double Minimum(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

int RunAndPrintRatio(int argc, char** argv, const Ratio& ratio) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto m = reporter.median.find(ratio.measured);
    const auto b = reporter.median.find(ratio.baseline);
    if (m == reporter.median.end() || b == reporter.median.end() || b->second <= 0) {
        std::printf("ratio %s not measured goal %g\n", ratio.name.c_str(), ratio.goal);
        return 1;
    }
    std::printf("median %s %.0f ns, %s %.0f ns\n", ratio.measured.c_str(), m->second,
                ratio.baseline.c_str(), b->second);
    std::printf("ratio %s %.2f goal %g\n", ratio.name.c_str(), m->second / b->second, ratio.goal);
    return 0;
}

}  // namespace velmora::bench
