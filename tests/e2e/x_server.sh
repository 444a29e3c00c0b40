# Sourced by the end-to-end tests: a private X server, and a window manager if asked. The
# caller has a pids array (every process it starts, ended on exit), a work folder and fail().

# Starts Xvfb on the first free display, which it takes itself, so that tests running side by
# side never share one; exports DISPLAY. It never resets: a server that resets as its last
# client leaves refuses the next one for a moment.
start_x_server() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  local display
  display=$(head -n 1 "$work/display" 2>/dev/null || true)
  [ -n "$display" ] || fail "Xvfb chose no display"
  export DISPLAY=":$display"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
}

# Starts openbox, as a desktop's window manager, and waits until it manages the screen.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  managed() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; }
  for _ in $(seq 300); do managed && break; sleep 0.05; done
  managed || fail "openbox did not start"
}
