#!/usr/bin/env bash
# The real program without a display: with DISPLAY unset, with an X server that refuses the
# connection, and with a Wayland display that is not there, it writes one line that names what
# is missing and the display it tried, and ends with the start-up failure status 1, not with an
# abort and its core dump. When its X server
# dies under it, it writes a line and ends with status 1 as well.
#
# Usage: race_without_display.sh RACE
set -euo pipefail
race=$1
title=$(basename "$race")
title=${title%%.*}

source "$(dirname "$0")/../../tools/xvfb.sh"
work=$xvfb_work
race_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

# An X server that answers only clients holding its cookie. The server reads every cookie in
# its file; a client looks one up by the display's name, known only once the server runs.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$work/server-cookie"
xauth -q -f "$work/server-cookie" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
start_xvfb -noreset -auth "$work/server-cookie"  # no reset when a refused client leaves
: >"$work/cookie"
xauth -q -f "$work/cookie" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
XAUTHORITY=$work/cookie xdpyinfo >/dev/null || fail "the server does not answer its own cookie"
: >"$work/no-cookie"

without_wayland=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)

expect_start_failure() {  # name, expected line, command...
  local name=$1 line=$2 status=0
  shift 2
  "${without_wayland[@]}" "$@" "$race" >"$work/out" 2>"$work/err" || status=$?
  ((status == 1)) || fail "$name: exit status $status, expected 1; stderr: $(cat "$work/err")"
  [[ $(cat "$work/err") == "$line" ]] ||
    fail "$name: standard error is \"$(cat "$work/err")\", expected the one line \"$line\""
  echo "$name: exit status 1 and \"$line\""
}
expect_start_failure "DISPLAY unset" \
  "$title: no X11 or Wayland display could be opened (DISPLAY not set, WAYLAND_DISPLAY not set)" \
  env -u DISPLAY
expect_start_failure "a display that refuses" \
  "$title: no X11 or Wayland display could be opened (DISPLAY=\"$DISPLAY\", WAYLAND_DISPLAY not set)" \
  env XAUTHORITY="$work/no-cookie"
expect_start_failure "a Wayland display that is not there" \
  "$title: no X11 or Wayland display could be opened (DISPLAY not set, WAYLAND_DISPLAY=\"none\")" \
  env -u DISPLAY WAYLAND_DISPLAY=none XDG_RUNTIME_DIR="$work"

# The same server dies while the program shows its window. The toolkit ends the process from
# inside the loop, with every object alive: a sanitized build is not asked to call that a leak.
"${without_wayland[@]}" XAUTHORITY="$work/cookie" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$race" 2>"$work/lost.err" &
race_pid=$!
window=$(XAUTHORITY=$work/cookie timeout 60 xdotool search --sync --onlyvisible --pid "$race_pid" \
  2>/dev/null | head -1 || true)
[[ -n $window ]] || fail "no window appeared"
kill "$xvfb_pid"
xvfb_pid=""
wait_for_race_end "the program goes on without its display"
((race_status == 1)) || fail "display lost: exit status $race_status, expected 1; $(cat "$work/lost.err")"
last=$(tail -1 "$work/lost.err")
[[ $last == *X11* ]] || fail "display lost: the last line \"$last\" does not name the X11 display"
! grep -qi reinstall "$work/lost.err" || fail "display lost: advice to reinstall"
echo "display lost: exit status 1 and \"$last\""
