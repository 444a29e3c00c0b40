#!/usr/bin/env bash
# Builds the Debian package with cpack in a scratch directory and runs Debian's own checker,
# lintian, on it: any error or warning fails, whether lintian's exit status says so or only its
# tags do (E: and W: lines). Informational tags are shown, not counted. Overrides, if the
# package ever needs one, come from the package itself (/usr/share/lintian/overrides/tarvik)
# and each must say why in a comment there.
# Usage: lintian.sh BUILD_DIR VERSION
set -euo pipefail

build=$1
version=$2
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
need_tools cpack lintian

make_package "$version"

# --info shows the informational tags too; they do not fail the test.
status=0
timeout 240 lintian --info --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
[ "$status" -ne 124 ] || fail "lintian took longer than four minutes"
found=$(grep -cE '^[EW]: ' "$work/lintian.log" || true)
[ "$status" -eq 0 ] || fail "lintian exit status $status, with $found errors and warnings"
[ "$found" -eq 0 ] || fail "lintian reports $found errors and warnings"
echo "lintian accepts ${deb##*/}"
