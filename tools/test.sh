#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once as released (build/),
# once under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, where any report
# fails its test), then the fuzz targets for a bounded time. CMakePresets.json holds both
# configurations and the sanitizers' options.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
for preset in default asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
tools/fuzz.sh
