#!/usr/bin/env bash
# Takes a picture of the editor's window on a virtual X display (Xvfb): starts the editor with the
# given command, waits for its window to be shown and painted, and captures it with ImageMagick's
# import into <picture.png>. Fails when no window appears within 30 seconds.
#   bash scripts/capture.sh <picture.png> <editor> [arguments...]
set -euo pipefail
source "$(dirname "$0")/deps.sh"
need_packages xvfb xauth xdotool imagemagick
picture=$(realpath -m "$1")
shift

# Runs inside the virtual display with the editor's command as its arguments.
capture='
    set -euo pipefail
    "$@" &
    editor=$!
    trap "kill $editor 2>/dev/null || true" EXIT
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Velmora$" | head -n 1)
    [ -n "$window" ] || { echo "The editor showed no window." >&2; exit 1; }
    sleep 1
    import -window "$window" "$PICTURE"
'
PICTURE=$picture xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$capture" capture "$@"
