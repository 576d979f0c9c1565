#!/usr/bin/env bash
# Installs what is missing, builds once (released code with its assertions on, in build/) and
# runs every test once: unit, widget, real-program, differential and packaging tiers. CI
# (.ci/run) adds the sanitized tier, the fuzz targets and the package test after it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default -j"$(nproc)"
