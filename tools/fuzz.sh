#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers in build-fuzz and runs each for a
# bounded time: tools/fuzz.sh [seconds], 60 by default. Any finding fails the run; its input
# is left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

sanitized="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$sanitized" \
  -DRACE_BUILD_GUI=OFF -DRACE_BUILD_TESTS=OFF -DRACE_BUILD_BENCH=OFF -DRACE_BUILD_FUZZ=ON
cmake --build build-fuzz -j2 --target number_text_fuzz

# New inputs go to a scratch corpus, so that the committed seeds stay as they are.
scratch="build-fuzz/corpus/number_text"
mkdir -p "$scratch" build-fuzz/findings
build-fuzz/fuzz/number_text_fuzz -max_total_time="$seconds" -artifact_prefix=build-fuzz/findings/ \
  "$scratch" fuzz/corpus/number_text
