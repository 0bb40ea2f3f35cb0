// For the start-up probes: once the watched window has painted its first frame, prints how long
// the process took to get there and its peak memory, then quits. The start is the wall-clock time
// in nanoseconds that scripts/bench.sh puts into BENCH_T0 just before it starts the program.
#pragma once

class QWidget;

namespace velmora::bench {

void ReportFirstPaint(QWidget& window);

}  // namespace velmora::bench
