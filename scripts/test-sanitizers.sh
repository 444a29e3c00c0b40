#!/usr/bin/env bash
# Builds Tarvik with AddressSanitizer (and its leak checker) and UndefinedBehaviorSanitizer in
# build-sanitizers/, then runs every test there. Any sanitizer report fails the run: a
# sanitized process that finds a fault ends with an error, and since a test script may not
# pass its programs' output on, every report is also written to build-sanitizers/reports/,
# which must be empty at the end.
# Runs as root, or through sudo otherwise (scripts/setup.sh installs what is missing first).
# Extra arguments go to ctest, e.g. scripts/test-sanitizers.sh -R windows.SoakTest
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh

build=$root/build-sanitizers
reports=$build/reports
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

# The sanitizers' run-time libraries come with Debian's g++ (libasan8, libubsan1).
if ! echo 'int main() { return 0; }' | g++ $sanitize -x c++ - -o /dev/null 2>/dev/null; then
  echo "g++ cannot build with $sanitize: are libasan8 and libubsan1 installed?" >&2
  exit 1
fi

# A report stops the process at once (abort_on_error, halt_on_error) and goes to a file
# reports/asan.PID or reports/ubsan.PID. Leaks are looked for when each process ends;
# tests/sanitizers/lsan.supp names the few leaks that lie inside system libraries.
# Set before the build: the build runs programs of its own (the icon renderer, the listing of
# the engine tests).
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"

show_reports() {
  local status=$?
  if compgen -G "$reports/*" >/dev/null; then
    for report in "$reports"/*; do
      echo "===== sanitizer report $report" >&2
      cat "$report" >&2
    done
    echo "FAIL: the sanitizers reported faults (above)" >&2
    status=1
  fi
  exit $status
}
trap show_reports EXIT

# Debug keeps Qt's assertions in its headers; -O1 keeps the sanitized tests quick.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_CXX_FLAGS="-O1 $sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
    -DCMAKE_MODULE_LINKER_FLAGS="$sanitize" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"

# The packaging tests check what a package of the program holds and depends on; a sanitized
# program is never packaged, and its package would depend on the sanitizer libraries.
cd "$build"
ctest --output-on-failure --label-exclude packaging "$@"
