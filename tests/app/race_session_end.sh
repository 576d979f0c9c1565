#!/usr/bin/env bash
# The end of a session as it reaches the real program: SIGTERM, SIGHUP and SIGINT close the
# main window as its close box does, and the program ends through its normal shutdown with
# exit code 0, also while an error box is open.
#
# Usage: race_session_end.sh RACE
set -euo pipefail
race=$1

source "$(dirname "$0")/../../tools/xvfb.sh"
# One server for every run: without -noreset it resets when a run's last client leaves, and
# refuses the next run's connection meanwhile.
start_xvfb -noreset
work=$xvfb_work
race_pid=""
on_exit '[[ -n $race_pid ]] && kill -KILL "$race_pid"'

windows_of_race() { xdotool search --onlyvisible --pid "$race_pid" 2>/dev/null || true; }
window_count_is() { (($(windows_of_race | wc -l) == $1)); }

# signal, whether an error box is open when it comes
expect_normal_end() {
  local signal=$1 with_box=$2 main_window
  "$race" 2>"$work/race.log" &
  race_pid=$!
  wait_until 300 window_count_is 1 ||
    fail "SIG$signal: windows $(windows_of_race | tr "\n" " ")instead of one; $(cat "$work/race.log")"
  main_window=$(windows_of_race)
  if [[ $with_box == yes ]]; then
    # Keys typed right after the start may get lost; then they are typed again.
    for attempt in 1 2 3 4 5; do
      xdotool windowfocus --sync "$main_window"
      xdotool key --delay 50 ctrl+a
      xdotool type --delay 50 abc
      xdotool key --delay 50 Return
      wait_until 100 window_count_is 2 && break
      ((attempt < 5)) || fail "SIG$signal: no error box for bad input"
    done
  fi
  kill -s "$signal" "$race_pid"
  wait_for_race_end "SIG$signal: the program goes on"
  ((race_status == 0)) || fail "SIG$signal: exit code $race_status; $(cat "$work/race.log")"
  echo "SIG$signal$([[ $with_box == yes ]] && echo " with an error box open"): exit code 0"
}

for signal in TERM HUP INT; do expect_normal_end "$signal" no; done
expect_normal_end TERM yes
