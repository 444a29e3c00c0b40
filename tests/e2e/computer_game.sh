#!/usr/bin/env bash
# A game against the computer in the real program on a real X server, with real input: in
# Select Game Alt+C goes to team 1's computer box and Space ticks it; Enter starts Cricket.
# The computer throws its turn by itself, each dart marked on the board in yellow and named in
# the board's caption, then the red window; the scorer clicks a turn of three darts, and the
# computer throws its second turn; its marks go with each turn. Undo Throw (Ctrl+Z) in its
# turn leaves it waiting, as the caption says, until Space lets it throw on. Then File > Exit >
# Yes. The computer throws at two seconds a dart, read from the settings file. Starts its own
# Xvfb, and with --window-manager an openbox too, and ends every process it started.
# Usage: computer_game.sh PATH_TO_TARVIK [--window-manager]
set -euo pipefail

program=$1
window_manager=${2:-}
work=$(mktemp -d)
pids=()
# shellcheck source=../../scripts/x_server.sh
. "$(dirname "$0")/../../scripts/x_server.sh"
trap 'stop_started; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config  # the program's record and settings
mkdir -p "$XDG_CONFIG_HOME/tarvik"
printf '[Computer]\nSecondsPerDart=2\n' >"$XDG_CONFIG_HOME/tarvik/tarvik.ini"

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x_server 1024x768x24
if [ "$window_manager" = "--window-manager" ]; then start_window_manager; fi

# Waits, up to the seconds, until the command succeeds; fails naming what was awaited.
await() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  fail "$what, after $seconds seconds"
}

# The first window with a title that matches, if any; head may end xdotool's output early.
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
shows() { [ -n "$(visible_window "$1")" ]; }
hidden() { ! shows "$1"; }

# The board's caption is a scoring area's name, as the computer's darts set it.
area_caption() { shows '^(Single|Double|Triple) ([0-9]+|Bull)$'; }

# The yellow pixels of the computer's marks in the board's picture area.
yellow_pixels() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "424x414+$board_x+$board_y" +repage -fill black +opaque "#FFE000" \
    -fill white -opaque "#FFE000" -format "%[fx:round(mean*w*h)]" info:
}
marked() { [ "$(yellow_pixels)" -gt 0 ]; }
unmarked() { [ "$(yellow_pixels)" -eq 0 ]; }

# The red window comes and goes again.
red_window_comes_and_goes() {
  await 20 "$1: no red window" shows '^Player Change$'
  await 20 "$1: the red window stays" hidden '^Player Change$'
}

keys_to() {
  local window=$1
  shift
  xdotool mousemove --window "$window" 5 200
  [ -n "$window_manager" ] && xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key "$@"
}

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

await 20 "no About window" shows '^Tarvik$'
# OK sits at 232, 105 (74 by 36) in the About window.
xdotool mousemove --window "$(visible_window '^Tarvik$')" 269 123 click 1
await 20 "no Select Game" shows '^Select Game$'
select_game=$(visible_window '^Select Game$')
keys_to "$select_game" alt+c space Return
await 20 "Select Game stays" hidden '^Select Game$'

await 20 "no board" shows '^(CRICKET|(Single|Double|Triple) ([0-9]+|Bull))$'
board=$(visible_window '^(CRICKET|(Single|Double|Triple) ([0-9]+|Bull))$')
read -r board_x board_y board_height < <(xwininfo -id "$board" |
  awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Height:/ {h = $2} END {print x, y, h}')
menu_bar=$((board_height - 414))
board_y=$((board_y + menu_bar))

# The computer's first turn: its darts marked and named, then the red window; its marks go.
await 20 "the computer's first turn: no dart named in the caption" area_caption
await 20 "the computer's first turn: no dart marked on the board" marked
red_window_comes_and_goes "the computer's first turn"
await 20 "the scorer's turn: the computer's marks stay" unmarked

# The scorer's turn: three darts in the treble 20, then the computer throws again.
for _ in 1 2 3; do
  xdotool mousemove --window "$board" 216 $((127 + menu_bar)) click 1
  sleep 0.1
done
red_window_comes_and_goes "the scorer's turn"
await 20 "the computer's second turn: no dart marked on the board" marked

# Ctrl+Z in its turn, two seconds before its next dart: it waits, saying so, and throws
# nothing until Space.
keys_to "$board" ctrl+z
await 20 "the computer does not wait after Undo Throw" shows '^Team 1 waits: press Player Change$'
sleep 2.5
shows '^Team 1 waits: press Player Change$' || fail "the computer threw while it was to wait"
keys_to "$board" space
await 20 "the computer does not throw on after Space" area_caption
red_window_comes_and_goes "the computer's second turn"
await 20 "after the computer's second turn: its marks stay" unmarked

# File > Exit by its access keys, then Yes.
for _ in $(seq 10); do
  keys_to "$board" alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 40); do shows '^TARVIK$' && break; sleep 0.05; done
  shows '^TARVIK$' && break
  xdotool key Escape Escape
done
await 10 "no exit question" shows '^TARVIK$'
question=$(visible_window '^TARVIK$')
xdotool mousemove --window "$question" 10 10
[ -n "$window_manager" ] && xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key alt+y
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Yes"
wait "$program_pid" || fail "the program ended with status $?"
echo "1 passed, 0 failed"
