#!/usr/bin/env bash
# Records a player's darts with the replay tool, as the program records them, then opens
# View > My Darts on them in Tarvik under its own Xvfb and saves its Darts pane as
# docs/my_darts.png and its Where to Aim pane as docs/my_darts_aim.png. The darts: a match of
# 501 between two computers, Ann of level 60 and Bob of 50, and Ann's two Aim games at T20 of
# darts with a spread of 14 mm, drawn from a fixed seed.
# Usage: scripts/screenshot_my_darts.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/app/tarvik
replay=$build/tests/tarvik-replay
mkdir -p docs

work=$(mktemp -d)
pids=()
# shellcheck source=x_server.sh
. scripts/x_server.sh
trap 'stop_started; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data  # the program's record of games, not the user's
fail() { echo "screenshot_my_darts.sh: $*" >&2; exit 1; }

# DARTS darts at X, Y millimetres, each off by a round Gaussian error of SIGMA, from SEED.
darts_at() {
  awk -v n="$1" -v x="$2" -v y="$3" -v sigma="$4" -v seed="$5" 'BEGIN {
    srand(seed)
    for (i = 0; i < n; i++) {
      r = sigma * sqrt(-2 * log(1 - rand())); a = 6.283185307 * rand()
      printf "clickmm %.2f %.2f\n", x + r * cos(a), y + r * sin(a)
    }
  }'
}

mkdir -p "$XDG_DATA_HOME/tarvik"
{
  echo "names Ann|Bob"
  echo "new 501 2 out=double legs=5 computer=1:60,2:50"
  for seed in 1 2; do
    echo "names Ann"
    echo "new aim 1 target=T20 darts=60"
    darts_at 60 -1.5 100 14 "$seed"
  done
} | "$replay" --record "$XDG_DATA_HOME/tarvik/record.sqlite" >/dev/null \
  || fail "the replay tool could not record the games"

start_x_server 1024x768x24

"$program" >/dev/null 2>&1 &
pids+=($!)

visible() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

# Past the first window and Select Game, which the View menu waits for.
xdotool mousemove --window "$(visible '^Tarvik$')" 269 123 click 1
xdotool mousemove --window "$(visible '^Select Game$')" 100 100 key Return
board=$(visible '^CRICKET$')
xdotool windowfocus --sync "$board"
xdotool key --window "$board" alt+v
sleep 0.5
xdotool key m
my_darts=$(visible '^My Darts$')
xdotool windowmove "$my_darts" 0 0
sleep 3  # the record read and the figures worked out beside the user interface
eval "$(xdotool getwindowgeometry --shell "$my_darts")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -colors 256 PNG8:docs/my_darts.png
echo "saved docs/my_darts.png"

xdotool windowfocus --sync "$my_darts"
xdotool key alt+w
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -colors 256 PNG8:docs/my_darts_aim.png
echo "saved docs/my_darts_aim.png"
