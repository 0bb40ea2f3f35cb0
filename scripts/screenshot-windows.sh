#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: velmora.exe from the release zip under wine, on the demo saves
# of scripts/run.sh (tools/make_sample_saves), started in the game's folder as a player starts it,
# on a virtual X display at 96 dpi, captured with ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/windows.sh
need_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" xdotool imagemagick

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target make_sample_saves
build_windows velmora_zip
game=$(mktemp -d)
build-run/tools/make_sample_saves/make_sample_saves "$game" >/dev/null
(cd "$game" && cmake -E tar xf "$OLDPWD/$windows_build"/velmora-*-windows-x64.zip velmora.exe)
start_wine
trap 'wineserver -k >>"$wine_log" 2>&1 || true; rm -rf "$game"' EXIT

# Runs inside the virtual display: starts the editor in the game's folder, waits for its window
# and captures it once it is painted.
capture='
    set -euo pipefail
    (cd "$GAME" && wine velmora.exe >>"$WINE_LOG" 2>&1 </dev/null) &
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Velmora$" | head -n 1)
    [ -n "$window" ] || { echo "velmora.exe showed no window." >&2; exit 1; }
    sleep 2
    import -window "$window" "$PICTURE"
'
mkdir -p docs
GAME=$game WINE_LOG=$PWD/$wine_log PICTURE=$PWD/docs/screenshot-windows.png xvfb-run -a \
    -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c "$capture"
echo "Wrote docs/screenshot-windows.png"
