#!/usr/bin/env bash
# Builds Velmora from nothing and runs every test: the code-page tables against their generator,
# the full build under the offscreen Qt platform (with its installation into a temporary folder and
# its Debian package, each checked), then the core and its tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build of the core with its tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${TABLE_PACKAGES[@]}" "${STRESS_PACKAGES[@]}" \
    libbenchmark-dev xvfb xauth clang libclang-rt-14-dev desktop-file-utils appstream strace

# The committed code-page tables are what the generator makes, and their counts hold.
python3 tools/gen_code_tables/gen_code_tables.py --check
# So is the tests' GBK table.
python3 tools/gen_gbk_table/gen_gbk_table.py --check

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

# The core and its tests built for Windows with mingw-w64, run under wine.
bash scripts/build-windows.sh
