#!/usr/bin/env bash
# A game against the computer in the real program on a real X server, with real input: in
# Select Game the scorer ticks team 1's computer box and presses Continue for Cricket. The
# computer throws its turn by itself, each dart marked on the board in yellow and named in the
# board's caption, then the red window; the scorer clicks a turn of three darts, and the
# computer throws its second turn; its marks go with each turn. Undo Throw (Ctrl+Z) in its
# turn leaves it waiting, as the caption says, until Space lets it throw on. Then File > Exit >
# Yes. The computer throws at two seconds a dart, read from the settings file. Starts its own
# Xvfb, and with --window-manager an openbox too, and ends every process it started. Every
# step waits for what it awaits, and every tool it runs has a time limit.
# Usage: computer_game.sh PATH_TO_TARVIK [--window-manager]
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
own_folders "$work"  # the program's record and settings, openbox's log
mkdir -p "$XDG_CONFIG_HOME/tarvik"
printf '[Computer]\nSecondsPerDart=2\n' >"$XDG_CONFIG_HOME/tarvik/tarvik.ini"

# Fails saying why, with the windows on the screen and what the program printed.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    echo "the program's windows:" >&2
    bounded xwininfo -root -tree 2>/dev/null | grep -E '"(Tarvik|Select Game|TARVIK|Player Change|CRICKET|[A-Z][a-z]+ [0-9]+|Team [0-9].*)"' >&2 || true
    for id in $(bounded xdotool search --name '.' 2>/dev/null); do
      echo "$id $(bounded xwininfo -id "$id" 2>/dev/null | awk '/Map State/ {print $3}') $(bounded xdotool getwindowname "$id" 2>/dev/null)" >&2
    done
  fi
  kill -0 "${program_pid:-0}" 2>/dev/null && echo "the program runs: $(cat "/proc/$program_pid/wchan" 2>/dev/null)" >&2
  [ -s "$work/program.log" ] && { echo "the program printed:" >&2; cat "$work/program.log" >&2; }
  exit 1
}

# An X tool, given ten seconds: a server too busy to answer fails the step rather than the run.
bounded() { timeout 10 "$@"; }

# Waits, up to the seconds, until the command succeeds; fails naming what was awaited.
await() {
  local seconds=$1 what=$2 until
  shift 2
  until=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$until" ]; do "$@" && return 0; sleep 0.1; done
  "$@" && return 0
  fail "$what, after $seconds seconds"
}

# The first window with a title that matches, if any; head may end xdotool's output early.
visible_window() { bounded xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
shows() { [ -n "$(visible_window "$1")" ]; }
hidden() { ! shows "$1"; }

start_x_server 1024x768x24
if [ "$window_manager" = "--window-manager" ]; then
  start_window_manager
fi

# The board's caption is a scoring area's name, as the computer's darts set it.
area_caption() { shows '^(Single|Double|Triple) ([0-9]+|Bull)$'; }
waiting() { shows '^Team 1 waits: press Player Change$'; }

screen() { bounded import -window root "$work/screen.png"; }
# The colour of a screen pixel as RRGGBB.
pixel() { screen && convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
# The yellow pixels of the computer's marks in the board's picture area.
yellow_pixels() {
  screen && convert "$work/screen.png" -crop "424x414+$board_x+$board_y" +repage -fill black +opaque "#FFE000" \
    -fill white -opaque "#FFE000" -format "%[fx:round(mean*w*h)]" info:
}
marked() { [ "$(yellow_pixels)" -gt 0 ]; }
unmarked() { [ "$(yellow_pixels)" -eq 0 ]; }

# The red window comes and goes again.
red_window_comes_and_goes() {
  await 30 "$1: no red window" shows '^Player Change$'
  await 30 "$1: the red window stays" hidden '^Player Change$'
}

# Where a window's inside stands on the screen, as "x y width height".
inside_of() {
  bounded xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                   /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# The window is the one that takes the keys, as the scorer's click on it would make it.
to_front() {
  local window=$1
  bounded xdotool mousemove --window "$window" 5 5
  if [ -n "$window_manager" ]; then
    bounded xdotool windowactivate "$window" 2>/dev/null || true
    for _ in $(seq 50); do [ "$(bounded xdotool getactivewindow 2>/dev/null)" = "$window" ] && break; sleep 0.1; done
  fi
  sleep 0.2  # the program has the focus event before the keys
}

# Presses the keys in the window until the check passes, a few times at most: a busy server
# or window manager may give the keys to the window before the program has it in front.
keys_until() {
  local window=$1 keys=$2 seconds=$3 what=$4 check=$5
  for _ in 1 2 3 4 5; do
    to_front "$window"
    bounded xdotool key "$keys"
    local until=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$until" ]; do "$check" && return 0; sleep 0.1; done
  done
  fail "$what"
}

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# Start-up opens the session's accessibility bus, which a busy machine answers slowly.
await 60 "no About window" shows '^Tarvik$'
about=$(visible_window '^Tarvik$')
# OK sits at 232, 105 (74 by 36) in the About window.
for _ in 1 2 3 4 5; do
  bounded xdotool mousemove --window "$about" 269 123 click 1
  for _ in $(seq 50); do shows '^Select Game$' && break; sleep 0.1; done
  shows '^Select Game$' && break
done
await 20 "no Select Game" shows '^Select Game$'
select_game=$(visible_window '^Select Game$')

# Team 1's computer box stands at 497, 29 (20 by 21) in Select Game, its check mark through
# 503, 41; Continue at 56, 200 (89 by 33).
read -r select_x select_y _ _ <<<"$(inside_of "$select_game")"
ticked() { [ "$(pixel $((select_x + 503)) $((select_y + 41)))" = "000000" ]; }
for _ in 1 2 3 4 5; do
  ticked && break
  bounded xdotool mousemove --window "$select_game" 503 41 click 1
  for _ in $(seq 20); do ticked && break; sleep 0.1; done
done
ticked || fail "team 1's computer box is not ticked"
for _ in 1 2 3 4 5; do
  hidden '^Select Game$' && break
  bounded xdotool mousemove --window "$select_game" 100 216 click 1
  for _ in $(seq 50); do hidden '^Select Game$' && break; sleep 0.1; done
done
await 20 "Select Game stays" hidden '^Select Game$'

await 20 "no board" shows '^(CRICKET|(Single|Double|Triple) ([0-9]+|Bull))$'
board=$(visible_window '^(CRICKET|(Single|Double|Triple) ([0-9]+|Bull))$')
read -r board_x board_y _ board_height <<<"$(inside_of "$board")"
menu_bar=$((board_height - 414))
board_y=$((board_y + menu_bar))

# The computer's first turn: its darts marked and named, then the red window; its marks go.
await 30 "the computer's first turn: no dart named in the caption" area_caption
await 30 "the computer's first turn: no dart marked on the board" marked
red_window_comes_and_goes "the computer's first turn"
await 30 "the scorer's turn: the computer's marks stay" unmarked

# The scorer's turn: three darts in the treble 20, then the computer throws again.
for _ in 1 2 3; do
  bounded xdotool mousemove --window "$board" 216 $((127 + menu_bar)) click 1
  sleep 0.1
done
red_window_comes_and_goes "the scorer's turn"
await 30 "the computer's second turn: no dart marked on the board" marked

# Ctrl+Z in its turn: it waits, saying so, and throws nothing until Space. Should the keys
# come after its last dart, Undo Throw takes that back, with its turn change, and the
# computer waits all the same.
keys_until "$board" ctrl+z 6 "the computer does not wait after Undo Throw" waiting
sleep 3
waiting || fail "the computer threw while it was to wait"
# A second Space in its turn, should the first have been heard, changes nothing.
keys_until "$board" space 6 "the computer does not throw on after Space" area_caption
red_window_comes_and_goes "the computer's second turn"
await 30 "after the computer's second turn: its marks stay" unmarked

# File > Exit by its access keys, then Yes.
exit_asked() { shows '^TARVIK$'; }
for _ in 1 2 3 4 5; do
  to_front "$board"
  bounded xdotool key alt+f
  sleep 0.3
  bounded xdotool key x
  for _ in $(seq 40); do exit_asked && break; sleep 0.1; done
  exit_asked && break
  bounded xdotool key Escape Escape
done
await 10 "no exit question" exit_asked
question=$(visible_window '^TARVIK$')
for _ in 1 2 3 4 5; do
  to_front "$question"
  bounded xdotool key alt+y
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null || break
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Yes"
wait "$program_pid" || fail "the program ended with status $?"
echo "1 passed, 0 failed"
