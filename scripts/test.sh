#!/usr/bin/env bash
# Sets up and builds what is missing, then runs every test, and then every test again in a
# build with the sanitizers. Both builds take every compiler warning as an error. The
# benchmarks are built by bench/run_x.sh when it runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cd build
ctest --output-on-failure
cd ..
scripts/test-sanitizers.sh
