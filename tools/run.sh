#!/usr/bin/env bash
# Installs what is missing, builds the calculator and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
echo "The window comes next; until then, the table for D = 1:"
build/cli/race-table 1
