#!/usr/bin/env bash
# Tarvik beside bare Qt programs built in the same tree, on a private Xvfb: start-up to the
# first window mapped and painted, peak RSS and PSS with a four-team Cricket game on screen,
# and click to repaint of the score display end to end, all timed from the X server's own
# events (bench/xprobe); click to repaint inside the process on the offscreen and the xcb
# platforms (click_repaint, bare_two_windows --clicks); the processor time of a pause between
# turns (pause_cpu). One table at the end.
#
# Usage: bench/run_x.sh [BUILD_DIR]       BUILD_DIR defaults to build in the repository root
#   RUNS=5      start-up and memory runs of each program; medians are printed, and each
#               ratio is the median of the ratios of the same run
#   CLICKS=500  clicks timed in each program (one run; p50 and p95 over the clicks)
# Build first, with the benchmarks configured in (-DTARVIK_BENCHMARKS=ON):
#   cmake --build BUILD_DIR --target tarvik bare_window bare_two_windows xprobe click_repaint pause_cpu
set -euo pipefail

script_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(cd -- "${1:-$script_dir/../build}" && pwd)
runs=${RUNS:-5}
clicks=${CLICKS:-500}
points=$script_dir/board_points.txt

tarvik=$build_dir/app/tarvik
bare_window=$build_dir/bench/bare_window
bare_two_windows=$build_dir/bench/bare_two_windows
xprobe=$build_dir/bench/xprobe
click_repaint=$build_dir/bench/click_repaint
pause_cpu=$build_dir/bench/pause_cpu
for program in "$tarvik" "$bare_window" "$bare_two_windows" "$xprobe" "$click_repaint" "$pause_cpu"; do
    if [[ ! -x $program ]]; then
        echo "missing $program: configure with -DTARVIK_BENCHMARKS=ON, then" \
            "cmake --build $build_dir --target tarvik bare_window bare_two_windows xprobe click_repaint pause_cpu" >&2
        exit 1
    fi
done
command -v Xvfb >/dev/null || { echo "needs Xvfb (package xvfb)" >&2; exit 1; }

# The board's picture area, below the menu bar: Player Change and the picture's height.
player_change=380,400
picture_height=414

work=$(mktemp -d)
pids=()  # every process started here, ended by PID on exit

stop() {  # stop PID: TERM, up to 3 s to end, then KILL; reaped
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

forget() {  # forget PID: no longer to be ended on exit
    local kept=() pid
    for pid in "${pids[@]}"; do
        [[ $pid == "$1" ]] || kept+=("$pid")
    done
    pids=("${kept[@]}")
}

cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[i]}"; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# A display number from 160 up that no other server holds, away from those that scripts
# nearby pick; Xvfb writes it to -displayfd once it takes connections. -noreset: the
# server would otherwise reset each time its last client leaves.
display_number=
for ((number = 160; number < 400 && ${#display_number} == 0; number++)); do
    [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] && continue
    rm -f "$work/displayfd"
    mkfifo "$work/displayfd"
    Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    read -r -t 30 display_number <"$work/displayfd" || true
    if [[ -z $display_number ]]; then  # taken meanwhile, or failed: the next number
        stop "$xvfb_pid"
        forget "$xvfb_pid"
    fi
done
if [[ -z $display_number ]]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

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

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }

status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
pss_kb() { awk '$1 == "Pss:" { print $2 }' "/proc/$1/smaps_rollup"; }

# start_kept NAME PROGRAM: starts the program under xprobe, which stays its parent; sets
# keeper (xprobe's PID) and program_pid once the first window has been painted.
start_kept() {
    local fifo=$work/start.fifo line=
    rm -f "$fifo"
    mkfifo "$fifo"
    "$xprobe" start --keep --log "$work/$1.log" "$2" >"$fifo" &
    keeper=$!
    pids+=("$keeper")
    read -r line <"$fifo" || true
    if [[ -z $line ]]; then
        echo "$1 did not show a window:" >&2
        cat "$work/$1.log" >&2
        exit 1
    fi
    program_pid=$(field pid "$line")
}

end_kept() {  # xprobe ends the program when it is ended
    stop "$keeper"
    forget "$keeper"
}

# About > OK, Select Game > "4" teams > Continue (Enter); sets board and menu_bar once the
# board window is viewable.
start_game() {
    local line
    "$xprobe" click --title Tarvik 269 123 --wait-unmap
    "$xprobe" click --title "Select Game" 159 39
    "$xprobe" key --title "Select Game" Return --wait-unmap
    line=$("$xprobe" find CRICKET --pid "$program_pid")
    board=$(field window "$line")
    menu_bar=$(($(field height "$line") - picture_height))
}

declare -A values  # values[figure,program] = the run's figures, space-separated
add() { values[$1,$2]="${values[$1,$2]:-} $3"; }

echo "Xvfb $DISPLAY, $(nproc) cores; $runs runs; build $build_dir"

# One start of each, not counted, so that the first run does not pay for a cold disk cache.
"$xprobe" start "$tarvik" >/dev/null
"$xprobe" start "$bare_window" >/dev/null

for ((run = 1; run <= runs; run++)); do
    # Start-up, each program ended once its first window is painted.
    t=$("$xprobe" start --log "$work/tarvik.log" "$tarvik")
    b=$("$xprobe" start --log "$work/bare_window.log" "$bare_window")
    for figure in mapped painted; do
        add "$figure" tarvik "$(field "${figure}_ms" "$t")"
        add "$figure" bare "$(field "${figure}_ms" "$b")"
        add "$figure" ratio "$(ratio "$(field "${figure}_ms" "$t")" "$(field "${figure}_ms" "$b")")"
    done

    # Memory: the bare window once painted, Tarvik with the game on screen, then after a turn.
    start_kept bare_window "$bare_window"
    sleep 1
    bare_hwm=$(status_kb "$program_pid" VmHWM)
    bare_pss=$(pss_kb "$program_pid")
    end_kept

    start_kept tarvik "$tarvik"
    start_game
    sleep 1
    game_hwm=$(status_kb "$program_pid" VmHWM)
    game_pss=$(pss_kb "$program_pid")
    pause=$("$xprobe" click --window "$board" 380 $((400 + menu_bar)) --wait-remap --timeout 10)
    sleep 0.5
    turn_hwm=$(status_kb "$program_pid" VmHWM)
    turn_pss=$(pss_kb "$program_pid")
    end_kept

    for figure in game_hwm game_pss turn_hwm turn_pss; do
        bare_figure=bare_${figure#*_}
        add "$figure" tarvik "${!figure}"
        add "$figure" bare "${!bare_figure}"
        add "$figure" ratio "$(ratio "${!figure}" "${!bare_figure}")"
    done
    printf 'run %d: tarvik %s; bare_window %s; RSS peak %s/%s/%s kB, PSS %s/%s/%s kB (game/turn/bare); pause %s\n' \
        "$run" "$t" "$b" "$game_hwm" "$turn_hwm" "$bare_hwm" "$game_pss" "$turn_pss" "$bare_pss" "$pause"
done

# Click to repaint: the same points in both; in Tarvik two throws a turn, then Player Change
# and its pause, which are not timed.
start_kept bare_two_windows "$bare_two_windows"
bare_clicks=$("$xprobe" clicks --title "Bare board" --target-title "" --points "$points" --count "$clicks" \
    --samples "$work/bare_two_windows.clicks")
end_kept
echo "bare_two_windows: $bare_clicks"

start_kept tarvik "$tarvik"
start_game
sleep 1
tarvik_clicks=$("$xprobe" clicks --window "$board" --target-title "" --points "$points" --count "$clicks" \
    --offset "0,$menu_bar" --per-turn 2 --turn-point "$player_change" --samples "$work/tarvik.clicks")
end_kept
echo "tarvik: $tarvik_clicks"
for figure in p50 p95; do
    add "click_$figure" tarvik "$(field "${figure}_ms" "$tarvik_clicks")"
    add "click_$figure" bare "$(field "${figure}_ms" "$bare_clicks")"
    add "click_$figure" ratio "$(ratio "$(field "${figure}_ms" "$tarvik_clicks")" "$(field "${figure}_ms" "$bare_clicks")")"
done

# Click to repaint inside each program, timed from the press to the end of the repaint.
for platform in offscreen xcb; do
    t=$(QT_QPA_PLATFORM=$platform "$click_repaint" "$clicks" 2>/dev/null | grep inprocess_click_ms)
    b=$(QT_QPA_PLATFORM=$platform "$bare_two_windows" --clicks "$clicks" 2>/dev/null | grep inprocess_click_ms)
    echo "in process, $platform: tarvik $t; bare_two_windows $b"
    for figure in p50 p95; do
        add "inproc_${platform}_$figure" tarvik "$(field "$figure" "$t")"
        add "inproc_${platform}_$figure" bare "$(field "$figure" "$b")"
        add "inproc_${platform}_$figure" ratio "$(ratio "$(field "$figure" "$t")" "$(field "$figure" "$b")")"
    done
done

# The processor time of the pause between turns, the player change window up: three pauses.
pause_line=$("$pause_cpu" 3 2>/dev/null | grep "pause mean")
echo "$pause_line"
pause_share=$(sed -n 's/.*(\([0-9.]*\)% of a core).*/\1/p' <<<"$pause_line")

row() {  # row FIGURE LABEL DIVISOR DECIMALS BARE_PROGRAM
    local words t b r
    read -ra words <<<"${values[$1,tarvik]}"; t=$(median "${words[@]}")
    read -ra words <<<"${values[$1,bare]}"; b=$(median "${words[@]}")
    read -ra words <<<"${values[$1,ratio]}"; r=$(median "${words[@]}")
    awk -v l="$2" -v t="$t" -v b="$b" -v d="$3" -v n="$4" -v r="$r" -v p="$5" \
        'BEGIN { printf "%-40s %9.*f %9.*f %7.2f  %s\n", l, n, t / d, n, b / d, r, p }'
}

echo
echo "Medians on Xvfb, $(nproc) cores (start-up and memory: $runs runs; clicks: $clicks each)"
printf '%-40s %9s %9s %7s  %s\n' figure tarvik bare ratio "bare program"
row mapped "start-up to first window mapped (ms)" 1 1 bare_window
row painted "start-up to first paint (ms)" 1 1 bare_window
row game_hwm "RSS peak, game on screen (MiB)" 1024 1 bare_window
row game_pss "PSS, game on screen (MiB)" 1024 1 bare_window
row turn_hwm "RSS peak, after a turn change (MiB)" 1024 1 bare_window
row turn_pss "PSS, after a turn change (MiB)" 1024 1 bare_window
row click_p50 "click to repaint, end to end, p50 (ms)" 1 2 bare_two_windows
row click_p95 "click to repaint, end to end, p95 (ms)" 1 2 bare_two_windows
row inproc_offscreen_p50 "click to repaint, offscreen, p50 (ms)" 1 3 bare_two_windows
row inproc_offscreen_p95 "click to repaint, offscreen, p95 (ms)" 1 3 bare_two_windows
row inproc_xcb_p50 "click to repaint, xcb, p50 (ms)" 1 3 bare_two_windows
row inproc_xcb_p95 "click to repaint, xcb, p95 (ms)" 1 3 bare_two_windows
printf '%-40s %9s %9s %7s  %s\n' "pause between turns (% of a core)" "$pause_share" - - -
