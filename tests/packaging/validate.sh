#!/usr/bin/env bash
# Installs Tarvik into a scratch directory and runs the freedesktop and AppStream validators on
# the installed desktop entry and metainfo, offline. Any error, warning or hint of
# desktop-file-validate fails, and so does anything appstreamcli reports above pedantic; the
# tree check also finds the desktop entry that the metainfo names as its launchable.
# Usage: validate.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
app_id=$2
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
need_tools desktop-file-validate appstreamcli

install_into "$work/root"
share="$work/root/usr/share"

desktop="$share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no desktop entry at ${desktop#"$work/root"}"
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
  echo "$report" >&2
  fail "desktop-file-validate"
fi

metainfo="$share/metainfo/$app_id.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo at ${metainfo#"$work/root"}"
export AS_VALIDATE_NONET=1
timeout 30 appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
timeout 30 appstreamcli validate-tree --no-net --strict "$work/root" || fail "appstreamcli validate-tree"
echo "desktop entry and metainfo are valid"
