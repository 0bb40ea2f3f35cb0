#!/usr/bin/env bash
# Builds the editor, puts a copy of it into ./demo/ with demo saves king1.sav to king3.sav beside it
# (as a player puts it into the game's folder; slots 4 and 5 stay empty) and starts it there. The
# demo saves are written afresh on every run. Without a display (a server, a container, CI) it runs
# the editor on a virtual one instead and leaves a picture of its window in demo/velmora.png.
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
    echo "There is no display here: running the editor on a virtual one (Xvfb) for a picture."
    bash scripts/capture.sh demo/velmora.png "$(pwd)/demo/velmora"
    cat <<HELP
A picture of the window on demo save 1 is in $(pwd)/demo/velmora.png
To open the window itself, run on a machine with a display (a desktop session, or ssh -X):
    bash scripts/run.sh
or start the copy made here with the demo saves beside it: $(pwd)/demo/velmora
HELP
    exit 0
fi
exec demo/velmora
