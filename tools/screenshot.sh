#!/usr/bin/env bash
# Makes docs/race-window.png, the README's picture of the real window: race on a virtual X
# server, the diameter 1 typed and computed, the window's own area cut out.
# Usage: tools/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
race=$build/app/race
[[ -x $race ]] || { echo "screenshot: build $race first" >&2; exit 1; }

source tools/xvfb.sh
start_xvfb
race_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

"$race" &
race_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$race_pid" | head -1)
sleep 1  # the first paint decodes the picture
xdotool windowfocus --sync "$window"
xdotool type --delay 30 1
xdotool key Return
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/race-window.png
echo "docs/race-window.png"
