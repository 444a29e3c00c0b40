#!/usr/bin/env bash
# Runs the real program as a screen reader user meets it: in a real X server, with its own
# D-Bus session bus and accessibility bus, the program's accessibility on, and a scenario
# that follows the windows only through what they expose over AT-SPI. Starts Xvfb, the
# session bus, at-spi-bus-launcher (which starts the accessibility bus), at-spi2-registryd
# and the program, and ends every process it started, whatever happens.
# Usage: screen_reader.sh PATH_TO_TARVIK SCENARIO.py [--window-manager]
#   reads_the_board.py  the names and descriptions of the board and the score display
#   blind_game.py       a whole 301 game by keys alone (under openbox, which gives new
#                       windows the keyboard as a desktop does)
set -euo pipefail

program=$1
[ -x "$program" ] || { echo "FAIL: no program at $program" >&2; exit 1; }
scenario=$2
window_manager=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
case $scenario in /*) ;; *) scenario=$here/$scenario ;; esac
# Debian's interpreter: pyatspi comes from python3-pyatspi, not from any other Python on PATH.
python=/usr/bin/python3
work=$(mktemp -d)
pids=()
launcher_pid=""
a11y_bus_pid=""
# shellcheck source=../../scripts/x_server.sh
. "$here/../../scripts/x_server.sh"
# shellcheck source=../../scripts/own_folders.sh
. "$here/../../scripts/own_folders.sh"
cleanup() {
  # Newest first: the program before the buses it talks to, the buses before the X server.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    if [ "${pids[i]}" = "$launcher_pid" ] && [ -n "$a11y_bus_pid" ]; then
      # The launcher's own bus first, so that the launcher collects it rather than leave it
      # to init.
      stop_process "$a11y_bus_pid"
      for _ in $(seq 40); do [ -e "/proc/$a11y_bus_pid" ] || break; sleep 0.05; done
    fi
    stop_process "${pids[i]}"
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

[ -x "$python" ] || fail "no $python"
"$python" -c 'import pyatspi' 2>/dev/null || fail "$python cannot import pyatspi (Debian package python3-pyatspi)"
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
[ -x "$launcher" ] && [ -x "$registry" ] || fail "no $launcher or $registry (Debian package at-spi2-core)"

# Nothing of the machine's own session: the accessibility bus puts its socket under
# XDG_RUNTIME_DIR, programs look for their settings under the home directory, and the program
# records its games under XDG_DATA_HOME, where a scenario killed mid-game would leave one to
# resume.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
own_folders "$work"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER QT_QPA_PLATFORM

start_x_server 1024x768x24
if [ "$window_manager" = "--window-manager" ]; then start_window_manager; fi

# A session bus of this test alone, which starts no service by itself: every process on it
# is one this script started and stops.
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/session_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/session.conf" --nofork --nopidfile >"$work/session_bus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/session_bus
for _ in $(seq 100); do dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break; sleep 0.05; done
dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 || fail "the session bus did not start"

# The launcher owns org.a11y.Bus on the session bus and starts the accessibility bus, with
# accessibility switched on (org.a11y.Status.IsEnabled) as an assistive technology would.
"$launcher" --launch-immediately --a11y=1 >"$work/bus_launcher.log" 2>&1 &
launcher_pid=$!
pids+=($launcher_pid)
a11y_address=""
for _ in $(seq 200); do
  a11y_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ' || true)
  [ -n "$a11y_address" ] && dbus-send --bus="$a11y_address" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
  a11y_address=""
  sleep 0.05
done
[ -n "$a11y_address" ] || fail "the accessibility bus did not start"
for child in $(cat "/proc/$launcher_pid/task/$launcher_pid/children" 2>/dev/null || true); do
  if [ "$(cat "/proc/$child/comm" 2>/dev/null || true)" = dbus-daemon ]; then a11y_bus_pid=$child; fi
done

# The registry keeps the list of applications that a screen reader walks.
"$registry" >"$work/registry.log" 2>&1 &
pids+=($!)
registry_up() {
  dbus-send --bus="$a11y_address" --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
}
for _ in $(seq 200); do registry_up && break; sleep 0.05; done
registry_up || fail "at-spi2-registryd did not take its name on the accessibility bus"

# Qt's AT-SPI bridge (xcb platform) connects when org.a11y.Bus is on the session bus;
# ALWAYS_ON spares it asking whether a screen reader runs.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# Bounded on its own side, well inside ctest's timeout.
status=0
PROGRAM_PID=$program_pid "$python" "$scenario" || status=$?
kill -0 "$program_pid" 2>/dev/null || [ "$status" -ne 0 ] || fail "the program ended by itself"
[ "$status" -eq 0 ] || fail "$(basename "$scenario") failed (status $status)"
