#!/usr/bin/env bash
# latin_letter_x11_test on a virtual X server of its own (Xvfb, x11-xkb-utils' setxkbmap).
#
# Usage: latin_letter_under_xvfb.sh TEST
set -euo pipefail
source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb
QT_QPA_PLATFORM=xcb "$1"
