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
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
race_pid=""
trap '[[ -n $race_pid ]] && kill "$race_pid" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
if [[ ! -s $work/display ]]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"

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
