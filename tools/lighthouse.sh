#!/usr/bin/env bash
# Builds the web edition and runs Chromium's Lighthouse on race.html and its site copy
# (bench/lighthouse/lighthouse_bench.mjs): three mobile runs at its default slow phone, one at
# 10x CPU, one desktop run each, every score and metric with the machine's benchmarkIndex.
# Installs the bench's npm packages (lighthouse, chrome-launcher) from its own lock when that
# differs from the one last installed. Exits with status 1 when a goal is missed on a machine
# that was not too busy to count.
#
# Usage: tools/lighthouse.sh [--reports FOLDER]   (FOLDER keeps each run's JSON report)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=bench/lighthouse
if ! command -v npm >/dev/null; then
  echo "lighthouse: npm is missing (tools/install-deps.sh test installs it)" >&2
  exit 1
fi
if ! cmp -s "$bench/package-lock.json" "$bench/node_modules/.installed-lock.json"; then
  npm ci --prefix "$bench" --no-audit --no-fund --loglevel=error
  cp "$bench/package-lock.json" "$bench/node_modules/.installed-lock.json"
fi
tools/web.sh >/dev/null
node "$bench/lighthouse_bench.mjs" build/web "$@"
