#!/usr/bin/env bash
# Takes a picture of the editor's window on a virtual X display (Xvfb): starts the editor with the
# given command, waits for its window to be shown and painted, and captures it with ImageMagick's
# import into <picture.png>. Fails when no window appears within 30 seconds. With CAPTURE_SCALE
# (125, 150 or 200) the display is scaled as a desktop scales it, by Xft.dpi in its resources, on
# a screen that much larger than 1280 x 800.
#   [CAPTURE_SCALE=200] bash scripts/capture.sh <picture.png> <editor> [arguments...]
set -euo pipefail
source "$(dirname "$0")/deps.sh"
need_packages xvfb xauth xdotool imagemagick x11-xserver-utils
picture=$(realpath -m "$1")
shift

# Runs inside the virtual display with the editor's command as its arguments.
capture='
    set -euo pipefail
    echo "Xft.dpi: $DPI" | xrdb -nocpp -merge
    "$@" &
    editor=$!
    trap "kill $editor 2>/dev/null || true" EXIT
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Velmora$" | head -n 1)
    [ -n "$window" ] || { echo "The editor showed no window." >&2; exit 1; }
    sleep 1
    import -window "$window" "$PICTURE"
'
scale=${CAPTURE_SCALE:-100}
# -noreset: the display keeps its resources when xrdb, its only client then, leaves.
PICTURE=$picture DPI=$((96 * scale / 100)) xvfb-run -a \
    -s "-screen 0 $((1280 * scale / 100))x$((800 * scale / 100))x24 -noreset" \
    bash -c "$capture" capture "$@"
