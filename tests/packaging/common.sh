# shellcheck shell=bash disable=SC2154  # build is the caller's
# Sourced by the packaging tests, after they set build (the build tree): a scratch folder
# (work), the processes started for the test (pids), both ended on exit; fail(); and the steps
# that more than one of them takes.

work=$(mktemp -d)
pids=()
# shellcheck source=../../scripts/x_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_server.sh"
# shellcheck source=../../scripts/own_folders.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/own_folders.sh"
trap 'stop_started; rm -rf "$work"' EXIT
own_folders "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# need_tools TOOL...: fails naming the first tool that is not installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
  done
}

# install_into ROOT: installs the build tree into the folder ROOT as a distribution's package
# does, with the prefix /usr.
install_into() {
  DESTDIR="$1" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}

# files_below ROOT: every file below ROOT but the folders, by its path from ROOT, sorted.
files_below() { (cd "$1" && find . ! -type d | sed 's|^\./||' | sort); }

# make_package VERSION: makes the Debian package with cpack in a scratch folder, so that the
# build tree keeps no package of a test, and sets deb to it: the one package made, named
# tarvik_VERSION_ARCH.deb as Debian names packages.
make_package() {
  (cd "$work" && timeout 150 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb="$work/out/tarvik_${1}_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || { ls "$work/out" >&2; fail "no package named ${deb##*/}"; }
  [ "$(find "$work/out" -maxdepth 1 -name '*.deb' | wc -l)" -eq 1 ] || fail "cpack made more than one package"
}
