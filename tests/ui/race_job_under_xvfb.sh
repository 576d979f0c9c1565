#!/usr/bin/env bash
# The real program's whole job on a virtual X server of its own, bare or under a real window
# manager, driven as a person would: a diameter typed and Return pressed fill the grid, Retry
# (Alt+R) empties it again, Alt+C ends the program. The grid is compared as screenshots: after
# OK it differs from the grid at start, after Retry it is the same again. A screenshot of the
# window with its results is kept at SHOT.
#
# Usage: race_job_under_xvfb.sh RACE SHOT [openbox|xfwm4]
set -euo pipefail
race=$1
shot=$2
window_manager=${3:-}

source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb
[[ -z $window_manager ]] || start_window_manager "$window_manager"
work=$xvfb_work
race_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

"$race" 2>"$work/race.log" &
race_pid=$!
windows_of_race() { timeout 60 xdotool search --sync --onlyvisible --pid "$race_pid" 2>/dev/null; }
main_window=$(windows_of_race | head -1)
[[ -n $main_window ]] || fail "no window appeared"

# Where the window's client area is: a bare X server puts it where the program asks.
geometry=$(xwininfo -id "$main_window")
field() { awk -v name="$1" -F: '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<<"$geometry"; }
left=$(field "Absolute upper-left X")
top=$(field "Absolute upper-left Y")
width=$(field "Width")
height=$(field "Height")

# grab NAME WIDTH HEIGHT X Y: the raw RGB bytes of a region of the client area, in NAME.rgb.
grab() {
  import -window root -crop "${2}x${3}+$((left + $4))+$((top + $5))" -depth 8 "rgb:$work/$1.rgb"
}
grab_grid() { grab "$1" 320 209 8 264; }  # the grid's box
same() { cmp -s "$work/$1.rgb" "$work/$2.rgb"; }
colours() { identify -size 320x209 -depth 8 -format %k "rgb:$work/$1.rgb"; }

# The grid as drawn: the same twice in a row, and more than a blank rectangle.
grid_drawn_as() {
  grab_grid "$1" && sleep 0.2 && grab_grid "$1.again" && same "$1" "$1.again" &&
    (($(colours "$1") > 3))
}

is_viewable() { xwininfo -id "$main_window" | grep -q IsViewable; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null || true) == "$main_window" ]]; }
focus_main_window() {
  wait_until 150 is_viewable || fail "the window is not mapped"
  xdotool windowfocus --sync "$main_window"
  wait_until 50 has_focus || fail "the window does not take the focus"
}

# An error box of the program, which may cover the grid on the screen.
open_box() {
  xdotool search --onlyvisible --pid "$race_pid" 2>/dev/null | grep -vx "$main_window" | head -1 ||
    true
}
no_box() { [[ -z $(open_box) ]]; }
# Closes the box; the shell then gives the focus back to the window.
close_box() {
  local box
  box=$(open_box)
  xdotool windowfocus --sync "$box"
  xdotool key Return
  box_gone() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
  wait_until 100 box_gone || fail "an error box stays open"
}

grid_filled() { no_box && grid_drawn_as filled && ! same filled empty; }
filled_or_box() { ! no_box || grid_filled; }
grid_emptied() { no_box && grid_drawn_as emptied && same emptied empty; }

# The grid at start, with the window active as it is while the user types.
focus_main_window
wait_until 150 grid_drawn_as empty || fail "the grid was never drawn"

# Right after start typed keys may get lost: then the field is empty when Return arrives, and
# an error box says so, or the Return is lost too. The focus is taken again and the diameter
# typed anew (over whatever reached the field) until the grid shows results.
for attempt in 1 2 3 4 5; do
  focus_main_window
  xdotool key --delay 50 ctrl+a
  xdotool type --delay 50 1
  xdotool key --delay 50 Return
  wait_until 100 filled_or_box && no_box && break
  ((attempt < 5)) || fail "the grid did not change after typing 1 and Return"
  echo "attempt $attempt: the typed diameter did not arrive, typing again" >&2
  no_box || close_box
done
echo "1 and Return: the grid shows results"

import -window root -crop "${width}x${height}+${left}+${top}" +repage "$shot"
echo "screenshot of the window with results: $shot"

xdotool key --delay 50 alt+r
wait_until 100 grid_emptied || fail "the grid after Retry differs from the grid at start"
echo "Alt+R: the grid is as it was at start"

xdotool key --delay 50 alt+c
wait_for_race_end "the program did not end after Alt+C"
((race_status == 0)) || fail "exit code $race_status after Alt+C"
echo "Alt+C: the program ended with exit code 0"
