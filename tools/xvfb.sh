# Sourced, not run: the start of a virtual X server and the small helpers that every script
# driving the real program shares.
#
#   source tools/xvfb.sh
#   start_xvfb [-dpi 120 -noreset ...]   # exports DISPLAY; the server ends with the script
#   on_exit 'kill "$race_pid"'            # more clean-up, run in reverse order at exit
#
# xvfb_work is a private folder that is removed at exit.

xvfb_work=$(mktemp -d)
xvfb_pid=""
_on_exit_commands=()

on_exit() { _on_exit_commands=("$1" "${_on_exit_commands[@]}"); }

_run_on_exit() {
  local command
  for command in "${_on_exit_commands[@]}"; do eval "$command" 2>/dev/null || true; done
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$xvfb_work"
}
trap _run_on_exit EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Tries `command` up to `tries` times, a fifth of a second apart. Generous counts: the machine
# may be busy with builds.
wait_until() {
  local tries=$1
  shift
  for ((i = 0; i < tries; ++i)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# Waits up to a minute for the program of $race_pid to end, failing with `message` if it goes on;
# then race_status holds its exit status and race_pid is cleared (nothing left to kill at exit).
wait_for_race_end() {
  timeout 60 tail --pid="$race_pid" -f /dev/null || fail "$1"
  race_status=0
  wait "$race_pid" || race_status=$?
  race_pid=""
}

# The frame a window manager reports around WINDOW (_NET_FRAME_EXTENTS), as "left, right, top,
# bottom"; "0, 0, 0, 0" where there is none.
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*$' || true)
  echo "${extents:-0, 0, 0, 0}"
}

# WINDOW on the screen with its frame, as "x, y, width x height": the client area measured by
# xwininfo, grown by the frame's edges.
outer_geometry() {
  local geometry x y width height left right top bottom
  geometry=$(xwininfo -id "$1") || return 1
  x=$(awk -F: '/Absolute upper-left X/ { print $2 + 0 }' <<<"$geometry")
  y=$(awk -F: '/Absolute upper-left Y/ { print $2 + 0 }' <<<"$geometry")
  width=$(awk -F: '/^ *Width/ { print $2 + 0 }' <<<"$geometry")
  height=$(awk -F: '/^ *Height/ { print $2 + 0 }' <<<"$geometry")
  IFS=', ' read -r left right top bottom <<<"$(frame_extents "$1")"
  echo "$((x - left)), $((y - top)), $((width + left + right)) x $((height + top + bottom))"
}
has_outer_geometry() { [[ $(outer_geometry "$1") == "$2" ]]; }

# -displayfd picks a free display number, so scripts can run side by side. Extra arguments go
# to Xvfb after the default screen.
start_xvfb() {
  : >"$xvfb_work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" \
    3>"$xvfb_work/display" 2>"$xvfb_work/xvfb.log" &
  xvfb_pid=$!
  _display_known() { [[ -s $xvfb_work/display ]]; }
  wait_until 150 _display_known || fail "Xvfb did not start: $(cat "$xvfb_work/xvfb.log")"
  DISPLAY=":$(head -1 "$xvfb_work/display")"
  export DISPLAY
}

# start_window_manager openbox|xfwm4: a real window manager on the display started last. It
# runs once it has announced itself on the root window (_NET_SUPPORTING_WM_CHECK), and it
# ends with the script. xfwm4 reads its settings (Alt+F4 among them) from xfconfd over a
# session bus of its own, which ends with the script too; neither talks to a session manager.
start_window_manager() {
  case $1 in
    openbox) openbox --sm-disable >"$xvfb_work/wm.log" 2>&1 & ;;
    xfwm4)
      dbus-daemon --session --nofork --print-address=3 3>"$xvfb_work/bus" 2>"$xvfb_work/bus.log" &
      on_exit "kill $!"
      _bus_known() { [[ -s $xvfb_work/bus ]]; }
      wait_until 150 _bus_known || fail "no session bus: $(cat "$xvfb_work/bus.log")"
      DBUS_SESSION_BUS_ADDRESS=$(head -1 "$xvfb_work/bus") NO_AT_BRIDGE=1 \
        xfwm4 --compositor=off --sm-client-disable >"$xvfb_work/wm.log" 2>&1 &
      ;;
    *) fail "unknown window manager $1" ;;
  esac
  on_exit "kill $!"
  _wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 150 _wm_running || fail "$1 did not start: $(cat "$xvfb_work/wm.log")"
}
