#!/usr/bin/env bash
# Installs what is missing, builds the calculator and opens it. On a machine without a display
# it shows the window on a virtual X server instead and saves a screenshot of it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target race

if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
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
