#!/usr/bin/env bash
# A game against the computer recorded by the replay tool and left unfinished on the
# computer's turn, its last dart taken back: `resume` brings the game back with its computer,
# which throws that dart again at once, and throws its next turn after the people's. A game of
# people resumed stays people's. On an SQLite file, or with --postgres on the private server of
# tests/support/pg_server.sh. Usage: resumed_computer.sh PATH_TO_TARVIK_REPLAY [--postgres]
set -euo pipefail
replay=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${2:-}" = "--postgres" ]; then
  [ -n "${TARVIK_TEST_PG_HOST:-}" ] || fail "no PostgreSQL server: run the test through tests/support/pg_server.sh run"
  host=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$TARVIK_TEST_PG_HOST")
  record="postgresql://$TARVIK_TEST_PG_USER@$host:$TARVIK_TEST_PG_PORT/postgres"
else
  record=$work/record.sqlite
fi

# What a run prints: the window calls, and the lines of stats and dump.
run() { timeout 30 "$replay" --record "$record"; }
stats_of() { grep '^Stats ' <<<"$1" || true; }

# Ann throws her turn, the computer its own; Undo Throw takes back its third dart and holds it.
left=$(run <<'SCRIPT'
names Ann|Hal
new 501 2 computer=2:60
throw T20
throw T20
throw T20
back
stats
SCRIPT
)
[ "$(stats_of "$left")" = "Stats team=1 turns=1 darts=3 points=180 average=180.00 best=180
Stats team=2 turns=0 darts=0 points=0 average=0.00 best=0" ] || fail "before the game was left: $left"

# Resumed, the computer throws the dart taken back, ending its turn; after Ann's next turn it
# throws its second.
resumed=$(run <<'SCRIPT'
resume
stats
throw T20
throw T20
throw T20
stats
dump
SCRIPT
)
grep -qx 'Stats team=2 turns=1 darts=3 .*' <<<"$(stats_of "$resumed" | sed -n 2p)" ||
  fail "the computer did not throw its turn on when the game was resumed: $resumed"
grep -qx 'Stats team=2 turns=2 darts=6 .*' <<<"$(stats_of "$resumed" | sed -n 4p)" ||
  fail "the computer did not throw its next turn: $resumed"
grep -qx 'Stats team=1 turns=2 darts=6 points=360 .*' <<<"$(stats_of "$resumed" | sed -n 3p)" ||
  fail "Ann's turn: $resumed"
grep -qx 'CurrentTeam=1' <<<"$resumed" || fail "Ann is not to throw after the computer's turn: $resumed"

# A game of people, left after one dart, comes back with nobody throwing for them.
run <<'SCRIPT' >/dev/null
new 301 2
throw T20
SCRIPT
people=$(run <<'SCRIPT'
resume
dump
SCRIPT
)
grep -qx 'Teams(1).Score=241' <<<"$people" && grep -qx 'Teams(2).Score=301' <<<"$people" &&
  grep -qx 'CurrentTeam=1' <<<"$people" || fail "the game of people: $people"
echo "1 passed, 0 failed"
