#!/usr/bin/env bash
# The real program on a virtual X server of its own: it shows one window whose title bar is
# empty while the task bar's name and the window class are the title; an error box carries the
# title and gives the window back; the idle program uses no processor time; and a window
# manager's close request ends it with exit code 0.
#
# Usage: race_under_xvfb.sh RACE CLOSE_WINDOW
set -euo pipefail
race=$1
close_window=$2
title=$(basename "$race")
title=${title%%.*}

source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb
work=$xvfb_work
race_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

"$race" 2>"$work/race.log" &
race_pid=$!
windows_of_race() { timeout 20 xdotool search --sync --onlyvisible --pid "$race_pid" 2>/dev/null; }
main_window=$(windows_of_race | head -1)
[[ -n $main_window ]] || fail "no window appeared"

property() { xprop -id "$1" -notype "$2" | sed 's/^[^=]*= //'; }
expect_property() {  # window, property, expected value as xprop prints it
  local seen
  seen=$(property "$1" "$2")
  [[ $seen == "$3" ]] || fail "$2 is $seen, expected $3"
}
expect_property "$main_window" WM_NAME '" "'
expect_property "$main_window" _NET_WM_NAME '" "'
expect_property "$main_window" _NET_WM_ICON_NAME "\"$title\""
expect_property "$main_window" WM_CLASS "\"$title\", \"$title\""
xprop -id "$main_window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 icon"
echo "window $main_window: title bar blank, task-bar name and class \"$title\", icon 32 x 32"

# Bad input gives the error box with the title as its caption; closing it gives the window
# back, which then closes normally.
xdotool windowfocus --sync "$main_window"
xdotool type --delay 20 abc
xdotool key Return
box=""
for _ in $(seq 100); do
  box=$(windows_of_race | grep -vx "$main_window" | head -1 || true)
  [[ -n $box ]] && break
  sleep 0.1
done
[[ -n $box ]] || fail "no error box for bad input"
expect_property "$box" _NET_WM_NAME "\"$title\""
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 100); do
  xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
echo "error box \"$title\" shown and closed"

# Idle: no processor time over a few seconds, give or take the few clock ticks that a
# sanitized build or a loaded machine adds.
ticks() { awk '{ print $14 + $15 }' "/proc/$race_pid/stat"; }
sleep 1
before=$(ticks)
sleep 3
after=$(ticks)
((after - before <= 3)) || fail "idle program used $((after - before)) clock ticks"
echo "idle: $((after - before)) clock ticks in 3 seconds"

"$close_window" "$main_window"
status=0
timeout 20 tail --pid="$race_pid" -f /dev/null || fail "the program did not end after close"
wait "$race_pid" || status=$?
race_pid=""
((status == 0)) || fail "exit code $status after close"
echo "closed by the window manager's request: exit code 0"
