#!/usr/bin/env bash
# wheel_notch.test.mjs on a virtual X server of its own, where its browsers open their windows.
#
# Usage: wheel_notch_under_xvfb.sh NODE
set -euo pipefail
node=$1

source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb
status=0
"$node" --test --test-reporter=tap "$(dirname "$0")/wheel_notch.test.mjs" || status=$?
exit "$status"
