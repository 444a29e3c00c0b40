#!/usr/bin/env bash
# Drives the real program in a real X server with real input: About > OK, Select Game > Enter,
# the hover caption over the bull, three throws, the player change window coming and going,
# then File > Exit > Yes. Starts its own Xvfb and cleans up every process it started.
# Usage: real_program.sh PATH_TO_TARVIK
set -euo pipefail

program=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

# The window with this exact title, once it is visible.
window_named() {
  local title=$1
  for _ in $(seq 200); do
    local id
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
  fail "no visible window titled '$title'"
}

gone() {
  local title=$1
  for _ in $(seq 200); do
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

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

about=$(window_named "Tarvik")
# OK sits at 232, 105 (74 by 36) in the About window.
xdotool mousemove --window "$about" 269 123 click 1
gone "Tarvik"

select_game=$(window_named "Select Game")
xdotool mousemove --window "$select_game" 100 100
xdotool key Return
gone "Select Game"

board=$(window_named "CRICKET")
eval "$(xdotool getwindowgeometry --shell "$board")"
menu_bar=$((HEIGHT - 414))  # the picture area is 424 by 414 below the menu bar
[ "$WIDTH" -eq 424 ] || fail "board window is $WIDTH wide"
board_x=$X
board_y=$((Y + menu_bar))
display_window=$(window_named "")
[ -n "$display_window" ] || fail "no score display"

xdotool mousemove --window "$board" 212 $((212 + menu_bar))
window_named "Double Bull" >/dev/null

# The board's centre is black and its blue corner shows at the picture's top left.
[ "$(pixel $((board_x + 212)) $((board_y + 212)))" = "000000" ] || fail "the bull is not black"
[ "$(pixel $((board_x + 2)) $((board_y + 40)))" = "0000CC" ] || fail "the corner is not blue"

for _ in 1 2 3; do
  xdotool mousemove --window "$board" 216 $((127 + menu_bar)) click 1
  sleep 0.1
done
window_named "Player Change" >/dev/null
[ "$(pixel 70 340)" = "FF0000" ] || fail "the player change window is not red"
gone "Player Change"
window_named "Triple 20" >/dev/null

# File > Exit by its access keys, then Yes.
xdotool mousemove --window "$board" 212 $((300 + menu_bar))
xdotool key alt+f
sleep 0.5
xdotool key x
question=$(window_named "TARVIK")
xdotool mousemove --window "$question" 10 10
xdotool key alt+y
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Yes"
wait "$program_pid" || fail "the program ended with status $?"
echo "1 passed, 0 failed"
