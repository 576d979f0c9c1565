#!/usr/bin/env bash
# Builds every benchmark under bench/ (in build-bench/ as released, or in the build folder
# given), runs them, then prints the figures of all of them together: the
# number texts against the C++ and C library conversions, one OK in the window, a megabyte
# pasted into the field and its error box, one Ctrl key on the grid, the
# program as a process (start to first paint and peak memory against a bare Qt window,
# processor time while idle), race-table on a million diameters against mawk (which
# tools/install-deps.sh installs) with its peak memory for a thousand and a million lines,
# race-table on ten million with every processor against one, cat and mawk, with its peak
# memory there and for one line of 100 MB (RACE_TABLE_BEFORE=path adds an earlier build's
# race-table to the turns, for the single thread's speed-up), and
# the web edition in headless Chromium (bench/web_bench.mjs) and under Lighthouse
# (tools/lighthouse.sh), whose missed guards and goals fail the run once every figure is
# printed.
# The processes run on a virtual X server of their own (Xvfb) when there is one, else on the
# offscreen platform.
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
build=${1:-build-bench}

# Measured as released: the bench preset has no assertions and no tests.
if [[ $build == build-bench ]]; then
  cmake --preset bench >/dev/null
else
  cmake -S . -B "$build" -DRACE_BUILD_BENCH=ON >/dev/null
fi
mapfile -t benches < <(ninja -C "$build" -t targets all |
                       sed -n 's/^\([A-Za-z0-9_]*_bench\): .*/\1/p' | grep -v '^cmake_' | sort -u)
cmake --build "$build" --target "${benches[@]}"

source tools/xvfb.sh
work=$xvfb_work
if [[ $platform == xvfb ]]; then
  start_xvfb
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
  # The Ctrl key also where no X keymap can be read; its figure joins the X11 ones.
  if [[ $bench == ctrl_key_bench && $platform == xvfb ]]; then
    QT_QPA_PLATFORM=offscreen "$program" 2>/dev/null | plain | sed -n '/^$/,$p' | sed '/^$/d' |
      tee -a "$work/$bench.out"
  fi
done

# The web edition in headless Chromium, its Calculate against number_text_bench's.
tools/web.sh >/dev/null
echo "== web_bench"
web_status=0
node bench/web_bench.mjs build/web/race.html "$build/bench/number_text_bench" |
  tee "$work/web_bench.out" || web_status=$?
echo "== lighthouse_bench"
tools/lighthouse.sh | tee "$work/lighthouse_bench.out" || web_status=$?

echo
echo "Figures ($(nproc) processors, $platform):"
for bench in "${benches[@]}" web_bench lighthouse_bench; do
  sed -n '/^$/,$p' "$work/$bench.out" | sed '/^$/d'
done
exit "$web_status"
