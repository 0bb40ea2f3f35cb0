#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for the given number of seconds, starting from its committed seed corpus
# in fuzz/corpus. Inputs that add coverage go to fuzz-out/<target>/, a crashing input to
# fuzz-out/<target>-crash-*; the script fails when a target finds one.
#   bash scripts/fuzz.sh <seconds per target>
set -euo pipefail
seconds=${1:?usage: scripts/fuzz.sh <seconds per target>}
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_GUI=OFF -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"

for target in fuzz_load fuzz_name_codec fuzz_number_text fuzz_write_back; do
    mkdir -p "fuzz-out/$target"
    echo "== $target, $seconds s"
    if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="fuzz-out/$target-" "fuzz-out/$target" "fuzz/corpus/$target" \
        >"fuzz-out/$target.log" 2>&1; then
        cat "fuzz-out/$target.log"
        exit 1
    fi
    grep -E "DONE|number_of_executed_units" "fuzz-out/$target.log"
done
