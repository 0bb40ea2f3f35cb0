// Runs the Google Benchmark cases registered in a program and prints, after the usual table, the
// ratio of one case's real time to a baseline case's, measured in this one run (and the ratio of
// their CPU times, which a busy machine disturbs less).
#pragma once

#include <string>

namespace velmora::bench {

// Returns the process exit code. `goal` is the ratio the program aims to stay under.
int RunAndPrintRatio(int argc, char** argv, const std::string& measured,
                     const std::string& baseline, double goal);

}  // namespace velmora::bench
