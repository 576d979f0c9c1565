#!/usr/bin/env bash
# Builds the web edition, build/web/race.html, as the main build's target race_web with the
# shared preset, and prints its path. The page is one file: open it from disk or put it on any
# static host. Without a display it also saves a screenshot of
# the page in headless Chromium, as tools/run.sh does for the desktop window.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build web
cmake --preset default >/dev/null
cmake --build --preset default --target race_web >/dev/null
page=$PWD/build/web/race.html

if [[ -z ${DISPLAY:-} ]] || ! xdpyinfo >/dev/null 2>&1; then
  profile=$(mktemp -d)
  trap 'rm -rf "$profile"' EXIT
  sandbox=()
  [[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
  screenshot=$PWD/build/web/race-page.png
  # 778 x 505: the desktop window's size; the page fills the view from its top-left corner.
  chromium --headless "${sandbox[@]}" --disable-gpu --no-first-run --disable-sync \
    --disable-background-networking --disable-component-update --user-data-dir="$profile" \
    --window-size=778,505 --virtual-time-budget=5000 --screenshot="$screenshot" \
    "file://$page" >/dev/null 2>&1
  echo "The page in headless Chromium: $screenshot"
fi
echo "$page"
