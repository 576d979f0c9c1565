#!/usr/bin/env bash
# Redraws the problem-statement picture, resources/problem.jpg, which the window embeds.
# Not part of the ordinary build: run it by hand after changing tools/make_picture/, then
# look at the result and commit it. Installs what is missing (the serif font among it),
# builds the generator in build-make-picture/ and writes the file.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build test
cmake -S tools/make_picture -B build-make-picture -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-make-picture
build-make-picture/make_picture resources/problem.jpg
