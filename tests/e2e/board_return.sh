#!/usr/bin/env bash
# The board window comes back after the pause between turns with its picture sent to the X
# server once. Plays a turn of Cricket in the real program on Xvfb, alone and under openbox,
# with xtrace between the program and its server, and counts the requests that draw the
# picture's bull into the board window after the window is mapped again: exactly one, and the
# bull on the screen is black. Starts its own servers and ends every process it started.
# Usage: board_return.sh PATH_TO_TARVIK
set -euo pipefail

program=$1
work=$(mktemp -d)
pids=()
sockets=()  # the displays xtrace made, which it leaves behind
# shellcheck source=../../scripts/x_server.sh
. "$(dirname "$0")/../../scripts/x_server.sh"
# shellcheck source=../../scripts/own_folders.sh
. "$(dirname "$0")/../../scripts/own_folders.sh"
trap 'stop_started; rm -f "${sockets[@]}"; rm -rf "$work"' EXIT
own_folders "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

command -v xtrace >/dev/null || fail "xtrace is not installed (scripts/setup.sh installs it)"

window_named() {
  for _ in $(seq 400); do
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
  fail "no visible window titled '$1'"
}

gone() {
  for _ in $(seq 400); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ] && return 0
    sleep 0.05
  done
  fail "the window titled '$1' is still visible"
}

pixel() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

# play_turn [--window-manager]: one turn on a server of its own, then the check.
play_turn() {
  local managed=${1:-} real number trace
  start_x_server 1024x768x24
  if [ -n "$managed" ]; then start_window_manager; fi
  real=$DISPLAY
  # xtrace listens as a display of its own, numbered far above those Xvfb takes for itself.
  for number in $(seq 600 699); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
  done
  trace=$work/trace$managed.txt
  sockets+=("/tmp/.X11-unix/X$number")
  xtrace -n -d "$real" -D ":$number" -k -o "$trace" >"$work/xtrace.log" 2>&1 &
  local xtrace_pid=$!
  pids+=("$xtrace_pid")
  for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$number" ] && break; sleep 0.05; done
  [ -S "/tmp/.X11-unix/X$number" ] || { cat "$work/xtrace.log" >&2; fail "xtrace did not start"; }

  # Passed through xtrace, the file descriptors of shared-memory images now and then get lost
  # and the program waits for them for ever. Without shared memory Qt puts the picture into a
  # pixmap on the server and sends each part of it to the window with a CopyArea, where it
  # sends a shared-memory PutImage otherwise: one request for each expose drawn, either way.
  DISPLAY=:$number QT_XCB_NO_MITSHM=1 "$program" --no-record >"$work/program.log" 2>&1 &
  local program_pid=$!
  pids+=("$program_pid")

  local about select_game board
  about=$(window_named "Tarvik")
  xdotool mousemove --window "$about" 269 123 click 1  # OK
  gone "Tarvik"
  select_game=$(window_named "Select Game")
  xdotool mousemove --window "$select_game" 100 100
  if [ -n "$managed" ]; then xdotool windowactivate --sync "$select_game" 2>/dev/null; fi
  xdotool key Return
  gone "Select Game"
  board=$(window_named "CRICKET")

  local board_x board_y board_height menu_bar
  read -r board_x board_y board_height <<<"$(xwininfo -id "$board" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Height:/ {h = $2} END {print x, y, h}')"
  menu_bar=$((board_height - 414))  # the picture is 424 by 414 below the menu bar
  for _ in 1 2 3; do
    xdotool mousemove --window "$board" 216 $((127 + menu_bar)) click 1
    sleep 0.1
  done
  window_named "Player Change" >/dev/null
  gone "Player Change"
  window_named "Triple 20" >/dev/null  # the board is back, the mouse over treble 20
  sleep 0.5  # time for a second send to come, if one does
  [ "$(pixel $((board_x + 212)) $((board_y + menu_bar + 212)))" = "000000" ] || fail "the bull is not black${managed:+ ($managed)}"
  stop_process "$program_pid"
  stop_process "$xtrace_pid"  # the trace is whole

  # The requests that draw into the board window after it was last mapped, those that draw
  # the bull counted.
  local window report
  window=$(printf '0x%08x' "$board")
  report=$(awk -v window="$window" -v x=212 -v y=$((menu_bar + 212)) '
    $0 ~ " MapWindow window=" window { draws = 0; listed = ""; next }
    !/:<:/ || !/ (PutImage|CopyArea) / { next }
    {
      delete field
      for (i = 1; i <= NF; i++) if (split($i, pair, "=") == 2) field[pair[1]] = pair[2]
      target = ("dst-drawable" in field) ? field["dst-drawable"] : field["drawable"]
      if (target != window) next
      w = ("src-width" in field) ? field["src-width"] : field["width"]
      h = ("src-height" in field) ? field["src-height"] : field["height"]
      left = field["dst-x"] + 0; top = field["dst-y"] + 0
      if (left <= x && x < left + w && top <= y && y < top + h) {
        draws++
        listed = listed sprintf(" %dx%d+%d+%d", w, h, left, top)
      }
    }
    END { print draws + 0, listed }' "$trace")
  [ "${report%% *}" = 1 ] || fail "the board's picture went ${report%% *} times after the pause${managed:+ ($managed)}:${report#* }"
}

play_turn
play_turn --window-manager
echo "1 passed, 0 failed"
