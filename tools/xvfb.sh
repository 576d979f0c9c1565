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

# -displayfd picks a free display number, so scripts can run side by side. Extra arguments go
# to Xvfb after the default screen.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" \
    3>"$xvfb_work/display" 2>"$xvfb_work/xvfb.log" &
  xvfb_pid=$!
  _display_known() { [[ -s $xvfb_work/display ]]; }
  wait_until 150 _display_known || fail "Xvfb did not start: $(cat "$xvfb_work/xvfb.log")"
  DISPLAY=":$(head -1 "$xvfb_work/display")"
  export DISPLAY
}
