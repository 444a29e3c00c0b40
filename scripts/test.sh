#!/usr/bin/env bash
# Sets up and builds what is missing, the benchmarks included, then runs every test, and then
# every test again in a build with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DTARVIK_BENCHMARKS=ON
cd build
ctest --output-on-failure
cd ..
scripts/test-sanitizers.sh
