#!/usr/bin/env bash
# The command line answers on the terminal without a display: each row is the arguments, the
# exit status, and what the first line of standard output and of standard error must hold.
# Qt's own options start the program as usual. Usage: command_line.sh PATH_TO_TARVIK VERSION
set -uo pipefail
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY
# The program's record of games goes to a folder of the test's own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../scripts/own_folders.sh
. "$(dirname "$0")/../../scripts/own_folders.sh"
own_folders "$work"
failures=0

check() {
  local arguments=$1 status=$2 out=$3 err=$4 actual_out actual_err actual_status
  local limit=10
  [ "$status" = 124 ] && limit=2
  actual_out=$(timeout "$limit" "$program" $arguments 2>/tmp/command_line_err.$$ | head -n 1)
  actual_status=${PIPESTATUS[0]}
  actual_err=$(cat /tmp/command_line_err.$$)
  rm -f /tmp/command_line_err.$$
  if [ "$actual_status" != "$status" ] || [[ "$actual_out" != $out ]] || [[ "$actual_err" != $err ]]; then
    echo "FAIL: '$arguments' gave status $actual_status, out '$actual_out', err '$actual_err'"
    failures=$((failures + 1))
  fi
}

check "--help" 0 "Usage: *" ""
check "-h" 0 "Usage: *" ""
check "--version" 0 "tarvik $version" ""
check "-v" 0 "tarvik $version" ""
check "--colour red" 2 "" "tarvik: Unknown option 'colour'. (see --help)"
check "-x" 2 "" "tarvik: Unknown option 'x'. (see --help)"
check "cricket" 2 "" "tarvik: unexpected argument 'cricket' (see --help)"
check "-platform" 2 "" "tarvik: Missing value after '-platform'. (see --help)"
# Still running when stopped after two seconds: started, not refused.
check "-platform offscreen" 124 "" "*"
check "-platform offscreen -style Fusion -reverse" 124 "" "*"

# The record: an export without a window, and what it refuses.
check "--export-throws" 2 "" "tarvik: Missing value after '--export-throws'. (see --help)"
check "--no-record --database x.sqlite" 2 "" "tarvik: --no-record goes with no record to use (see --help)"
check "--database $XDG_DATA_HOME/none.sqlite --export-games $XDG_DATA_HOME/games.csv" 1 "" "tarvik: *none.sqlite*"
[ ! -e "$XDG_DATA_HOME/none.sqlite" ] || { echo "FAIL: an export made a record"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "13 passed, 0 failed"
exit "$failures"
