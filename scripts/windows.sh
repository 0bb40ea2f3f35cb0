# shellcheck shell=bash
# What the scripts of the Windows build share (build-windows.sh, screenshot-windows.sh); sourced.
# The build folder is build-windows/.
windows_build=build-windows

# build_windows [TARGET...]: configures the mingw-w64 build and builds the targets given (all
# without any).
build_windows() {
    cmake -S . -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON -DVELMORA_GUI=OFF
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$windows_build" -j "$(nproc)" "${targets[@]}"
}

# start_wine: exports WINEPREFIX (the build folder's wine-prefix), WINEDEBUG and WINEDLLOVERRIDES;
# makes the prefix once (wineboot takes about 20 s), without wine's menu builder, Mono or Gecko, and
# with windows that no window manager needs to manage; then starts one wine server for the rest of
# the calling script, ended when it exits: otherwise every program waits for wine's helpers to
# start and stop again. Every wine command writes to a file ($wine_log): wine's background
# processes would inherit a pipe and hang the caller.
start_wine() {
    export WINEPREFIX="$PWD/$windows_build/wine-prefix" WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
    wine_log="$windows_build/wine.log"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Making the wine prefix $WINEPREFIX"
        wineboot -i >"$wine_log" 2>&1 </dev/null
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$wine_log" 2>&1 </dev/null
    fi
    # Debian's wine leaves its own faces out of the prefix; without Marlett a title bar's buttons
    # show the letters "0 1 r" in place of their symbols.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [ -f "$fonts/marlett.ttf" ] || cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
    # A server still running (wineboot's) is let go first.
    wineserver -w >>"$wine_log" 2>&1 </dev/null
    wineserver -p >>"$wine_log" 2>&1 </dev/null
    trap 'wineserver -k >>"$wine_log" 2>&1 || true' EXIT
    # Every program starts at wine's 96 dpi: test_window_192dpi sets 192 for the editor it starts
    # and puts 96 back, which a run cut short may not have done.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f \
        >>"$wine_log" 2>&1 </dev/null
}
