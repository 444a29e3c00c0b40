#!/usr/bin/env bash
# Sets up and builds what is missing, the benchmarks included, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DTARVIK_BENCHMARKS=ON
cd build
ctest --output-on-failure
