#!/usr/bin/env bash
# Start-up time and memory of the program against a bare Qt Widgets window, on a private
# Xvfb, then the processor time of the turn-change pause.
#
# Usage: bench/startup_and_memory.sh [BUILD_DIR]
#   BUILD_DIR defaults to "build" in the repository root. It must hold app/tarvik,
#   bench/bare_window and bench/pause_cpu.
#
# Start-up: from just before the program is started until its first window is mapped and
# viewable (polled with xdotool by the program's PID). Memory: VmRSS and VmHWM from
# /proc/PID/status about one second after that window shows. Each program runs RUNS times
# (default 5); the medians are printed.

set -euo pipefail

script_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd -- "$script_dir/.." && pwd)
build_dir=${1:-build}
case $build_dir in
    /*) ;;
    *) build_dir="$repo_root/$build_dir" ;;
esac
runs=${RUNS:-5}
settle_seconds=1

programs=("$build_dir/app/tarvik" "$build_dir/bench/bare_window")
pause_cpu="$build_dir/bench/pause_cpu"
for exe in "${programs[@]}" "$pause_cpu"; do
    if [[ ! -x $exe ]]; then
        echo "missing $exe: build it first (cmake --build $build_dir --target tarvik pause_cpu bare_window -j1)" >&2
        exit 1
    fi
done
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

xvfb_pid=
program_pid=
work_dir=$(mktemp -d)
chmod 700 "$work_dir"

stop() {  # stop PID: TERM, up to 3 s to end, then KILL; always reaped
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    if [[ -n $program_pid ]]; then stop "$program_pid"; fi
    if [[ -n $xvfb_pid ]]; then stop "$xvfb_pid"; fi
    rm -rf "$work_dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# A display number nobody uses: no socket and no lock file.
display_number=87
while [[ -e /tmp/.X11-unix/X$display_number || -e /tmp/.X$display_number-lock ]]; do
    display_number=$((display_number + 1))
    if ((display_number > 200)); then
        echo "no free display number between 87 and 200" >&2
        exit 1
    fi
done
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work_dir"

# -noreset: without it the server resets whenever its last client leaves, so every poll
# below would wait tens of milliseconds for a reset and the timing would measure that.
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    if xwininfo -root >/dev/null 2>&1; then break; fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb on $DISPLAY failed:" >&2
        cat "$work_dir/xvfb.log" >&2
        xvfb_pid=
        exit 1
    fi
    sleep 0.05
done
xwininfo -root >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY did not come up" >&2; exit 1; }

now_us() {
    local t=$EPOCHREALTIME
    echo $((${t%.*} * 1000000 + 10#${t#*.}))
}

kb_field() {  # kb_field PID FIELD -> value in kB
    awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"
}

median() {  # median of the arguments, numerically
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A startup_median rss_median hwm_median

for exe in "${programs[@]}"; do
    name=$(basename "$exe")
    startups=() rss=() hwm=()
    for ((run = 1; run <= runs; run++)); do
        start=$(now_us)
        "$exe" >>"$work_dir/$name.log" 2>&1 &
        program_pid=$!
        shown=
        deadline=$((start + 20000000))
        while :; do
            if xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1; then
                shown=$(now_us)
                break
            fi
            if ! kill -0 "$program_pid" 2>/dev/null; then
                echo "$name ended before showing a window:" >&2
                cat "$work_dir/$name.log" >&2
                exit 1
            fi
            if (($(now_us) > deadline)); then
                echo "$name showed no window within 20 s" >&2
                exit 1
            fi
        done
        sleep "$settle_seconds"
        rss_kb=$(kb_field "$program_pid" VmRSS)
        hwm_kb=$(kb_field "$program_pid" VmHWM)
        stop "$program_pid"
        program_pid=
        ms=$(((shown - start) / 1000))
        startups+=("$ms") rss+=("$rss_kb") hwm+=("$hwm_kb")
        printf '%-12s run %d: start-up %4d ms, VmRSS %6d kB, VmHWM %6d kB\n' "$name" "$run" "$ms" "$rss_kb" "$hwm_kb"
    done
    startup_median[$name]=$(median "${startups[@]}")
    rss_median[$name]=$(median "${rss[@]}")
    hwm_median[$name]=$(median "${hwm[@]}")
done

echo
echo "Medians of $runs runs on Xvfb $DISPLAY ($(nproc) cores):"
printf '%-12s %12s %10s %10s\n' program start-up_ms RSS_MiB HWM_MiB
for exe in "${programs[@]}"; do
    name=$(basename "$exe")
    printf '%-12s %12s %10.1f %10.1f\n' "$name" "${startup_median[$name]}" \
        "$(awk -v k="${rss_median[$name]}" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="${hwm_median[$name]}" 'BEGIN { print k / 1024 }')"
done

echo
echo "Turn-change pause (Pause(3) with the player-change window up):"
"$pause_cpu" 3 2>>"$work_dir/pause_cpu.log" &
program_pid=$!
wait "$program_pid"
program_pid=
