#!/usr/bin/env bash
# Builds the benchmarks (Release) in build-bench and prints the editor's ratios against plain
# baselines: the load against a plain read of the file, a write-back against a plain atomic
# rewrite, and the start of the editor to its first painted frame and its peak memory against a
# bare Qt 6 window (medians of <runs> alternating starts of each, offscreen platform).
#   bash scripts/bench.sh [runs]
set -euo pipefail
runs=${1:-15}
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
    -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen

build-bench/bench/bench_load --benchmark_min_time=1
build-bench/bench/bench_write --benchmark_min_time=2

game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
export XDG_RUNTIME_DIR="$game"
build-bench/tools/make_sample_saves/make_sample_saves "$game" >/dev/null

# One start of program "$@": prints "<ms> <peak kB>".
start() {
    BENCH_T0=$(date +%s%N) "$@" | sed -E 's/first_paint_ms=([0-9.]+) peak_rss_kb=([0-9]+)/\1 \2/'
}
: >"$game/bare" && : >"$game/editor"
for _ in $(seq "$runs"); do
    start build-bench/bench/startup_bare >>"$game/bare"
    start build-bench/bench/startup_editor "$game" >>"$game/editor"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bareMs=$(cut -d' ' -f1 "$game/bare" | median)
editorMs=$(cut -d' ' -f1 "$game/editor" | median)
bareKb=$(cut -d' ' -f2 "$game/bare" | median)
editorKb=$(cut -d' ' -f2 "$game/editor" | median)
echo "start-up to first painted frame, median of $runs: editor $editorMs ms, bare Qt window $bareMs ms"
awk -v e="$editorMs" -v b="$bareMs" 'BEGIN { printf "ratio first paint: %.2f (goal <= 1.15)\n", e / b }'
echo "peak RSS, median of $runs: editor $editorKb kB, bare Qt window $bareKb kB"
awk -v e="$editorKb" -v b="$bareKb" 'BEGIN { printf "ratio peak RSS: %.2f (goal <= 1.20)\n", e / b }'
