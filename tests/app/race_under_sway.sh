#!/usr/bin/env bash
# The real program on a real Wayland compositor, natively: headless sway without XWayland, run
# as an unprivileged user (sway refuses root). The window is a Wayland window whose app id is
# the name of the desktop entry; bad input opens the error box, captioned with the title, and
# closing it gives the focus back to the edit field, where 1 and Enter then fill the grid;
# Alt+C (Close) ends the program with exit code 0. Keys come from wtype, pictures from grim,
# the windows and the focus from swaymsg. Where sway cannot start, the test says so and is
# skipped (exit 77).
#
# Usage: race_under_sway.sh RACE DESKTOP_ENTRY [SHOT]
set -euo pipefail
race=$1
app_id=$(basename "$2" .desktop)
shot=${3:-}
title=$(basename "$race")
title=${title%%.*}

skip() {
  echo "SKIP: $*" >&2
  exit 77
}
for tool in sway swaymsg wtype grim; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

source "$(dirname "$0")/../../tools/xvfb.sh"  # not for Xvfb: on_exit, fail, wait_until, wait_for_race_end, the folder
work=$xvfb_work
race_pid=""
sway_pid=""
on_exit '[[ -n $race_pid ]] && kill "$race_pid"'
on_exit '[[ -n $sway_pid ]] && kill "$sway_pid"'

# The unprivileged user: this one, or nobody when run as root (as CI runs). It gets a home, a
# runtime folder of its own and a copy of the program it can read, whatever the build folder's
# modes are.
chmod 755 "$work"
mkdir -p "$work/home" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
cp "$race" "$work/bin/"
race_copy=$work/bin/$(basename "$race")
as_user=(env)
if (($(id -u) == 0)); then
  chown 65534:65534 "$work/home" "$work/runtime"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env)
fi
# The leak checker's suppressions too: the user may not enter the folder that holds the clone.
if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) ]]; then
  cp "${BASH_REMATCH[2]}" "$work/lsan.supp"
  LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[2]}/suppressions=$work/lsan.supp}
fi
# Mesa's software driver leaks at its first use and is unloaded before the leak report, so
# the fast unwinder's stacks end in an unknown module that no suppression can name: under the
# sanitizer this test records full stacks, which reach the Mesa library that lsan.supp names.
[[ -z ${ASAN_OPTIONS:-} ]] || ASAN_OPTIONS+=:fast_unwind_on_malloc=0
passed_on=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [[ -z ${!name:-} ]] || passed_on+=("$name=${!name}")
done
as_user+=(-i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8
  "${passed_on[@]}")

cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x1024
xwayland disable
CONF
chmod 644 "$work/sway.conf"
"${as_user[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
sockets_ready() {
  kill -0 "$sway_pid" 2>/dev/null || return 0
  compgen -G "$work/runtime/wayland-[0-9]" >/dev/null && compgen -G "$work/runtime/sway-ipc.*" >/dev/null
}
wait_until 300 sockets_ready || skip "sway did not start: $(tail -3 "$work/sway.log")"
kill -0 "$sway_pid" 2>/dev/null || {
  sway_pid=""
  skip "sway cannot start here: $(tail -3 "$work/sway.log")"
}
wayland_display=$(basename "$(compgen -G "$work/runtime/wayland-[0-9]" | head -1)")
as_client=("${as_user[@]}" WAYLAND_DISPLAY="$wayland_display")
swaysock=$(compgen -G "$work/runtime/sway-ipc.*" | head -1)
echo "sway runs on $wayland_display"

"${as_client[@]}" "$race_copy" 2>"$work/race.log" &
race_pid=$!

# The program's windows as sway shows them, one a line: focused (1 or 0), shell, app id, the
# content's x y width height, and the title last.
windows_of_race() {
  "${as_user[@]}" SWAYSOCK="$swaysock" swaymsg -r -t get_tree |
    /usr/bin/python3 -c '
import json, sys
def views(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
    if node.get("pid") == int(sys.argv[1]):
        yield node
for view in views(json.load(sys.stdin)):
    r, w = view["rect"], view["window_rect"]
    print(int(view["focused"]), view["shell"], view["app_id"], r["x"] + w["x"], r["y"] + w["y"],
          w["width"], w["height"], view["name"])
' "$race_pid"
}
window_count_is() { (($(windows_of_race | wc -l) == $1)); }
main_window_focused() { window_count_is 1 && [[ $(windows_of_race | cut -d' ' -f1) == 1 ]]; }

wait_until 300 main_window_focused || fail "no focused window appeared; $(cat "$work/race.log")"
read -r _ shell seen_app_id left top _ _ _ <<<"$(windows_of_race)"
[[ $shell == xdg_shell ]] || fail "the window comes through $shell, not natively"
[[ $seen_app_id == "$app_id" ]] || fail "app id \"$seen_app_id\", expected \"$app_id\""
echo "native Wayland window (xdg_shell) with app id \"$app_id\""

# The grid's box in the client area, as raw pixels.
# (grim writes to standard output: the user cannot write in this folder.)
grab_grid() {
  "${as_client[@]}" grim -t ppm -g "$((left + 8)),$((top + 264)) 320x209" - >"$work/$1.ppm"
}
same() { cmp -s "$work/$1.ppm" "$work/$2.ppm"; }
grid_drawn_as() { grab_grid "$1" && sleep 0.2 && grab_grid "$1.again" && same "$1" "$1.again"; }
type_keys() { "${as_client[@]}" wtype -s 300 "$@"; }

wait_until 150 grid_drawn_as empty || fail "the grid was never drawn"

# Right after start typed keys may get lost; the text is typed anew until the box opens.
box_open() {
  window_count_is 2 && windows_of_race | grep -q "^1 .* $title\$"
}
for attempt in 1 2 3 4 5; do
  type_keys abc -k Return
  wait_until 50 box_open && break
  ((attempt < 5)) || fail "no error box for bad input: $(windows_of_race)"
  echo "attempt $attempt: the typed text did not arrive, typing again" >&2
done
echo "bad input: the error box \"$title\" is open and has the focus"

type_keys -k Return
wait_until 150 main_window_focused || fail "after the box: $(windows_of_race)"
grid_filled() { window_count_is 1 && grid_drawn_as filled && ! same filled empty; }
# Emptied with BackSpace, not by selecting the text: the toolkit's Wayland plugin never frees
# a primary selection, which a sanitized build reports as a leak.
type_keys -k End $(printf -- '-k BackSpace %.0s' {1..32}) 1 -k Return
wait_until 150 grid_filled || fail "1 and Enter did not fill the grid: $(windows_of_race)"
echo "the box closed with the focus back in the edit field, where 1 and Enter filled the grid"
[[ -z $shot ]] || "${as_client[@]}" grim - >"$shot"

type_keys -M alt c -m alt
wait_for_race_end "the program did not end after Alt+C"
((race_status == 0)) || fail "exit code $race_status after Alt+C; $(cat "$work/race.log")"
echo "Alt+C: the program ended with exit code 0"
