#!/usr/bin/env bash
# Installs what is missing, builds the calculator and opens it. On a machine without a display
# it shows the window on a virtual X server instead and saves a screenshot of it.
# The build folder and its preset are tools/test.sh's, so neither reconfigures after the other.
set -euo pipefail
cd "$(dirname "$0")/.."

# A Wayland socket, or an X server that takes a connection (xdpyinfo is in the display set,
# so an X display is only trusted once that set is there).
has_display() {
  [[ -n ${WAYLAND_DISPLAY:-} && -S ${XDG_RUNTIME_DIR:-/nonexistent}/${WAYLAND_DISPLAY} ]] && return 0
  [[ -n ${DISPLAY:-} ]] && command -v xdpyinfo >/dev/null && xdpyinfo >/dev/null 2>&1
}

if has_display; then
  tools/install-deps.sh build
else
  tools/install-deps.sh build display
fi
cmake --preset default >/dev/null
cmake --build --preset default --target race

if has_display; then
  exec build/app/race
fi

echo "No display answers${DISPLAY:+ at $DISPLAY}: showing the window on a virtual display (Xvfb)."
source tools/xvfb.sh
start_xvfb
race_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

build/app/race &
race_pid=$!
if ! timeout 20 xdotool search --sync --onlyvisible --pid "$race_pid" >/dev/null; then
  echo "The window did not appear." >&2
  exit 1
fi
sleep 1  # the first paint decodes the picture
screenshot=$PWD/build/race-screenshot.png
import -window root "$screenshot"
echo "The calculator's window, as shown on $DISPLAY: $screenshot"

# SIGTERM closes the window as its close box does; Xvfb goes only once the program has ended,
# so that it never sees its display vanish.
kill -TERM "$race_pid"
race_status=0
wait "$race_pid" || race_status=$?
race_pid=""
if ((race_status != 0)); then
  echo "The calculator ended with status $race_status." >&2
  exit 1
fi
echo "The calculator closed."
