#!/usr/bin/env bash
# The start-up font cases of the shell test on a real X server instead of the offscreen platform:
# there the desktop's font comes from the platform theme, as on a user's X11 desktop. Each case
# runs in a process of its own, since a face opened by one would hide it from the next.
#
# Usage: start_up_fonts_under_xvfb.sh SHELL_TEST
set -euo pipefail
shell_test=$1
source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb
for case in BuildingAndPaintingTheMainWindowOpensTheWindowFontsFaceAlone \
            TheErrorBoxKeepsTheDesktopsFont; do
  QT_QPA_PLATFORM=xcb "$shell_test" --gtest_filter="StartUpFontTest.$case" >"$xvfb_work/out" 2>&1 ||
    fail "$case on X11: $(cat "$xvfb_work/out")"
  grep -q '\[  PASSED  \] 1 test' "$xvfb_work/out" || fail "$case did not run on X11: $(cat "$xvfb_work/out")"
done
echo "both start-up font cases pass on X11"
