#!/usr/bin/env bash
# Makes docs/race-window.png, the README's picture of the real window: race on a virtual X
# server, the diameter 1 typed and computed, the window's own area cut out.
# Usage: tools/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
race=$build/app/race
[[ -x $race ]] || { echo "screenshot: build $race first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
race_pid=""
trap '[[ -n $race_pid ]] && kill "$race_pid" 2>/dev/null; [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
export DISPLAY=":$(head -1 "$work/display")"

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
