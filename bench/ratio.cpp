/*
 * Runs every registered benchmark through a reporter that stores each case's median real time by
 * name. The main ratio and each informational one then look up their measured and baseline medians
 * in that map. If the main ratio lacks either median, the program prints a "not measured" line and
 * exits 1. An informational ratio without both medians is skipped without a line.
 */
#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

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
            // A case stopped by SkipWithError is left out, so a ratio that uses it reports "not
            // measured".
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            // Both branches key by run_name.str(), so a case's median sits under one name whether
            // it was repeated or not.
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
    // An empty set of repetitions gives 0.
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

int RunAndPrintRatio(int argc, char** argv, const Ratio& ratio,
                     const std::vector<Ratio>& informational) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto medianOf = [&reporter](const Ratio& r) -> std::optional<std::pair<double, double>> {
        const auto m = reporter.median.find(r.measured);
        const auto b = reporter.median.find(r.baseline);
        // A baseline of 0 or less counts as missing, which keeps the division below from dividing
        // by zero.
        if (m == reporter.median.end() || b == reporter.median.end() || b->second <= 0) return {};
        return std::pair{m->second, b->second};
    };
    const auto measured = medianOf(ratio);
    if (!measured) {
        std::printf("ratio %s not measured goal %g\n", ratio.name.c_str(), ratio.goal);
        return 1;
    }
    const auto [m, b] = *measured;
    std::printf("median %s %.0f ns, %s %.0f ns\n", ratio.measured.c_str(), m,
                ratio.baseline.c_str(), b);
    for (const Ratio& other : informational) {
        if (const auto times = medianOf(other)) {
            std::printf("for information: %s %.2f (%s against %s)\n", other.name.c_str(),
                        times->first / times->second, other.measured.c_str(),
                        other.baseline.c_str());
        }
    }
    // Example: medians of 1500 ns and 1000 ns print 1.50; the exit code stays 0 even when the
    // ratio is above the goal.
    std::printf("ratio %s %.2f goal %g\n", ratio.name.c_str(), m / b, ratio.goal);
    return 0;
}

}  // namespace velmora::bench
