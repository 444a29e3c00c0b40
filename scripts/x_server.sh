# shellcheck shell=bash disable=SC2154  # work is the caller's
# Sourced by whatever needs a private X server: the end-to-end tests, the packaging check of the
# installed program, the screenshot and the benchmarks. The caller keeps
#   pids   an array; every process started here is added to it, and the caller adds its own;
#          its exit trap ends them all with stop_started;
#   work   a scratch folder of its own, where the servers' logs go;
#   fail   a function that reports its arguments and exits.

# Whether the process has ended: gone, or a zombie that its parent has not collected yet (one
# that this shell did not start, such as a server's child).
process_ended() {
  [ ! -e "/proc/$1" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" = Z ]
}

# stop_process PID: asks the process to end, wakes it should it be stopped, and kills it if it
# has not ended after three seconds, so that no exit trap waits without end; collects it if it
# is this shell's child.
stop_process() {
  kill "$1" 2>/dev/null || return 0
  kill -CONT "$1" 2>/dev/null || true
  for _ in $(seq 60); do process_ended "$1" && break; sleep 0.05; done
  process_ended "$1" || kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# stop_started: stops every process in pids, newest first: a program before its server.
stop_started() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop_process "${pids[i]}"; done
}

# start_x_server SCREEN: starts an Xvfb with one screen of SCREEN (WIDTHxHEIGHTxDEPTH) and
# exports DISPLAY for it. Xvfb takes the first free display itself (-displayfd) and names it
# once it takes connections, so servers started side by side, by one caller or by several,
# never share one; a caller that needs two starts two and keeps each DISPLAY. It never resets
# (-noreset): a server that resets as its last client leaves refuses the next one for a
# moment.
start_x_server() {
  local screen=$1 log fifo number=""
  command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/setup.sh installs it)"
  log=$(mktemp "$work/xvfb-XXXXXX.log")
  fifo=${log%.log}.displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >"$log" 2>&1 &
  pids+=($!)
  # Ends early, with nothing read, if Xvfb ends without taking a display.
  read -r -t 30 number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { cat "$log" >&2; fail "Xvfb did not start"; }
  export DISPLAY=":$number"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  cat "$log" >&2
  fail "Xvfb on $DISPLAY does not answer"
}

# start_window_manager: starts openbox, as a desktop's window manager, on DISPLAY, and waits
# until it frames windows. Openbox names itself on the root window before it takes windows
# over, and a window mapped between the two was now and then never shown (1 start in 20 under
# load): it is ready once it has framed a window of the test's own, shown afresh each half
# second until one is.
start_window_manager() {
  command -v xmessage >/dev/null || fail "xmessage is not installed (scripts/setup.sh installs x11-utils)"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  local probe framed
  for _ in $(seq 30); do
    xmessage -name tarvik-window-manager-probe -timeout 10 probe >/dev/null 2>&1 &
    probe=$!
    framed=""
    for _ in $(seq 10); do
      local id
      id=$(xdotool search --classname '^tarvik-window-manager-probe$' 2>/dev/null | head -n 1 || true)
      if [ -n "$id" ] && [[ "$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null)" == *=* ]] &&
         xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
        framed=yes
        break
      fi
      sleep 0.05
    done
    stop_process "$probe"
    [ -n "$framed" ] && return 0
  done
  cat "$work/openbox.log" >&2
  fail "openbox does not frame windows"
}
