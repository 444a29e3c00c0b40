#!/usr/bin/env bash
# Makes the README's pictures of Tarvik, each under its own Xvfb with a record of its own:
#   board          docs/screenshot.png     a few throws of Cricket, the board and the display
#   select_game    docs/select_game.png    Select Game with names, a computer and a 501 match
#   computer_game  docs/computer_game.png  501 against the computer, its darts on the board
# Usage: scripts/screenshot.sh [BUILD_DIR] [PICTURE...]; every picture when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build}/app/tarvik
shift || true
pictures=("$@")
[ ${#pictures[@]} -gt 0 ] || pictures=(board select_game computer_game)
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

visible() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

# A new Xvfb and the program on it, its record and settings its own; the About window's OK
# pressed, Select Game's window in select_game.
start_program() {
  stop_started
  pids=()
  rm -rf "$work/data" "$work/config"
  mkdir -p "$work/config/tarvik"
  export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
  start_x_server 800x600x24
  "$program" >/dev/null 2>&1 &
  pids+=($!)
  xdotool mousemove --window "$(visible '^Tarvik$')" 269 123 click 1
  select_game=$(visible '^Select Game$')
}

# The board of the game just started, and the height of its menu bar.
find_board() {
  board=$(visible "^$1\$")
  eval "$(xdotool getwindowgeometry --shell "$board")"
  menu_bar=$((HEIGHT - 414))
}

throw() {  # a click at a point of the picture
  xdotool mousemove --window "$board" "$1" $(($2 + menu_bar)) click 1
  sleep 0.2
}

picture_board() {
  start_program
  xdotool mousemove --window "$select_game" 150 88 click 1   # "4" teams... then back to "2"
  xdotool mousemove --window "$select_game" 38 40 click 1
  xdotool mousemove --window "$select_game" 100 100 key Return
  find_board CRICKET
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
}

# Select Game's choices for 501, first to 3 legs, double out, Alice Brown against the computer
# at level 75: teams 2, the game, a name typed, the computer's box and level, the match.
choose_501_against_the_computer() {
  local legs=$1
  xdotool mousemove --window "$select_game" 45 168 click 1     # 501
  xdotool mousemove --window "$select_game" 300 39 click 1     # team 1's name
  xdotool type "Alice Brown"
  xdotool mousemove --window "$select_game" 503 61 click 1     # team 2: the computer
  xdotool mousemove --window "$select_game" 540 61 click 1     # its level
  xdotool key ctrl+a
  xdotool type 75
  xdotool mousemove --window "$select_game" 345 160 click 1    # first to ... legs
  xdotool key ctrl+a
  xdotool type "$legs"
  xdotool mousemove --window "$select_game" 314 227 click 1    # double out
}

picture_select_game() {
  start_program
  choose_501_against_the_computer 3
  xdotool mousemove --window "$select_game" 600 230
  sleep 0.5
  local x y
  x=$(xwininfo -id "$select_game" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$select_game" | awk '/Absolute upper-left Y/ {print $4}')
  eval "$(xdotool getwindowgeometry --shell "$select_game")"
  import -window root -crop "${WIDTH}x${HEIGHT}+$x+$y" docs/select_game.png
  echo "saved docs/select_game.png"
}

# A turn of Alice's, then the computer's first two darts, three seconds apart.
picture_computer_game() {
  start_program
  printf '[Computer]\nSecondsPerDart=3\n' >"$work/config/tarvik/tarvik.ini"
  choose_501_against_the_computer 1
  xdotool mousemove --window "$select_game" 100 100 click 1 key Return
  find_board 501
  throw 216 127   # triple 20
  throw 231 165   # single 1
  throw 213 132   # triple 20
  xdotool mousemove --window "$board" 420 $((300 + menu_bar))
  # The red window for 2 to 3 seconds, then the computer's darts 3, 6 and 9 seconds later.
  sleep 10
  import -window root -crop 640x454+0+0 docs/computer_game.png
  echo "saved docs/computer_game.png"
}

for picture in "${pictures[@]}"; do
  case $picture in
    board | select_game | computer_game) "picture_$picture" ;;
    *) fail "no picture '$picture' (board, select_game or computer_game)" ;;
  esac
done
