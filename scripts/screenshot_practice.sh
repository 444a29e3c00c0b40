#!/usr/bin/env bash
# Chooses practice games in Tarvik under its own Xvfb and saves Select Game with Around the
# Clock chosen alone as docs/select_game_practice.png, and a game of Killer for three, its
# numbers drawn and a killer's first darts thrown, as docs/practice.png.
# Usage: scripts/screenshot_practice.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build}/app/tarvik
mkdir -p docs

work=$(mktemp -d)
pids=()
# shellcheck source=x_server.sh
. scripts/x_server.sh
trap 'stop_started; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data  # the program's record of games, not the user's
fail() { echo "screenshot_practice.sh: $*" >&2; exit 1; }

start_x_server 900x600x24

"$program" >/dev/null 2>&1 &
pids+=($!)

visible() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }

# In Select Game, in pixels of its inside: the practice games' column stands 477 from its left.
xdotool mousemove --window "$(visible '^Tarvik$')" 269 123 click 1
select_game=$(visible '^Select Game$')
click "$select_game" 507 36    # Around the Clock
click "$select_game" 25 39     # 1
click "$select_game" 592 165   # Doubles
click "$select_game" 260 39    # the first name
xdotool type --delay 20 "Ann"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$select_game")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" docs/select_game_practice.png
echo "saved docs/select_game_practice.png"

click "$select_game" 507 112   # Killer
click "$select_game" 95 39     # 3
xdotool key ctrl+a
xdotool type --delay 20 "Ann"
click "$select_game" 260 61
xdotool type --delay 20 "Bob"
click "$select_game" 260 83
xdotool type --delay 20 "Cy"
xdotool key Return
board=$(visible '^KILLER$')
eval "$(xdotool getwindowgeometry --shell "$board")"
menu_bar=$((HEIGHT - 414))
# The weaker hands' darts: 7, 12 and 20; then Ann's double 7 makes her a killer, and her double
# 12 takes a life of Bob's.
for code in S7 S12 S20 D7 D12; do
  xdotool type --window "$board" --delay 50 "$code"
  sleep 0.2
  xdotool key --window "$board" Return
  sleep 0.5
done
xdotool mousemove --window "$board" 300 $((140 + menu_bar))
sleep 0.5
import -window root -crop 640x454+0+0 docs/practice.png
echo "saved docs/practice.png"
