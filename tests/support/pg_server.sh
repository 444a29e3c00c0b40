#!/usr/bin/env bash
# A private PostgreSQL server for tests: a cluster of its own in a temporary folder, reached
# only through a Unix socket in that folder (no TCP), removed at the end.
#
#   pg_server.sh run COMMAND [ARGS...]
#       makes and starts the server, runs COMMAND with these set:
#         TARVIK_TEST_PG_HOST    the socket folder (libpq's host)
#         TARVIK_TEST_PG_PORT    the port, which only names the socket in that folder
#         TARVIK_TEST_PG_USER    a superuser, let in without a password
#         TARVIK_TEST_PG_SCRIPT  this script, for the two commands below
#       then stops the server and removes its folder, whatever COMMAND did, and exits as
#       COMMAND did.
#   pg_server.sh stop | start
#       from inside COMMAND: stops the server as a server going away does (its clients are
#       cut off), or starts it again.
#   pg_server.sh freeze | thaw
#       from inside COMMAND: stops every process of the server with SIGSTOP, as a server whose
#       network is gone looks to its clients (no answer, no reset, no close), or continues them.
#
# As root the server runs as the postgres user, since PostgreSQL refuses to run as root.
set -euo pipefail

fail() {
  echo "pg_server.sh: $*" >&2
  exit 1
}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ] || [ ! -x "$bindir/pg_ctl" ]; then
  fail "PostgreSQL is not installed: install Debian's postgresql package (scripts/setup.sh does)"
fi

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

start_server() {
  as_server "$bindir/pg_ctl" start -w -t 60 -D "$TARVIK_TEST_PG_DIR/data" -l "$TARVIK_TEST_PG_DIR/server.log" \
    -o "-k $TARVIK_TEST_PG_HOST -p $TARVIK_TEST_PG_PORT -c listen_addresses='' -c fsync=off" >/dev/null ||
    { cat "$TARVIK_TEST_PG_DIR/server.log" >&2; fail "the server did not start"; }
}

stop_server() {
  as_server "$bindir/pg_ctl" stop -w -t 60 -m "$1" -D "$TARVIK_TEST_PG_DIR/data" >/dev/null
}

# signal_server SIGNAL: the server's first process, then the processes it started.
signal_server() {
  local postmaster
  postmaster=$(head -n 1 "$TARVIK_TEST_PG_DIR/data/postmaster.pid" 2>/dev/null) || return 1
  kill -s "$1" "$postmaster"
  # shellcheck disable=SC2046
  kill -s "$1" $(ps -o pid= --ppid "$postmaster") 2>/dev/null || true
}

case "${1:-}" in
run)
  shift
  [ $# -gt 0 ] || fail "run what?"
  TARVIK_TEST_PG_DIR=$(mktemp -d /tmp/tarvik-pg.XXXXXX)
  cleanup() {
    signal_server CONT 2>/dev/null || true  # a frozen server would not stop
    stop_server immediate 2>/dev/null || true
    rm -rf "$TARVIK_TEST_PG_DIR"
  }
  trap cleanup EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || fail "there is no postgres user to run the server as (Debian's postgresql package makes it)"
    chown postgres: "$TARVIK_TEST_PG_DIR"
  fi
  as_server mkdir "$TARVIK_TEST_PG_DIR/socket"
  # Nothing else listens in the private socket folder, so any port is free there.
  export TARVIK_TEST_PG_DIR
  export TARVIK_TEST_PG_HOST="$TARVIK_TEST_PG_DIR/socket"
  export TARVIK_TEST_PG_PORT=$((20000 + RANDOM % 40000))
  export TARVIK_TEST_PG_USER=tarvik_test
  TARVIK_TEST_PG_SCRIPT=$(readlink -f "$0")
  export TARVIK_TEST_PG_SCRIPT
  as_server "$bindir/initdb" -D "$TARVIK_TEST_PG_DIR/data" -U "$TARVIK_TEST_PG_USER" --auth=trust \
    --no-locale -E UTF8 --no-sync >"$TARVIK_TEST_PG_DIR/initdb.log" 2>&1 ||
    { cat "$TARVIK_TEST_PG_DIR/initdb.log" >&2; fail "initdb failed"; }
  start_server
  status=0
  "$@" || status=$?
  exit $status
  ;;
stop)
  [ -n "${TARVIK_TEST_PG_DIR:-}" ] || fail "stop: not inside pg_server.sh run"
  stop_server fast
  ;;
start)
  [ -n "${TARVIK_TEST_PG_DIR:-}" ] || fail "start: not inside pg_server.sh run"
  start_server
  ;;
freeze | thaw)
  [ -n "${TARVIK_TEST_PG_DIR:-}" ] || fail "$1: not inside pg_server.sh run"
  if [ "$1" = freeze ]; then signal_server STOP; else signal_server CONT; fi
  ;;
*)
  fail "usage: pg_server.sh run COMMAND [ARGS...] | stop | start | freeze | thaw"
  ;;
esac
