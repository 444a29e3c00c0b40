#!/usr/bin/env bash
# Sets up and builds what is missing, then runs every test in build/, every compiler warning
# taken as an error, as many tests at once as the machine has cores: most of them wait on an X
# server, a database or a child most of the time. The same tests in a build with the
# sanitizers are scripts/test-sanitizers.sh, which CI runs after these (.ci/run). The
# benchmarks are built by bench/run_x.sh when it runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cd build
ctest --output-on-failure --parallel "$(nproc)"
