#!/usr/bin/env bash
# The real program on a virtual X server whose resource database says Xft.dpi, the way a
# desktop set to 100, 125, 150, 175 or 200 % does, or an old one at 72. The toolkit's device
# ratio stays whole (never below 1); the window scales itself at load for the rest. For each
# case: the outer frame at 316, 111 with 778 × 505 logical pixels, then what the screenshot shows
# (scaled_window_check) as the window opens and again once enlarged, with nothing covered by
# scroll bars.
#
# Usage: race_scaled_under_xvfb.sh RACE CHECK DJPEG PICTURE SHOT_DIR
set -euo pipefail
race=$1
check=$2
djpeg=$3
picture=$4
shot_dir=$5

#      Xft.dpi  device ratio  logical dpi
cases=("72      1             72"
       "96      1             96"
       "120     1             120"
       "144     1             144"
       "168     1             168"
       "192     2             96")

source "$(dirname "$0")/../../tools/xvfb.sh"
# -noreset keeps the resource database when its last client (xrdb) leaves. The screen has room
# for the window at ratio 2 and enlarged.
start_xvfb -noreset -screen 0 2400x1400x24
work=$xvfb_work
race_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'

"$djpeg" -dct float -pnm "$picture" >"$work/reference.ppm"

client_geometry() {  # window → "x y width height" of its client area, in device pixels
  xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
    END { print x + 0, y + 0, w + 0, h + 0 }'
}

# check_shot NAME WINDOW RATIO LOGICAL: the screenshot as the check needs it; a first paint that
# has not reached the screen yet is waited for.
check_shot() {
  local client
  read -ra client <<<"$(client_geometry "$2")"
  shot_ok() {
    import -window root "$shot_dir/$1.png" &&
      "$check" "$shot_dir/$1.png" "$work/reference.ppm" "${client[@]}" "$3" "$4" \
        >"$work/check.log" 2>&1
  }
  if ! wait_until 50 shot_ok "$@"; then
    cat "$work/check.log" >&2
    fail "$1: the window does not show what it must"
  fi
  echo "$1: $(tail -1 "$work/check.log")"
}

for row in "${cases[@]}"; do
  read -r dpi ratio logical <<<"$row"
  echo "Xft.dpi: $dpi" >"$work/resources"
  xrdb -nocpp -merge "$work/resources"
  [[ $(xrdb -query) == *"Xft.dpi:"*"$dpi"* ]] || fail "the resource database lost Xft.dpi"

  "$race" 2>"$work/race.log" &
  race_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$race_pid" 2>/dev/null | head -1)
  [[ -n $window ]] || fail "$dpi dpi: no window appeared"

  # A bare X server has no frame: the client area is the outer frame.
  opened="$((316 * ratio)) $((111 * ratio)) $((778 * ratio)) $((505 * ratio))"
  geometry=$(client_geometry "$window")
  [[ $geometry == "$opened" ]] || fail "$dpi dpi: the window opened at $geometry, not at $opened"
  echo "$dpi dpi: outer frame $geometry (x y width height, device pixels)"
  check_shot "race-$dpi-dpi" "$window" "$ratio" "$logical"

  xdotool windowsize "$window" $((2400 - 316 * ratio - 10)) $((1400 - 111 * ratio - 10))
  enlarged() { [[ $(client_geometry "$window") != "$geometry" ]]; }
  wait_until 100 enlarged || fail "$dpi dpi: the window was not enlarged"
  check_shot "race-$dpi-dpi-enlarged" "$window" "$ratio" "$logical"

  kill "$race_pid"
  wait "$race_pid" 2>/dev/null || true
  race_pid=""
done
