#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers in build-fuzz (the core and the JPEG
# graphic only) and runs each for a bounded time: tools/fuzz.sh [seconds], 60 a target by
# default. Any crash, leak, hang (one input slower than 10 s), memory blow-up (2 GB) or
# sanitizer report fails the run, and its input is left in build-fuzz/findings/.
# A finding becomes a test: fix the fault, then add the input to fuzz/corpus/<target>/ (so
# every later run replays it first) and as a case to the unit test of the code that broke.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(number_text jpeg_image)

sanitized="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitized -fsanitize=fuzzer-no-link" \
  -DRACE_BUILD_GUI=OFF -DRACE_BUILD_TESTS=OFF -DRACE_BUILD_BENCH=OFF -DRACE_BUILD_FUZZ=ON
cmake --build build-fuzz -j2 --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:print_stacktrace=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus, so that the committed seeds stay as they are.
  scratch="build-fuzz/corpus/$target"
  mkdir -p "$scratch"
  "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/findings/$target-" "$scratch" "fuzz/corpus/$target"
done
