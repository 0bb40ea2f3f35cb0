#!/usr/bin/env bash
# Builds the benchmarks (Release) in build-bench and prints the editor's ratios against baselines
# measured in the same run:
#   load         the load of a save, against a plain read of its bytes
#   write_back   a write-back of an official, against a plain atomic rewrite of the file
#   first_paint  the editor's start to its first painted frame, against a bare window showing one
#                label of CJK text in the editor's font (offscreen platform)
#   peak_rss     the peak memory of the same starts
#   first_paint_2x, peak_rss_2x   the same on a screen at 200 %, the label drawn in the face the
#                editor picks there
# Benchmark times are medians of interleaved repetitions; start-up figures are medians of starts
# that alternate editor and baseline. A bare Qt window is started too, for information. The last
# lines are one `ratio <name> <value> goal <goal>` each.
#   bash scripts/bench.sh [starts] [repetitions]
set -euo pipefail
starts=${1:-15}
repetitions=${2:-15}
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
    -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)"
# The offscreen platform on a 1920 x 1080 screen: its own (800 x 800) is smaller than the window.
export QT_QPA_PLATFORM=offscreen:configfile=$PWD/scripts/offscreen-1920x1080.json

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"

for program in $(find build-bench/bench -maxdepth 1 -type f -executable -name "bench_*" | sort); do
    "$program" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_display_aggregates_only=true --benchmark_min_time=0.5 | tee -a "$work/ratios"
done

game="$work/game"
mkdir "$game"
build-bench/tools/make_sample_saves/make_sample_saves "$game" >/dev/null

# One start of a probe: appends "<ms> <peak kB>" to $work/<probe>.
start() {
    local probe=$1
    shift
    BENCH_T0=$(date +%s%N) "build-bench/bench/startup_$probe" "$@" |
        sed -E 's/first_paint_ms=([0-9.]+) peak_rss_kb=([0-9]+)/\1 \2/' >>"$work/$probe"
}
# The same on a 3840 x 2160 screen at 200 %: appends to $work/<probe>_2x.
start_2x() {
    local probe=$1
    shift
    BENCH_T0=$(date +%s%N) QT_QPA_PLATFORM=offscreen:configfile=$PWD/scripts/offscreen-3840x2160-200.json \
        "build-bench/bench/startup_$probe" "$@" |
        sed -E 's/first_paint_ms=([0-9.]+) peak_rss_kb=([0-9]+)/\1 \2/' >>"$work/${probe}_2x"
}
# A first start of each warms the disk cache; it is not counted.
start editor "$game" && start label && start bare && start_2x editor "$game" && start_2x label
for probe in editor label bare editor_2x label_2x; do : >"$work/$probe"; done
for round in $(seq "$starts"); do
    if ((round % 2)); then
        start editor "$game" && start label && start_2x editor "$game" && start_2x label
    else
        start label && start editor "$game" && start_2x label && start_2x editor "$game"
    fi
    start bare
done

# Prints the median and the minimum of one column of a probe's starts: "<median> <min>".
stats() {
    cut -d' ' -f"$2" "$work/$1" | sort -n |
        awk '{ v[NR] = $1 } END { print ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1] }'
}
read -r editorMs editorMsMin < <(stats editor 1)
read -r labelMs labelMsMin < <(stats label 1)
read -r bareMs bareMsMin < <(stats bare 1)
read -r editorKb editorKbMin < <(stats editor 2)
read -r labelKb labelKbMin < <(stats label 2)
read -r bareKb bareKbMin < <(stats bare 2)
echo "start to first painted frame, $starts starts each (median, min):" \
    "editor $editorMs ms, $editorMsMin ms; CJK label window $labelMs ms, $labelMsMin ms;" \
    "bare window $bareMs ms, $bareMsMin ms"
echo "peak RSS, same starts (median, min):" \
    "editor $editorKb kB, $editorKbMin kB; CJK label window $labelKb kB, $labelKbMin kB;" \
    "bare window $bareKb kB, $bareKbMin kB"
awk -v e="$editorMs" -v b="$bareMs" -v ek="$editorKb" -v bk="$bareKb" 'BEGIN {
    printf "for information, against the bare window: first paint %.2f, peak RSS %.2f\n", e / b, ek / bk }'

grep '^ratio ' "$work/ratios"
awk -v e="$editorMs" -v b="$labelMs" 'BEGIN { printf "ratio first_paint %.2f goal 1.6\n", e / b }'
awk -v e="$editorKb" -v b="$labelKb" 'BEGIN { printf "ratio peak_rss %.2f goal 1.3\n", e / b }'
read -r editorMs2x editorMs2xMin < <(stats editor_2x 1)
read -r labelMs2x labelMs2xMin < <(stats label_2x 1)
read -r editorKb2x editorKb2xMin < <(stats editor_2x 2)
read -r labelKb2x labelKb2xMin < <(stats label_2x 2)
echo "at 200 %, same rounds (median, min): first painted frame: editor $editorMs2x ms," \
    "$editorMs2xMin ms; CJK label window $labelMs2x ms, $labelMs2xMin ms; peak RSS: editor" \
    "$editorKb2x kB, $editorKb2xMin kB; CJK label window $labelKb2x kB, $labelKb2xMin kB"
awk -v e="$editorMs2x" -v b="$labelMs2x" 'BEGIN { printf "ratio first_paint_2x %.2f goal 1.6\n", e / b }'
awk -v e="$editorKb2x" -v b="$labelKb2x" 'BEGIN { printf "ratio peak_rss_2x %.2f goal 1.3\n", e / b }'
