#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor on the demo saves, started by scripts/run.sh's steps on a
# virtual X display and captured by scripts/capture.sh; and docs/screenshot-200.png, the same on a
# display scaled to 200 %.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target velmora make_sample_saves
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp build-run/app/velmora "$game/"
build-run/tools/make_sample_saves/make_sample_saves "$game" >/dev/null
mkdir -p docs
bash scripts/capture.sh docs/screenshot.png "$game/velmora"
CAPTURE_SCALE=200 bash scripts/capture.sh docs/screenshot-200.png "$game/velmora"
echo "Wrote docs/screenshot.png and docs/screenshot-200.png"
