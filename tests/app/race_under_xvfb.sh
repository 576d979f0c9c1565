#!/usr/bin/env bash
# The real program on a virtual X server of its own, bare or under a real window manager: it
# shows one window whose title bar is empty while the task bar's name and the window class are
# the title; its outer corner and size, frame included, are 316, 111 and 778 x 505; an error box
# carries the title, is transient for the window and gives the focus back to the edit field; the
# idle program uses no processor time; and a window manager's close request ends it with exit
# code 0. Under a window manager the window also minimizes and
# restores with the focus where it was, and Alt+F4 is that close request.
#
# Usage: race_under_xvfb.sh RACE CLOSE_WINDOW [openbox|xfwm4]
set -euo pipefail
race=$1
close_window=$2
window_manager=${3:-}
title=$(basename "$race")
title=${title%%.*}

source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb
[[ -z $window_manager ]] || start_window_manager "$window_manager"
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
# What a window manager writes in the title bar, where it keeps its own copy.
if xprop -id "$main_window" _NET_WM_VISIBLE_NAME | grep -q =; then
  expect_property "$main_window" _NET_WM_VISIBLE_NAME '" "'
fi
expect_property "$main_window" _NET_WM_ICON_NAME "\"$title\""
expect_property "$main_window" WM_CLASS "\"$title\", \"$title\""
xprop -id "$main_window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 icon"
# The window on the screen, frame and title bar included, is where and as large as it was made:
# the client area and the frame's edges around it (none on the bare server).
wait_until 50 has_outer_geometry "$main_window" "316, 111, 778 x 505" ||
  fail "the window's outer geometry is $(outer_geometry "$main_window"), not 316, 111, 778 x 505"
echo "window $main_window at 316, 111, 778 x 505 with its frame ($(frame_extents "$main_window")): title bar blank, task-bar name and class \"$title\"," \
  "icon 32 x 32"

# Where the window's client area is, and the raw RGB bytes of its result grid in NAME.rgb.
grab_grid() {
  local geometry left top
  geometry=$(xwininfo -id "$main_window")
  left=$(awk -F: '/Absolute upper-left X/ { print $2 + 0 }' <<<"$geometry")
  top=$(awk -F: '/Absolute upper-left Y/ { print $2 + 0 }' <<<"$geometry")
  import -window root -crop "320x209+$((left + 8))+$((top + 264))" -depth 8 "rgb:$work/$1.rgb"
}
same() { cmp -s "$work/$1.rgb" "$work/$2.rgb"; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null || true) == "$main_window" ]]; }
open_box() { windows_of_race | grep -vx "$main_window" | head -1 || true; }
no_box() { [[ -z $(open_box) ]]; }
# The grid shows new results: changed from grid BEFORE, and drawn the same twice in a row.
grid_changed_from() {
  no_box && grab_grid now && sleep 0.2 && grab_grid again && same now again && ! same now "$1"
}
# Types DIAMETER over the edit field's text and presses Return: the results in the grid prove
# that the keys reached the edit field, so that the focus was there.
expect_keys_reach_the_edit_field() {
  grab_grid before
  xdotool key --delay 50 ctrl+a
  xdotool type --delay 50 "$1"
  xdotool key --delay 50 Return
  wait_until 100 grid_changed_from before || fail "$2: the keys did not reach the edit field"
}

# Bad input gives the error box with the title as its caption, transient for the window;
# closing it gives the window back with the focus in the edit field, which then closes
# normally.
# Keys typed right after the start may get lost; then they are typed again.
box=""
for attempt in 1 2 3 4 5; do
  xdotool windowfocus --sync "$main_window"
  wait_until 50 has_focus || fail "the window does not take the focus"
  xdotool key --delay 50 ctrl+a
  xdotool type --delay 50 abc
  xdotool key --delay 50 Return
  for _ in $(seq 100); do
    box=$(open_box)
    [[ -n $box ]] && break
    sleep 0.1
  done
  [[ -z $box ]] || break
  ((attempt < 5)) || fail "no error box for bad input"
  echo "attempt $attempt: the typed text did not arrive, typing again" >&2
done
expect_property "$box" _NET_WM_NAME "\"$title\""
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[[ $owner == $(printf '0x%x' "$main_window") ]] || fail "the box is transient for ${owner:-nothing}"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 100); do
  xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
echo "error box \"$title\" shown, transient for the window, and closed"
wait_until 100 has_focus || fail "the window did not get the focus back after the box"
expect_keys_reach_the_edit_field 1 "after the box"
echo "after the box the focus is back in the edit field"

if [[ -n $window_manager ]]; then
  window_state() { xprop -id "$main_window" WM_STATE | awk '/window state/ { print $3 }'; }
  is_state() { [[ $(window_state) == "$1" ]]; }
  xdotool windowminimize --sync "$main_window"
  wait_until 100 is_state Iconic || fail "minimized, the window is $(window_state)"
  xdotool windowactivate --sync "$main_window" 2>/dev/null
  wait_until 100 is_state Normal || fail "restored, the window is $(window_state)"
  wait_until 100 has_focus || fail "the restored window does not have the focus"
  expect_keys_reach_the_edit_field 2 "after restoring"
  echo "$window_manager: minimized and restored with the focus in the edit field"
fi

# Idle: no processor time over a few seconds, give or take the few clock ticks that a
# sanitized build or a loaded machine adds.
ticks() { awk '{ print $14 + $15 }' "/proc/$race_pid/stat"; }
sleep 1
before=$(ticks)
sleep 3
after=$(ticks)
((after - before <= 3)) || fail "idle program used $((after - before)) clock ticks"
echo "idle: $((after - before)) clock ticks in 3 seconds"

if [[ -n $window_manager ]]; then
  xdotool key --delay 50 alt+F4
else
  "$close_window" "$main_window"
fi
wait_for_race_end "the program did not end after close"
((race_status == 0)) || fail "exit code $race_status after close"
echo "closed by the window manager's request${window_manager:+ (Alt+F4 under $window_manager)}: exit code 0"
