#!/usr/bin/env bash
# Plays a few throws of Cricket in Tarvik under its own Xvfb and saves the board and the score
# display as docs/screenshot.png. Usage: scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build}/app/tarvik
mkdir -p docs

work=$(mktemp -d)
pids=()
# shellcheck source=x_server.sh
. scripts/x_server.sh
# shellcheck source=own_folders.sh
. scripts/own_folders.sh
trap 'stop_started; rm -rf "$work"' EXIT
own_folders "$work"
fail() { echo "screenshot.sh: $*" >&2; exit 1; }

start_x_server 800x600x24

"$program" >/dev/null 2>&1 &
pids+=($!)

visible() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

xdotool mousemove --window "$(visible '^Tarvik$')" 269 123 click 1
select_game=$(visible '^Select Game$')
xdotool mousemove --window "$select_game" 150 88 click 1   # "4" teams... then back to "2"
xdotool mousemove --window "$select_game" 38 40 click 1
xdotool mousemove --window "$select_game" 100 100 key Return
board=$(visible '^CRICKET$')
eval "$(xdotool getwindowgeometry --shell "$board")"
menu_bar=$((HEIGHT - 414))

throw() {  # a click at a point of the picture
  xdotool mousemove --window "$board" "$1" $(($2 + menu_bar)) click 1
  sleep 0.2
}
throw 216 127   # triple 20
throw 216 127   # triple 20
throw 194 259   # single 19
sleep 3.5
throw 265 146   # triple 18
throw 213 210   # double bull
sleep 0.3
xdotool mousemove --window "$board" 300 $((140 + menu_bar))
sleep 0.5
import -window root -crop 640x454+0+0 docs/screenshot.png
echo "saved docs/screenshot.png"
