#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor on the demo saves, started by scripts/run.sh's steps on a
# virtual X display and captured with ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target velmora make_sample_saves
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp build-run/app/velmora "$game/"
build-run/tools/make_sample_saves/make_sample_saves "$game" >/dev/null
mkdir -p docs

# Runs inside the virtual display: start the editor, wait for its window, let it paint, capture.
capture='
    cd "$1" && ./velmora &
    editor=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Velmora$" | head -n 1)
    sleep 1
    import -window "$window" "$2"
    kill "$editor"
    wait "$editor" || true
'
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$capture" capture "$game" "$(pwd)/docs/screenshot.png"
echo "Wrote docs/screenshot.png"
