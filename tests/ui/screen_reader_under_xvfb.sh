#!/usr/bin/env bash
# The real program on a virtual X server of its own, on a private session and accessibility
# bus, read by tests/ui/screen_reader.py from another process as a screen reader reads it.
#
# Usage: screen_reader_under_xvfb.sh RACE LAYOUT LOCALE CHECK...
#   LAYOUT   the keyboard layout the X server gets (setxkbmap: us, ru), which screen_reader.py
#            finds in the live keymap before it sends a key
#   LOCALE   the program's LC_ALL (C.UTF-8, ru_RU.UTF-8: tools/install-deps.sh generates it)
#   CHECK    what screen_reader.py checks: names, keypad MARK, or shortcuts
set -euo pipefail
if [[ -z ${RACE_PRIVATE_BUS:-} ]]; then
  RACE_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
race=$1
layout=$2
locale_name=$3
shift 3
here=$(dirname "$0")

source "$here/../../tools/xvfb.sh"
locale -a | grep -qix "${locale_name%%.*}.utf8" ||
  fail "locale $locale_name is not generated: run tools/install-deps.sh"
# -noreset: setxkbmap is the server's only client, and the reset when it leaves would bring
# back the default US keymap.
start_xvfb -noreset
work=$xvfb_work
race_pid=""
bus_pid=""
on_exit '[[ -n $bus_pid ]] && kill "$bus_pid"'
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

setxkbmap -display "$DISPLAY" "$layout"

/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/bus.log" &
bus_pid=$!

LC_ALL=$locale_name QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$race" 2>"$work/race.log" &
race_pid=$!
main_window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$race_pid" 2>/dev/null |
  head -1) || true
[[ -n $main_window ]] || fail "no window appeared: $(cat "$work/race.log")"
xdotool windowfocus --sync "$main_window"

/usr/bin/python3 -B "$here/screen_reader.py" "$layout" "$@" ||
  fail "the screen reader's checks ($*)"

if [[ $1 == names || $1 == shortcuts ]]; then
  # The reader pressed Close, through its action or by Alt+C.
  wait_for_race_end "the program did not end after Close"
  ((race_status == 0)) || fail "exit code $race_status after Close"
  echo "Close pressed by the screen reader: exit code 0"
fi
