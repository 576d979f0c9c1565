#!/usr/bin/env bash
# The real program on a bare virtual X server, then under a window manager started after it:
# the window's outer geometry, frame and title bar included, is 316, 111, 778 x 505 before the
# window manager comes and again once it has framed the window, the client area taking what the
# frame leaves. A close request then still ends the program with exit code 0.
#
# Usage: race_frame_change.sh RACE CLOSE_WINDOW openbox|xfwm4
set -euo pipefail
race=$1
close_window=$2
window_manager=$3

source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb
work=$xvfb_work
race_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

"$race" 2>"$work/race.log" &
race_pid=$!
main_window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$race_pid" 2>/dev/null | head -1)
[[ -n $main_window ]] || fail "no window appeared"
expected="316, 111, 778 x 505"
wait_until 50 has_outer_geometry "$main_window" "$expected" ||
  fail "bare server: the window is $(outer_geometry "$main_window"), not $expected"
echo "bare server: $expected"

start_window_manager "$window_manager"
is_framed() { [[ $(frame_extents "$main_window") != "0, 0, 0, 0" ]]; }
wait_until 100 is_framed || fail "$window_manager did not frame the window"
# Settled: the same geometry twice in a row, a moment apart.
settled_at() { has_outer_geometry "$main_window" "$1" && sleep 0.3 && has_outer_geometry "$main_window" "$1"; }
wait_until 50 settled_at "$expected" ||
  fail "under $window_manager started later: the window is $(outer_geometry "$main_window")" \
    "with the frame $(frame_extents "$main_window"), not $expected"
echo "$window_manager started later: $expected with the frame $(frame_extents "$main_window")"

"$close_window" "$main_window"
wait_for_race_end "the program did not end after close"
((race_status == 0)) || fail "exit code $race_status after close"
echo "closed: exit code 0"
