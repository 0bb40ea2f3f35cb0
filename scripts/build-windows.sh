#!/usr/bin/env bash
# Builds the core, the window (velmora.exe), the release zip (velmora-<version>-windows-x64.zip)
# and their tests for 64-bit Windows with mingw-w64 into build-windows/ and runs the tests under
# wine, in a wine prefix of its own in build-windows/wine-prefix, on a virtual display (Xvfb) for the
# window's. Installs, with apt, what it needs when missing (mingw-w64, wine, doctest, the face's
# package, the icon's tools, Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${WINDOWS_PACKAGES[@]}"

build=build-windows
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON -DVELMORA_GUI=OFF
cmake --build "$build" -j "$jobs"

# The prefix: made once (wineboot takes about 20 s), without wine's menu builder, Mono or Gecko,
# and with windows that no window manager needs to manage. Every wine command writes to a file:
# wine's background processes would inherit a pipe and hang the caller.
export WINEPREFIX="$PWD/$build/wine-prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
log="$build/wine.log"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the wine prefix $WINEPREFIX"
    wineboot -i >"$log" 2>&1 </dev/null
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1 </dev/null
fi
# One wine server for the whole run, started before the tests: otherwise every test program waits
# for wine's helpers to start and stop again. A server still running (wineboot's) is let go first.
wineserver -w >>"$log" 2>&1 </dev/null
wineserver -p >>"$log" 2>&1 </dev/null
trap 'wineserver -k >>"$log" 2>&1 || true' EXIT
# The window's tests drive velmora.exe on a display of its own, at wine's 96 dpi.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
echo "The release: $(ls "$PWD/$build"/velmora-*-windows-x64.zip)"
