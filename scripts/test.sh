#!/usr/bin/env bash
# Builds Velmora from nothing and runs every test: the code-page tables against their generator,
# the full build under the offscreen Qt platform (with its installation into a temporary folder and
# its Debian package, each checked), then the core and its tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${TABLE_PACKAGES[@]}" "${STRESS_PACKAGES[@]}" \
    libbenchmark-dev xvfb xauth clang libclang-rt-14-dev desktop-file-utils appstream strace

# The committed code-page tables are what the generator makes, and their counts hold.
python3 tools/gen_code_tables/gen_code_tables.py --check

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON -DVELMORA_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=ON -DVELMORA_GUI=OFF \
    -DVELMORA_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

# A short run of every fuzz target from its seed corpus.
bash scripts/fuzz.sh 10
