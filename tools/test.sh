#!/usr/bin/env bash
# Installs what is missing, builds once and runs every test once: unit, widget, real-program,
# differential, packaging and web tiers.
#   tools/test.sh          build/: released code with its assertions on (the README's command)
#   tools/test.sh asan     build-asan/: AddressSanitizer and UBSan, where any report fails its test
# CMakePresets.json holds both configurations and the sanitizers' options. CI (.ci/run) runs
# both, then the fuzz targets and the package test.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
tools/install-deps.sh test
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"
