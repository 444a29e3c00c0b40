#!/usr/bin/env bash
# Installs Tarvik into a scratch directory as a distribution would (prefix /usr) and checks
# what a desktop finds there:
# - exactly the program in /usr/games, the modules it loads when needed (each in a private
#   folder tarvik under /usr/lib), its desktop entry, its metainfo, its icon in every size, its
#   manual page, copyright and changelog, no more;
# - the desktop entry, the metainfo and the files agree: the entry's Exec is the installed
#   program's path (a session's PATH may lack /usr/games), its Icon an installed icon, the
#   metainfo names the entry and the program, and its newest release is the project's version;
# - every icon file holds the program's own icon (check_icons);
# - the entry's command, run as a menu would, opens a window of the class the entry gives, so
#   that the desktop ties the window to the entry.
# Usage: installed_tree.sh BUILD_DIR APP_ID VERSION CHECK_ICONS "MODULE_FILE_NAME..." SIZE...
set -euo pipefail

build=$1
app_id=$2
version=$3
check_icons=$4
read -ra modules <<<"$5"
shift 5
sizes=("$@")

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
need_tools Xvfb xdpyinfo xdotool xprop

root="$work/root"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
install_into "$root"

desktop="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
[ -f "$root/$desktop" ] || fail "no desktop entry at /$desktop"
[ -f "$root/$metainfo" ] || fail "no metainfo at /$metainfo"

# The value of KEY in the desktop entry (its only group).
entry() { sed -n "s/^$1=//p" "$root/$desktop"; }
# The text of the first element NAME in the metainfo, and the first value of ATTRIBUTE there.
element() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$root/$metainfo" | head -n 1; }
attribute() { sed -n "s|.*<$1 [^>]*$2=\"\([^\"]*\)\".*|\1|p" "$root/$metainfo" | head -n 1; }

read -ra command_line <<<"$(entry Exec)"
exec_path=${command_line[0]:-}
program=${exec_path##*/}
icon=$(entry Icon)
[ "$exec_path" = "/usr/games/$program" ] || fail "Exec should start the program by its path in /usr/games: '$exec_path'"
[[ -n "$icon" && "$icon" != */* ]] || fail "Icon should be an icon theme name: '$icon'"

files_below "$root" >"$work/installed"
# Exactly these files, each installed once.
{
  echo "usr/games/$program"
  for module in "${modules[@]}"; do
    grep -m 1 -E "^usr/lib/(.+/)?$program/$module\$" "$work/installed" || echo "usr/lib/.../$program/$module"
  done
  echo "usr/share/man/man6/$program.6.gz"
  echo "usr/share/doc/$program/copyright"
  echo "usr/share/doc/$program/changelog.gz"
  echo "$desktop"
  echo "$metainfo"
  for size in "${sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"; done
  echo "usr/share/icons/hicolor/scalable/apps/$icon.svg"
} | sort >"$work/expected"
diff -u "$work/expected" "$work/installed" >&2 || fail "the installed files differ from the expected ones (- expected, + installed)"
[ -x "$root$exec_path" ] || fail "$exec_path is not executable"

[ "$(element id)" = "$app_id" ] || fail "the metainfo's id is '$(element id)', not $app_id"
[ "$(element launchable)" = "$app_id.desktop" ] || fail "the metainfo launches '$(element launchable)', not $app_id.desktop"
[ "$(element binary)" = "$program" ] || fail "the metainfo provides the binary '$(element binary)', the entry runs $program"
[ "$(attribute release version)" = "$version" ] ||
  fail "the metainfo's newest release is '$(attribute release version)', the project's version is $version"

"$check_icons" "$root/usr/share/icons/hicolor" "${sizes[@]}" || fail "the icon files"

# Start the program as the menu would, on a display of its own.
start_x_server 1024x768x24

arguments=()
for word in "${command_line[@]:1}"; do [[ "$word" == %* ]] || arguments+=("$word"); done
"$root$exec_path" "${arguments[@]}" >"$work/program.log" 2>&1 &
pids+=($!)
program_pid=$!

wm_class=$(entry StartupWMClass)
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
window=""
for _ in $(seq 200); do
  window=$(timeout 10 xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "$program ended at start-up"; }
  sleep 0.05
done
[ -n "$window" ] || { cat "$work/program.log" >&2; fail "$program shows no window"; }
# A desktop ties a window to the entry whose StartupWMClass is the window's class or instance
# name, compared exactly.
classes=$(timeout 10 xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = //p')
[[ "$classes" == "\"$wm_class\", "* || "$classes" == *", \"$wm_class\"" ]] ||
  fail "the window's WM_CLASS is $classes, the entry's StartupWMClass is $wm_class"
echo "installed tree is complete and its menu entry starts $program"
