#!/usr/bin/env bash
# Builds every benchmark under bench/ (in build/, configured as released if it is new, or in
# the build folder given), runs them, then prints the figures of all of them together: the
# number texts against the C++ and C library conversions, one OK in the window, and the
# program as a process (start to first paint and peak memory against a bare Qt window,
# processor time while idle). The processes run on a virtual X server of their own (Xvfb)
# when there is one, else on the offscreen platform.
#
# Usage: tools/bench.sh [--offscreen] [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
platform=xvfb
if [[ ${1:-} == --offscreen ]]; then
  platform=offscreen
  shift
fi
command -v Xvfb >/dev/null || platform=offscreen
build=${1:-build}

[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
mapfile -t benches < <(ninja -C "$build" -t targets all |
                       sed -n 's/^\([A-Za-z0-9_]*_bench\): .*/\1/p' | grep -v '^cmake_' | sort -u)
cmake --build "$build" --target "${benches[@]}"

work=$(mktemp -d)
xvfb_pid=""
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
if [[ $platform == xvfb ]]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  [[ -s $work/display ]] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  unset QT_QPA_PLATFORM
else
  unset DISPLAY
  export QT_QPA_PLATFORM=offscreen
fi

# Each benchmark prints its table, then its figures after an empty line; the figures are kept.
# Reporters of their own colour the table even into a pipe, so the colours are taken out.
plain() { sed 's/\x1b\[[0-9;]*m//g'; }
for bench in "${benches[@]}"; do
  program=$build/bench/$bench
  echo "== $bench"
  arguments=()
  [[ $bench == number_text_bench ]] && arguments=(--benchmark_repetitions=5
                                                  --benchmark_report_aggregates_only=true)
  # The window's own benchmark is always offscreen: it runs inside this process's display.
  if [[ $bench == ok_latency_bench ]]; then
    QT_QPA_PLATFORM=offscreen "$program" "${arguments[@]}" 2>/dev/null | plain | tee "$work/$bench.out"
  else
    "$program" "${arguments[@]}" 2>/dev/null | plain | tee "$work/$bench.out"
  fi
done

echo
echo "Figures ($(nproc) processors, $platform):"
for bench in "${benches[@]}"; do
  sed -n '/^$/,$p' "$work/$bench.out" | sed '/^$/d'
done
