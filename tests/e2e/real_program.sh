#!/usr/bin/env bash
# Drives the real program in a real X server with real input: About > OK, Select Game > Enter,
# the windows where their layout puts their frames and the score display without a title,
# the hover caption over the bull, three throws, the player change window coming and going,
# Enter in it taking the turn back and Space leaving the turn thrown again standing; then the
# scorer moves and resizes the windows, which stay where they are put, plays a TicTacToe game,
# brings the display back with View > Display and starts Cricket again, which puts both windows
# back; types a throw and takes it back and puts it back with Ctrl+Z and Ctrl+Y; then File >
# Exit > Yes. Starts its own Xvfb, and with --window-manager an openbox too, and ends every
# process it started.
# Usage: real_program.sh PATH_TO_TARVIK [--window-manager]
set -euo pipefail

program=$1
window_manager=${2:-}
work=$(mktemp -d)
pids=()
# shellcheck source=../../scripts/x_server.sh
. "$(dirname "$0")/../../scripts/x_server.sh"
# shellcheck source=../../scripts/own_folders.sh
. "$(dirname "$0")/../../scripts/own_folders.sh"
trap 'stop_started; rm -rf "$work"' EXIT
own_folders "$work"

program_pid=""
# Says what failed, whether the program still runs, and what it wrote.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
    local status=0
    wait "$program_pid" 2>/dev/null || status=$?
    echo "the program had ended, with status $status" >&2
  fi
  [ -s "$work/program.log" ] && { echo "--- the program's output:" >&2; tail -n 20 "$work/program.log" >&2; }
  exit 1
}

start_x_server 1024x768x24
if [ "$window_manager" = "--window-manager" ]; then start_window_manager; fi

# The window with this exact title, once it is visible.
window_named() {
  local title=$1
  for _ in $(seq 400); do
    local id
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
  fail "no visible window titled '$title'"
}

gone() {
  local title=$1
  for _ in $(seq 400); do
    [ -z "$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)" ] && return 0
    sleep 0.05
  done
  fail "the window titled '$title' is still visible"
}

# The colour of a screen pixel as #RRGGBB.
pixel() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

# The frame of a window, title bar and border included, as "x y width height"; without a
# window manager the frame is the window itself.
frame_of() {
  local id=$1 x y w h left=0 right=0 top=0 bottom=0
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
  local extents
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  if [ -n "$extents" ]; then IFS=, read -r left right top bottom <<<"$extents"; fi
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Waits until the window's frame stands at the place (and, if given, has the size).
expect_frame() {
  local id=$1 what=$2 want_x=$3 want_y=$4 want_w=${5:-} want_h=${6:-} fx fy fw fh
  for _ in $(seq 200); do
    read -r fx fy fw fh <<<"$(frame_of "$id")"
    if [ "$fx" -eq "$want_x" ] && [ "$fy" -eq "$want_y" ] &&
       { [ -z "$want_w" ] || [ "$fw" -eq "$want_w" ]; } && { [ -z "$want_h" ] || [ "$fh" -eq "$want_h" ]; }; then
      return 0
    fi
    sleep 0.05
  done
  fail "$what: frame at $fx,$fy ${fw}x$fh, expected $want_x,$want_y ${want_w:-any}x${want_h:-any}"
}

# The board's frame stands at 4,-3 with its picture 424 wide; the display's whole window
# covers 432,0 to 640,454.
expect_layout() {
  expect_frame "$board" "board window" 4 -3
  [ "$(xwininfo -id "$board" | awk '/Width:/ {print $2}')" -eq 424 ] || fail "the board's picture area is not 424 wide"
  expect_frame "$score_display" "score display" 432 0 208 454
}

# The visible window of the program without a name: the score display.
unnamed_window_now() {
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
    if xprop -id "$id" WM_NAME | grep -Eq '= (""|)$'; then
      echo "$id"; return 0
    fi
  done
  return 1
}

unnamed_window() {
  for _ in $(seq 400); do
    unnamed_window_now && return 0
    sleep 0.05
  done
  fail "no score display"
}

# Presses the keys into the board window, as the scorer at its keyboard would.
keys_to_board() {
  xdotool mousemove --window "$board" 5 200
  [ -n "$window_manager" ] && xdotool windowactivate --sync "$board" 2>/dev/null
  xdotool key "$@"
}

# Chooses a menu item by its access keys, as often as it takes a busy machine to open the
# menu in time, until the check passes.
choose_from_menu() {
  local menu=$1 item=$2 check=$3
  for _ in $(seq 10); do
    keys_to_board "alt+$menu"
    sleep 0.3
    xdotool key "$item"
    for _ in $(seq 40); do "$check" && return 0; sleep 0.05; done
    xdotool key Escape Escape
  done
  fail "the menu item $menu $item did nothing"
}

# Enter in Select Game, which starts the game chosen there.
continue_in_select_game() {
  local select_game
  select_game=$(window_named "Select Game")
  xdotool mousemove --window "$select_game" 100 100
  [ -n "$window_manager" ] && xdotool windowactivate --sync "$select_game" 2>/dev/null
  xdotool key Return
  gone "Select Game"
}

select_game_open() { [ -n "$(xdotool search --onlyvisible --name '^Select Game$' 2>/dev/null)" ]; }
display_open() { unnamed_window_now >/dev/null; }
exit_asked() { [ -n "$(xdotool search --onlyvisible --name '^TARVIK$' 2>/dev/null)" ]; }

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

about=$(window_named "Tarvik")
# OK sits at 232, 105 (74 by 36) in the About window.
xdotool mousemove --window "$about" 269 123 click 1
gone "Tarvik"

continue_in_select_game

board=$(window_named "CRICKET")
score_display=$(unnamed_window)
expect_layout
# No name, not even the program's, in the display's title bar.
xprop -id "$score_display" _NET_WM_NAME | grep -qv '= "[^"]' || fail "the score display's title bar reads $(xprop -id "$score_display" _NET_WM_NAME)"

# Where a window's inside stands on the screen, as "x y width height".
inside_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

read -r board_x board_y _ board_height <<<"$(inside_of "$board")"
menu_bar=$((board_height - 414))  # the picture area is 424 by 414 below the menu bar
board_y=$((board_y + menu_bar))

xdotool mousemove --window "$board" 212 $((212 + menu_bar))
window_named "Double Bull" >/dev/null

# The board's centre is black and its blue corner shows at the picture's top left.
[ "$(pixel $((board_x + 212)) $((board_y + 212)))" = "000000" ] || fail "the bull is not black"
[ "$(pixel $((board_x + 2)) $((board_y + 40)))" = "0000CC" ] || fail "the corner is not blue"

# The centre of the display's first mark box: team 1's 20.
read -r display_x display_y _ _ <<<"$(inside_of "$score_display")"
mark_centre() { pixel $((display_x + 8 + 12)) $((display_y + 160 + 12)); }
expect_mark_centre() {
  for _ in $(seq 100); do [ "$(mark_centre)" = "$1" ] && return 0; sleep 0.05; done
  fail "$2: the first mark box's centre is $(mark_centre), not $1"
}

# Three treble 20s: the third passes the turn by itself, and the red window comes with the
# keyboard on its Undo. The key goes to it as soon as the window has the keyboard, well inside
# its pause of more than two seconds.
throw_a_turn_and_press() {
  local key=$1 change change_x change_y
  for _ in 1 2 3; do
    xdotool mousemove --window "$board" 216 $((127 + menu_bar)) click 1
    sleep 0.1
  done
  change=$(window_named "Player Change")
  for _ in $(seq 100); do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$change" ] && break; sleep 0.02; done
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$change" ] || fail "the red window did not take the keyboard"
  xdotool key "$key"
  read -r change_x change_y _ _ <<<"$(inside_of "$change")"
  [ "$(pixel $((change_x + 10)) $((change_y + 100)))" = "FF0000" ] || fail "the player change window is not red"
  gone "Player Change"
  window_named "Triple 20" >/dev/null
}
# Enter in the red window takes the turn back: team 1's marks go. Space there does nothing:
# the turn thrown again stands, its marks stay.
throw_a_turn_and_press Return
expect_mark_centre FFFFFF "after Enter in the red window"
throw_a_turn_and_press space
expect_mark_centre 000000 "after Space in the red window"

# The scorer moves and resizes both windows, which stay so, then plays TicTacToe: the display
# goes.
xdotool windowmove "$board" 200 150 windowsize "$board" 500 480
xdotool windowmove "$score_display" 600 300
sleep 0.3
read -r moved_x moved_y moved_width moved_height <<<"$(inside_of "$board")"
[ "$moved_width $moved_height" = "500 480" ] || fail "the board resized to 500x480 is ${moved_width}x$moved_height"
sleep 0.5
[ "$(inside_of "$board")" = "$moved_x $moved_y 500 480" ] || fail "the board moved by the scorer went to $(inside_of "$board")"
choose_from_menu f n select_game_open
select_game=$(window_named "Select Game")
# TicTacToe stands at 104, 136 (81 by 25) in Select Game.
xdotool mousemove --window "$select_game" 110 148 click 1
xdotool key Return
gone "Select Game"
window_named "TICTACTOE" >/dev/null
window_named "TicTacToe" >/dev/null
for _ in $(seq 100); do xdotool search --onlyvisible --pid "$program_pid" | grep -qx "$score_display" || break; sleep 0.05; done

# View > Display brings the display back; Cricket again puts both windows back in place.
choose_from_menu v Return display_open
score_display=$(unnamed_window)
choose_from_menu f n select_game_open
continue_in_select_game
board=$(window_named "CRICKET")
score_display=$(unnamed_window)
expect_layout

# A throw typed on the board: its area in the caption while typed, then three marks of treble
# 20 in the display's first mark box, taken back with Ctrl+Z and put back with Ctrl+Y.
read -r display_x display_y _ _ <<<"$(inside_of "$score_display")"
expect_mark_centre FFFFFF "before the typed throw"
keys_to_board t 2 5
window_named "T25\\?" >/dev/null
xdotool key Return BackSpace 0
window_named "Triple 20" >/dev/null
xdotool key Return
window_named "CRICKET" >/dev/null
expect_mark_centre 000000 "after the typed treble 20"
keys_to_board ctrl+z
expect_mark_centre FFFFFF "after Ctrl+Z"
keys_to_board ctrl+y
expect_mark_centre 000000 "after Ctrl+Y"

# File > Exit by its access keys, then Yes.
choose_from_menu f x exit_asked
question=$(window_named "TARVIK")
xdotool mousemove --window "$question" 10 10
[ -n "$window_manager" ] && xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key alt+y
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Yes"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "1 passed, 0 failed"
