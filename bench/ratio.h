// Runs the Google Benchmark cases registered in a program and prints, after the usual table, one
// line `ratio <name> <value> goal <goal>`: the median real time of one case over a baseline case's,
// both measured in this one run. Run with --benchmark_repetitions and
// --benchmark_enable_random_interleaving for medians over interleaved repetitions.
#pragma once

#include <string>
#include <vector>

namespace velmora::bench {

struct Ratio {
    std::string name;      // as printed on the ratio line
    std::string measured;  // the benchmark case measured ...
    std::string baseline;  // ... against this one
    double goal;           // the ratio it aims to stay under
};

// The smallest of a case's repetitions, reported beside Google Benchmark's mean and median:
// BENCHMARK(Case)->ComputeStatistics("min", Minimum).
double Minimum(const std::vector<double>& values);

// Returns the process exit code. Each of `informational` is printed after it as a line
// `for information: <name> <value>`, against no goal.
int RunAndPrintRatio(int argc, char** argv, const Ratio& ratio,
                     const std::vector<Ratio>& informational = {});

}  // namespace velmora::bench
