#!/usr/bin/env bash
# Builds the editor, puts a copy of it into ./demo/ with demo saves king1.sav to king3.sav beside it
# (as a player puts it into the game's folder; slots 4 and 5 stay empty) and starts it there. The
# demo saves are written afresh on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target velmora make_sample_saves
mkdir -p demo
cp build-run/app/velmora demo/velmora
build-run/tools/make_sample_saves/make_sample_saves demo >/dev/null
echo "The editor and its demo saves are in $(pwd)/demo"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat <<'HELP'
There is no display to show the window on. Run it on a virtual X display instead:
    sudo apt-get install -y xvfb xauth
    xvfb-run -a -s "-screen 0 1280x800x24" bash scripts/run.sh
or look at it in a picture: bash scripts/screenshot.sh (writes docs/screenshot.png).
HELP
    exit 1
fi
cd demo
exec ./velmora
