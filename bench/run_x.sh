#!/usr/bin/env bash
# Tarvik beside bare Qt programs built in the same tree, each on a private Xvfb: start-up to
# the first window mapped and painted, peak RSS and PSS with a four-team Cricket game on
# screen, click to repaint of the score display end to end (ordinary and turn-ending clicks,
# interleaved click by click with the bare program, which runs on a second Xvfb), all timed
# from the X server's own events (bench/xprobe); click to repaint inside the process on the
# offscreen and the xcb platforms (click_repaint, bare_two_windows --clicks); the processor
# time of a pause between turns (pause_cpu). One table at the end.
#
# Usage: bench/run_x.sh [BUILD_DIR]       BUILD_DIR defaults to build in the repository root
#   RUNS=5      start-up and memory runs of each program
#   CLICKS=300  clicks on each program, one in three ending Tarvik's turn
#   SAMPLES=FILE  keeps every click's times there (see xprobe clicks --samples)
# Builds the targets it needs first, configuring the benchmarks in (-DTARVIK_BENCHMARKS=ON)
# if they are not. Every percentile, medians included, is nearest-rank.
set -euo pipefail

script_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd -- "$script_dir/.." && pwd)
build_dir=${1:-$source_dir/build}
runs=${RUNS:-5}
clicks=${CLICKS:-300}
turn_every=3  # Tarvik's third throw ends the turn
points=$script_dir/board_points.txt

for tool in Xvfb xdotool xwininfo cmake; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()  # every process started here, ended by PID on exit
# shellcheck source=../scripts/x_server.sh
. "$source_dir/scripts/x_server.sh"
fail() { echo "run_x.sh: $*" >&2; exit 1; }

forget() {  # forget PID: no longer to be ended on exit
    local kept=() pid
    for pid in "${pids[@]}"; do
        [[ $pid == "$1" ]] || kept+=("$pid")
    done
    pids=("${kept[@]}")
}

trap 'stop_started; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# --- Build --------------------------------------------------------------------------------------

targets=(tarvik bare_window bare_two_windows xprobe click_repaint pause_cpu nearest_rank record_steps)
if ! grep -qx 'TARVIK_BENCHMARKS:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null; then
    configure=(-DTARVIK_BENCHMARKS=ON)
    [[ -f $build_dir/CMakeCache.txt ]] || configure+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    echo "configuring the benchmarks into $build_dir"
    cmake -S "$source_dir" -B "$build_dir" "${configure[@]}" >"$work/configure.log" 2>&1 ||
        { cat "$work/configure.log" >&2; exit 1; }
fi
build_dir=$(cd -- "$build_dir" && pwd)
echo "building ${targets[*]} in $build_dir"
if ! cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}" >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    if grep -Eq "(No rule to make target|unknown target) '?xprobe" "$work/build.log"; then
        echo "xprobe was left out: it needs libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev libxcb-ewmh-dev" >&2
    fi
    exit 1
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build_dir/CMakeCache.txt")

tarvik=$build_dir/app/tarvik
bare_window=$build_dir/bench/bare_window
bare_two_windows=$build_dir/bench/bare_two_windows
xprobe=$build_dir/bench/xprobe
click_repaint=$build_dir/bench/click_repaint
pause_cpu=$build_dir/bench/pause_cpu
record_steps=$build_dir/bench/record_steps
nearest_rank=$build_dir/bench/nearest_rank

# --- X servers ----------------------------------------------------------------------------------

# Tarvik's server, where all but the bare program's clicks run, the bare program's, and one
# for Tarvik playing without its record, clicked in the same turns.
start_x_server 1280x1024x24
display_tarvik=$DISPLAY
start_x_server 1280x1024x24
display_bare=$DISPLAY
start_x_server 1280x1024x24
display_unrecorded=$DISPLAY

export DISPLAY=$display_tarvik
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
mkdir -m 700 "$XDG_RUNTIME_DIR"

# --- Helpers ------------------------------------------------------------------------------------

field() {  # field NAME LINE: the value of NAME=value in an xprobe line
    local word
    for word in $2; do
        if [[ $word == "$1="* ]]; then
            echo "${word#*=}"
            return 0
        fi
    done
    echo "no $1 in: $2" >&2
    return 1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
pss_kb() { awk '$1 == "Pss:" { print $2 }' "/proc/$1/smaps_rollup"; }

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# window_named TITLE PID: the viewable window of the process with exactly this title (empty
# for none), waited for up to 20 s.
window_named() {
    local id
    for _ in $(seq 400); do
        id=$(xdotool search --onlyvisible --all --pid "$2" --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    echo "no viewable window titled \"$1\" of process $2" >&2
    return 1
}

until_hidden() {  # until_hidden WINDOW: waits up to 10 s until it is unmapped or destroyed
    for _ in $(seq 200); do
        viewable "$1" || return 0
        sleep 0.05
    done
    echo "window $1 is still viewable" >&2
    return 1
}

until_shown() {  # until_shown WINDOW: waits up to 10 s until it is viewable
    for _ in $(seq 200); do
        viewable "$1" && return 0
        sleep 0.05
    done
    echo "window $1 is not viewable" >&2
    return 1
}

height_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }
width_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }

# start_kept NAME PROGRAM [ARG...]: starts the program under xprobe, which stays its parent;
# sets keeper (xprobe's PID) and program_pid once the first window has been painted.
start_kept() {
    local fifo=$work/start.fifo line= name=$1
    shift
    rm -f "$fifo"
    mkfifo "$fifo"
    "$xprobe" start --keep --log "$work/$name.log" "$@" >"$fifo" &
    keeper=$!
    pids+=("$keeper")
    read -r line <"$fifo" || true
    if [[ -z $line ]]; then
        echo "$name did not show a window:" >&2
        cat "$work/$name.log" >&2
        exit 1
    fi
    program_pid=$(field pid "$line")
}

end_kept() {  # end_kept KEEPER: xprobe ends the program when it is ended
    stop_process "$1"
    forget "$1"
}

# About > OK, Select Game > "4" teams > Continue (Enter); sets board, score_display and
# menu_bar (the board window's height above its 424 x 414 picture) once the game is on screen.
start_game() {
    local about select_game
    about=$(window_named Tarvik "$program_pid")
    xdotool mousemove --window "$about" 269 123 click 1
    until_hidden "$about"
    select_game=$(window_named "Select Game" "$program_pid")
    xdotool mousemove --window "$select_game" 159 39 click 1
    # Without a window manager the keyboard goes where the pointer is.
    xdotool mousemove --window "$select_game" $(($(width_of "$select_game") / 2)) \
        $(($(height_of "$select_game") / 2)) key Return
    until_hidden "$select_game"
    board=$(window_named CRICKET "$program_pid")
    score_display=$(window_named "" "$program_pid")
    menu_bar=$(($(height_of "$board") - 414))
}

declare -A values  # values[figure,program] = the run's figures, space-separated
add() {  # add FIGURE TARVIK BARE: a run's figure of each program, and their ratio
    values[$1,tarvik]="${values[$1,tarvik]:-} $2"
    values[$1,bare]="${values[$1,bare]:-} $3"
    values[$1,ratio]="${values[$1,ratio]:-} $(ratio "$2" "$3")"
}

echo "Xvfb $display_tarvik (Tarvik), $display_bare (bare_two_windows) and $display_unrecorded (Tarvik not" \
    "recording), $(nproc) cores;" \
    "$runs runs, $clicks clicks; build $build_dir ($build_type)"

# --- Start-up and memory ------------------------------------------------------------------------

# One start of each, not counted, so that the first run does not pay for a cold disk cache.
"$xprobe" start "$tarvik" >/dev/null
"$xprobe" start "$bare_window" >/dev/null

for ((run = 1; run <= runs; run++)); do
    # Start-up, each program ended once its first window is painted.
    t=$("$xprobe" start --log "$work/tarvik.log" "$tarvik")
    b=$("$xprobe" start --log "$work/bare_window.log" "$bare_window")
    for figure in mapped painted; do
        add "$figure" "$(field "${figure}_ms" "$t")" "$(field "${figure}_ms" "$b")"
    done

    # Memory: the bare window once painted, Tarvik with the game on screen, then after a turn.
    start_kept bare_window "$bare_window"
    sleep 1
    bare_hwm=$(status_kb "$program_pid" VmHWM)
    bare_pss=$(pss_kb "$program_pid")
    end_kept "$keeper"

    rm -rf "$XDG_DATA_HOME"  # a new record: no game left unfinished to offer
    start_kept tarvik "$tarvik"
    start_game
    sleep 1
    game_hwm=$(status_kb "$program_pid" VmHWM)
    game_pss=$(pss_kb "$program_pid")
    xdotool mousemove --window "$board" 380 $((400 + menu_bar)) click 1  # Player Change
    until_hidden "$board"
    until_shown "$board"
    sleep 0.5
    turn_hwm=$(status_kb "$program_pid" VmHWM)
    turn_pss=$(pss_kb "$program_pid")
    end_kept "$keeper"

    for figure in game_hwm game_pss turn_hwm turn_pss; do
        bare_figure=bare_${figure#*_}
        add "$figure" "${!figure}" "${!bare_figure}"
    done
    printf 'run %d: tarvik %s; bare_window %s; RSS peak %s/%s/%s kB, PSS %s/%s/%s kB (game/turn/bare)\n' \
        "$run" "$t" "$b" "$game_hwm" "$turn_hwm" "$bare_hwm" "$game_pss" "$turn_pss" "$bare_pss"
done

# --- Click to repaint, end to end ---------------------------------------------------------------

# Tarvik and the bare program clicked in turn at the same points, each on its own server, so
# that both samples span the same time. Every third click ends Tarvik's turn and starts its
# pause; the bare program's third click is counted as its turn-ending click.
rm -rf "$XDG_DATA_HOME"
start_kept tarvik "$tarvik"
tarvik_keeper=$keeper
start_game
DISPLAY=$display_bare start_kept bare_two_windows "$bare_two_windows"
bare_keeper=$keeper
bare_board=$(DISPLAY=$display_bare window_named "Bare board" "$program_pid")
bare_display=$(DISPLAY=$display_bare window_named "" "$program_pid")
# Tarvik not recording: its board, display and menu bar, as start_game finds them.
recorded_board=$board recorded_display=$score_display recorded_menu_bar=$menu_bar
export DISPLAY=$display_unrecorded
start_kept unrecorded "$tarvik" --no-record
unrecorded_keeper=$keeper
start_game
unrecorded_board=$board unrecorded_display=$score_display
board=$recorded_board score_display=$recorded_display menu_bar=$recorded_menu_bar
export DISPLAY=$display_tarvik
sleep 1
"$xprobe" clicks --points "$points" --count "$clicks" --turn-every "$turn_every" --samples "$work/clicks.samples" \
    "tarvik,$display_tarvik,$board,$score_display,0,$menu_bar" \
    "bare,$display_bare,$bare_board,$bare_display,0,0" \
    "unrecorded,$display_unrecorded,$unrecorded_board,$unrecorded_display,0,$menu_bar" >"$work/clicks.out"
end_kept "$unrecorded_keeper"
end_kept "$bare_keeper"
end_kept "$tarvik_keeper"
cat "$work/clicks.out"
if [[ -n ${SAMPLES:-} ]]; then
    cp "$work/clicks.samples" "$SAMPLES"
fi

click_line() { grep "^side=$1 kind=$2 " "$work/clicks.out"; }
for kind in ordinary turn_end; do
    t=$(click_line tarvik "$kind")
    b=$(click_line bare "$kind")
    u=$(click_line unrecorded "$kind")
    for figure in p50 p95; do
        add "${kind}_$figure" "$(field "${figure}_ms" "$t")" "$(field "${figure}_ms" "$b")"
        add "unrecorded_${kind}_$figure" "$(field "${figure}_ms" "$u")" "$(field "${figure}_ms" "$b")"
        # Recording against not recording: the record's cost to the click.
        add "recording_${kind}_$figure" "$(field "${figure}_ms" "$t")" "$(field "${figure}_ms" "$u")"
    done
done
# What would make the click figures wrong: missed clicks, turns that did not end where they
# should or ended where they should not, and a display drawn after the board was hidden.
checks=$(awk '
    { for (i = 1; i <= NF; i++) { split($i, kv, "="); f[kv[1]] = kv[2] } }
    f["side"] != "bare" && f["kind"] == "turn_end" && f["hidden"] != f["clicks"] + f["missed"] {
        print f["side"] ": a turn-ending click left the board up" }
    f["hidden"] > 0 && !(f["side"] != "bare" && f["kind"] == "turn_end") {
        print f["side"] ", " f["kind"] ": " f["hidden"] " clicks hid the clicked window" }
    f["missed"] > 0 { print f["side"] ", " f["kind"] ": " f["missed"] " clicks missed" }
    f["late"] > 0 { print f["side"] ", " f["kind"] ": " f["late"] " repaints went on after the board was hidden" }
    ' "$work/clicks.out")

# --- Inside the process, and the pause ----------------------------------------------------------

# Click to repaint inside each program, timed from the press to the end of the repaint.
for platform in offscreen xcb; do
    t=$(QT_QPA_PLATFORM=$platform "$click_repaint" "$clicks" 2>/dev/null | grep inprocess_click_ms)
    b=$(QT_QPA_PLATFORM=$platform "$bare_two_windows" --clicks "$clicks" 2>/dev/null | grep inprocess_click_ms)
    echo "in process, $platform: tarvik $t; bare_two_windows $b"
    for figure in p50 p95; do
        add "inproc_${platform}_$figure" "$(field "$figure" "$t")" "$(field "$figure" "$b")"
    done
done

# The processor time of the pause between turns, the player change window up: three pauses.
pause_line=$("$pause_cpu" 3 2>/dev/null | grep "pause mean")
echo "$pause_line"
pause_share=$(sed -n 's/.*(\([0-9.]*\)% of a core).*/\1/p' <<<"$pause_line")

# The record: steps committed a second, one after the other, in a file where the program keeps it.
mkdir -p "$XDG_DATA_HOME"
steps_line=$("$record_steps" 2000 "$XDG_DATA_HOME")
echo "$steps_line"

# --- Table --------------------------------------------------------------------------------------

median() {  # median "VALUE...": by the same nearest-rank rule as xprobe's and the in-process figures
    local words
    read -ra words <<<"$1"
    "$nearest_rank" 50 "${words[@]}"
}

row() {  # row FIGURE LABEL DIVISOR DECIMALS BARE_PROGRAM
    local t b r
    t=$(median "${values[$1,tarvik]}")
    b=$(median "${values[$1,bare]}")
    r=$(median "${values[$1,ratio]}")
    awk -v l="$2" -v t="$t" -v b="$b" -v d="$3" -v n="$4" -v r="$r" -v p="$5" \
        'BEGIN { printf "%-44s %9.*f %9.*f %7.2f  %s\n", l, n, t / d, n, b / d, r, p }'
}

echo
echo "On Xvfb, $(nproc) cores, $build_type. Start-up and memory: medians of $runs runs, ratios the" \
    "median of each run's ratio. Clicks: $clicks on each program, interleaved, one in $turn_every" \
    "ending the turn. Percentiles nearest-rank."
printf '%-44s %9s %9s %7s  %s\n' figure tarvik bare ratio "bare program"
row mapped "start-up to first window mapped (ms)" 1 1 bare_window
row painted "start-up to first paint (ms)" 1 1 bare_window
row game_hwm "RSS peak, game on screen (MiB)" 1024 1 bare_window
row game_pss "PSS, game on screen (MiB)" 1024 1 bare_window
row turn_hwm "RSS peak, after a turn change (MiB)" 1024 1 bare_window
row turn_pss "PSS, after a turn change (MiB)" 1024 1 bare_window
row ordinary_p50 "click to repaint, end to end, p50 (ms)" 1 2 bare_two_windows
row ordinary_p95 "click to repaint, end to end, p95 (ms)" 1 2 bare_two_windows
row turn_end_p50 "turn-ending click to repaint, p50 (ms)" 1 2 bare_two_windows
row turn_end_p95 "turn-ending click to repaint, p95 (ms)" 1 2 bare_two_windows
row unrecorded_ordinary_p50 "click, not recording, end to end, p50 (ms)" 1 2 bare_two_windows
row unrecorded_ordinary_p95 "click, not recording, end to end, p95 (ms)" 1 2 bare_two_windows
row recording_ordinary_p50 "click, recording against not, p50 (ms)" 1 2 "tarvik --no-record"
row recording_ordinary_p95 "click, recording against not, p95 (ms)" 1 2 "tarvik --no-record"
row recording_turn_end_p50 "turn-ending click, recording against not, p50" 1 2 "tarvik --no-record"
row recording_turn_end_p95 "turn-ending click, recording against not, p95" 1 2 "tarvik --no-record"
row inproc_offscreen_p50 "click to repaint, offscreen, p50 (ms)" 1 3 bare_two_windows
row inproc_offscreen_p95 "click to repaint, offscreen, p95 (ms)" 1 3 bare_two_windows
row inproc_xcb_p50 "click to repaint, xcb, p50 (ms)" 1 3 bare_two_windows
row inproc_xcb_p95 "click to repaint, xcb, p95 (ms)" 1 3 bare_two_windows
printf '%-44s %9s %9s %7s  %s\n' "pause between turns (% of a core)" "$pause_share" - - -
printf '%-44s %9s %9s %7s  %s\n' "steps recorded a second, each committed" "$(field per_second "$steps_line")" - - -
printf '%-44s %9s %9s %7s  %s\n' "commit of a step, p95 (ms)" "$(field commit_p95_ms "$steps_line")" - - -
if [[ -n $checks ]]; then
    echo "The click figures are not to be trusted:"
    while IFS= read -r check; do echo "  $check"; done <<<"$checks"
fi
