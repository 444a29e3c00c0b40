#!/usr/bin/env bash
# Builds the Debian package with cpack in a scratch directory and checks it:
# - its control fields: name, the project's version, the machine's architecture, section,
#   maintainer, description;
# - its Depends, worked out by dpkg-shlibdeps: the Qt 6 Widgets, Gui and Core libraries, libc
#   and libstdc++ with their lowest versions, and a package for every library that the
#   program or one of its modules links to directly;
# - its contents: exactly the files that cmake --install puts in place, no empty folders, all
#   owned by root, the program in /usr/games executable, every binary stripped and without a
#   run path, the rest (modules included) plain readable files; no file holds the path of the
#   build tree or the source tree, so that a tree built twice, in any folder, makes one package;
# - its documents: the manual page and the changelog hold today's sources, compressed as
#   Debian wants them (gzip -9, with no name or time stored, so every build makes the same
#   bytes); the changelog's newest entry is the package's version; the copyright file grants
#   the licence of LICENSE, word for word, to the holder that LICENSE names.
# Usage: deb.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail

build=$1
version=$2
source=$3
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
need_tools cpack dpkg-deb dpkg-shlibdeps dpkg-architecture dpkg-parsechangelog readelf

make_package "$version"
arch=$(dpkg --print-architecture)

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package=tarvik" "Version=$version" "Architecture=$arch" "Section=games"; do
  key=${expected%%=*}
  [ "$(field "$key")" = "${expected#*=}" ] || fail "$key is '$(field "$key")', not '${expected#*=}'"
done
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': '$(field Maintainer)'"
[ "$(field Description | wc -l)" -ge 2 ] || fail "Description needs a synopsis and a longer text"

# Depends: package names, one a line, each with its version condition if any.
field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ *$//' | grep . >"$work/depends" || fail "the package has no Depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6sql6 libc6 libstdc++6; do
  grep -q "^$package (>= [0-9]" "$work/depends" || fail "Depends has no '$package (>= VERSION)': $(field Depends)"
done
# The record's SQLite driver is a plugin, which no binary links to.
grep -q "^libqt6sql6-sqlite" "$work/depends" || fail "Depends has no libqt6sql6-sqlite: $(field Depends)"
field Recommends | grep -q "libqt6sql6-psql" || fail "Recommends has no libqt6sql6-psql: $(field Recommends)"

dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/games/tarvik"
[ -f "$program" ] || fail "the package has no /usr/games/tarvik"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
binaries=()
while read -r file; do
  if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then binaries+=("$file"); fi
done < <(find "$work/root" -type f)
for binary in "${binaries[@]}"; do
  name=/${binary#"$work/root/"}
  while read -r library; do
    owners=$(dpkg-query -S "*/$multiarch/$library" 2>/dev/null | sed 's/:.*//' | tr ', ' '\n\n' | grep . | sort -u || true)
    [ -n "$owners" ] || fail "no installed package holds $library, which $name needs"
    found=no
    for owner in $owners; do grep -q "^$owner\( \|$\)" "$work/depends" && found=yes; done
    [ "$found" = yes ] || fail "$name needs $library from $(echo "$owners" | tr '\n' ' ')but Depends is: $(field Depends)"
  done < <(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  readelf -d "$binary" | grep -qE '\((RPATH|RUNPATH)\)' && fail "$name has a run path"
  readelf -S "$binary" | grep -qE '\.symtab|\.debug_' && fail "$name is not stripped"
done

# Contents, against what cmake --install puts in place.
install_into "$work/installed"
files_below "$work/installed" >"$work/installed.list"
dpkg-deb -c "$deb" >"$work/contents"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort >"$work/packaged.list"
diff -u "$work/installed.list" "$work/packaged.list" >&2 || fail "the package's files differ from the installed ones (- installed, + packaged)"

while read -r mode owner _ _ _ path; do
  path=${path#./}
  [ "$owner" = root/root ] || fail "$path belongs to $owner"
  case "$mode" in
    d*)
      [ -z "$path" ] || grep -q "^${path%/}/" "$work/packaged.list" || fail "the package has an empty folder $path"
      [ "$mode" = drwxr-xr-x ] || fail "folder $path has mode $mode" ;;
    *)
      expected=-rw-r--r--
      [[ "$path" == usr/games/* ]] && expected=-rwxr-xr-x
      [ "$mode" = "$expected" ] || fail "$path has mode $mode, not $expected" ;;
  esac
done <"$work/contents"

# No path of the build machine: the program finds its modules relative to its own folder.
# Each path is looked for as it is, and as UTF-16, the way QStringLiteral keeps a string in
# the program: a pattern of each byte's code followed by a zero byte (the paths are ASCII).
utf16_pattern() { printf '%s' "$1" | od -An -tx1 -v | tr -d '\n' | sed 's/ *\([0-9a-f][0-9a-f]\)/\\x\1\\x00/g'; }
for folder in "$build" "$source"; do
  for path in "$folder" "$(cd "$folder" && pwd -P)"; do
    holders=$({ grep -rlaF -- "$path" "$work/root"; LC_ALL=C grep -rlaP -- "$(utf16_pattern "$path")" "$work/root"; } |
      sed "s|^$work/root||" | sort -u || true)
    [ -z "$holders" ] || fail "these packaged files hold the path $path: $(echo "$holders" | tr '\n' ' ')"
  done
done

# Documents.
for pair in usr/share/man/man6/tarvik.6.gz=data/tarvik.6 usr/share/doc/tarvik/changelog.gz=data/changelog; do
  packaged="$work/root/${pair%%=*}"
  [ -f "$packaged" ] || fail "the package has no /${pair%%=*}"
  # The gzip header: magic, deflate, no flags (so no name), time 0, maximum compression.
  header=$(head -c 9 "$packaged" | od -An -tx1 | tr -d ' \n')
  [ "$header" = 1f8b08000000000002 ] || fail "/${pair%%=*} is not compressed by gzip -9n (header $header)"
  gzip -dc "$packaged" | cmp -s - "$source/${pair#*=}" || fail "/${pair%%=*} does not hold ${pair#*=}"
done
changelog_version=$(gzip -dc "$work/root/usr/share/doc/tarvik/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, the package is $version"

copyright="$work/root/usr/share/doc/tarvik/copyright"
[ -f "$copyright" ] || fail "the package has no /usr/share/doc/tarvik/copyright"
holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name LICENSE's holder: $holder"
# The text of the stand-alone License paragraph's License field, its lines unindented and "."
# made empty.
awk -v RS= '/^License: Expat\n/' "$copyright" | awk 'NR > 1 && !/^ / { exit } NR > 1' |
  sed 's/^ //; s/^\.$//' >"$work/licence"
sed -n '/^Permission/,$p' "$source/LICENSE" | diff -u - "$work/licence" >&2 ||
  fail "the copyright file's licence differs from LICENSE (- LICENSE, + copyright)"
echo "package ${deb##*/} is complete; Depends: $(field Depends)"
