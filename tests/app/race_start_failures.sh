#!/usr/bin/env bash
# The real program where the display answers yet the toolkit cannot start: an unknown window
# system (QT_QPA_PLATFORM=bogus), a plugin path that holds no platform plugin, and a platform
# plugin that cannot load. Each ends with the start-up failure status 1 and the toolkit's own
# reason in a few lines, each after the program's name, never with the line about a missing
# display. On a screen of 8 bits per pixel, which the toolkit cannot draw on, it writes one
# line that says so and ends with status 1 instead of running on unseen.
#
# Usage: race_start_failures.sh RACE
set -euo pipefail
race=$1
title=$(basename "$race")
title=${title%%.*}

source "$(dirname "$0")/../../tools/xvfb.sh"
work=$xvfb_work
start_xvfb
xdpyinfo >/dev/null || fail "the server does not answer"

without_wayland=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)

# name, a phrase of the toolkit's reason, command...: status 1, one to five lines, the phrase
# among them, every line after the program's name or the toolkit's own category.
expect_toolkit_failure() {
  local name=$1 reason=$2 status=0
  shift 2
  timeout 60 "${without_wayland[@]}" "$@" >"$work/out" 2>"$work/err" || status=$?
  ((status == 1)) || fail "$name: exit status $status, expected 1; stderr: $(cat "$work/err")"
  local lines
  lines=$(grep -c . "$work/err" || true)
  ((lines >= 1 && lines <= 5)) || fail "$name: $lines lines on standard error: $(cat "$work/err")"
  grep -qF "$reason" "$work/err" || fail "$name: \"$reason\" is not said: $(cat "$work/err")"
  ! grep -q "display could be opened" "$work/err" || fail "$name: blamed on the display"
  grep -q "^$title: " "$work/err" || fail "$name: no line names $title: $(cat "$work/err")"
  echo "$name: exit status 1 and the toolkit's words:"
  sed 's/^/    /' "$work/err"
}

expect_toolkit_failure "QT_QPA_PLATFORM=bogus" 'Could not find the Qt platform plugin "bogus"' \
  env QT_QPA_PLATFORM=bogus "$race"

# The toolkit looks beside the program too (qt.conf), so the program runs from a copy whose
# plugin folder is empty, as is every plugin path of the environment.
mkdir -p "$work/bin" "$work/no-plugins"
cp "$race" "$work/bin/"
printf '[Paths]\nPlugins = %s\n' "$work/no-plugins" >"$work/bin/qt.conf"
expect_toolkit_failure "a plugin path that holds no plugin" \
  'Could not find the Qt platform plugin "xcb"' \
  env QT_PLUGIN_PATH="$work/no-plugins" QT_QPA_PLATFORM_PLUGIN_PATH="$work/no-plugins" \
  "$work/bin/$(basename "$race")"

# The X11 plugin is there, but a library it needs is not a library.
mkdir -p "$work/broken"
: >"$work/broken/libxcb-icccm.so.4"
expect_toolkit_failure "a platform plugin that cannot load" \
  'Could not load the Qt platform plugin "xcb"' \
  env LD_LIBRARY_PATH="$work/broken" "$race"

# A server of 8 bits per pixel.
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
start_xvfb -screen 0 1280x1024x8
depth=$(xdpyinfo | awk '/depth of root window/ { print $5 }')
[[ $depth == 8 ]] || fail "the server's root window has $depth planes, not 8"
line="$title: the screen has 8 bits per pixel; windows can be drawn only with 16 or more"
status=0
timeout 60 "${without_wayland[@]}" "$race" >"$work/out" 2>"$work/err" || status=$?
((status == 1)) || fail "8 bits per pixel: exit status $status, expected 1; $(head -5 "$work/err")"
[[ $(cat "$work/err") == "$line" ]] ||
  fail "8 bits per pixel: standard error is \"$(head -5 "$work/err")\", expected \"$line\""
echo "8 bits per pixel: exit status 1 and \"$line\""
