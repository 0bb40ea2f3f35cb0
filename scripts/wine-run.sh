#!/usr/bin/env bash
# Runs one Windows program under wine in the prefix given first: wine-run.sh PREFIX PROGRAM ARGS...
# CTest's emulator for the Windows build. The program's output goes through a file, never a pipe:
# wine's background processes would inherit a pipe and keep the caller waiting for its end.
set -u
export WINEPREFIX="$1"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
output=$(mktemp)
wine "$@" >"$output" 2>&1 </dev/null
status=$?
cat "$output"
rm -f "$output"
exit "$status"
