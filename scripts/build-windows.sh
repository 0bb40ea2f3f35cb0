#!/usr/bin/env bash
# Builds the core, the window (velmora.exe), the release zip (velmora-<version>-windows-x64.zip)
# and their tests for 64-bit Windows with mingw-w64 into build-windows/ and runs the tests under
# wine, in a wine prefix of its own in build-windows/wine-prefix, on a virtual display (Xvfb) for the
# window's. Installs, with apt, what it needs when missing (mingw-w64, wine, doctest, the face's
# package, the icon's tools, Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/windows.sh
need_packages "${WINDOWS_PACKAGES[@]}"

build_windows
start_wine
# The window's tests drive velmora.exe on a display of its own, at wine's 96 dpi.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --test-dir "$windows_build" --output-on-failure -j "$(nproc)"
echo "The release: $(ls "$PWD/$windows_build"/velmora-*-windows-x64.zip)"
