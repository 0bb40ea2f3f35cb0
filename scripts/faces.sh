#!/usr/bin/env bash
# Compares the Song/Ming faces the editor can draw 宋体 with: shows the window on the demo saves
# in each (offscreen platform), prints the captions, list rows and box texts each face cuts at the
# window's twip geometry, and writes a picture of the window per face into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" fonts-noto-cjk

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
    -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target face_fit make_sample_saves
# The offscreen platform on a 1920 x 1080 screen: its own (800 x 800) is smaller than the window.
export QT_QPA_PLATFORM=offscreen:configfile=$PWD/scripts/offscreen-1920x1080.json
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
export XDG_RUNTIME_DIR="$game"
build-bench/tools/make_sample_saves/make_sample_saves "$game" >/dev/null
build-bench/bench/face_fit "$game" docs
