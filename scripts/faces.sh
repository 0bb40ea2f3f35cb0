#!/usr/bin/env bash
# Compares the Song/Ming faces the editor can draw 宋体 with: shows the window on the demo saves
# in each (offscreen platform) at 100, 125, 150 and 200 %, prints the captions, list rows and box
# texts each face cuts, and writes a picture of the window per face at 100 % into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" fonts-noto-cjk

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
    -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target face_fit make_sample_saves
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
export XDG_RUNTIME_DIR="$game"
build-bench/tools/make_sample_saves/make_sample_saves "$game" >/dev/null
# Each scale on a 3840 x 2160 screen of Qt's offscreen platform, scaled as a desktop's font dpi
# (Xft.dpi) scales it; pictures at 1x only.
status=0
for dpi in 96 120 144 192; do
    echo "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": 3840," \
        "\"height\": 2160, \"logicalDpi\": $dpi, \"logicalBaseDpi\": 96}]}" >"$game/screen.json"
    QT_QPA_PLATFORM="offscreen:configfile=$game/screen.json" build-bench/bench/face_fit "$game" docs ||
        status=1
done
exit "$status"
