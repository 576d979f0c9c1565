#!/usr/bin/env bash
# The sanitized tier: everything built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and every test run again, where any report fails its test. CMakePresets.json holds
# the configuration and the sanitizers' options.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j"$(nproc)"
