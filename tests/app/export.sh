#!/usr/bin/env bash
# A game recorded by the replay tool, exported by the program without a window: the throws
# file holds exactly the throws that stand (none taken back by Undo Throw or the red window's
# Undo), with its header; the games file one row for the game; and the program refuses a
# folder it cannot write, leaving nothing behind. Usage: export.sh PATH_TO_TARVIK PATH_TO_REPLAY
set -euo pipefail
program=$1
replay=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../scripts/own_folders.sh
. "$(dirname "$0")/../../scripts/own_folders.sh"
own_folders "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

"$replay" --record "$work/record.sqlite" >/dev/null <<'SCRIPT'
names Ann Lee|Bo, "B"
new 301 2 out=double
throw T20
throw T19
throw S1
throw T20
change
throw D20
pause undo
throw D10
throw S5
throw T20
throw T20
back
throw S3
throw DB
SCRIPT

timeout 20 "$program" --database "$work/record.sqlite" --export-throws "$work/throws.csv" \
  --export-games "$work/games.csv" || fail "the export ended with status $?"

# Ann Lee: T20 T19 S1. Bo: T20, Player Change. Ann Lee: D20 D10 S5 then the red window's
# Undo, thrown again as T20 T20, the second taken back and thrown as S3. Bo: DB.
expected=$(printf '%s\r\n' \
  "game,started,kind,team,name,round,dart,area" \
  "1,STARTED,301,1,Ann Lee,1,1,T20" \
  "1,STARTED,301,1,Ann Lee,1,2,T19" \
  "1,STARTED,301,1,Ann Lee,1,3,S1" \
  "1,STARTED,301,2,\"Bo, \"\"B\"\"\",1,1,T20" \
  "1,STARTED,301,1,Ann Lee,2,1,T20" \
  "1,STARTED,301,1,Ann Lee,2,2,S3" \
  "1,STARTED,301,1,Ann Lee,2,3,DB")
started=$(sed -n '2s/^1,\([^,]*\),.*/\1/p' "$work/throws.csv")
[[ "$started" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$ ]] || fail "start not in ISO 8601 UTC: '$started'"
actual=$(cat "$work/throws.csv")
[ "$actual" = "${expected//STARTED/$started}" ] || {
  diff <(echo "${expected//STARTED/$started}") <(echo "$actual") >&2
  fail "the throws file differs from the throws that stand (- expected, + exported)"
}

[ "$(wc -l <"$work/games.csv")" -eq 2 ] || fail "the games file should hold its header and one game"
head -n 1 "$work/games.csv" | grep -q '^game,started,ended,kind,teams,in,out,legs,sets,status,winner,winner_name,team1_name,' ||
  fail "the games file's header: $(head -n 1 "$work/games.csv")"
sed -n 2p "$work/games.csv" | grep -q "^1,$started,,301,2,straight,double,1,0,playing,,,Ann Lee," ||
  fail "the game's row: $(sed -n 2p "$work/games.csv")"

# A folder that cannot be written: an error, status 1, and no file.
mkdir "$work/closed"
chmod 500 "$work/closed"
if [ "$(id -u)" -ne 0 ]; then
  if "$program" --database "$work/record.sqlite" --export-throws "$work/closed/throws.csv" 2>"$work/err"; then
    fail "an export into a folder that cannot be written succeeded"
  fi
  grep -q "closed/throws.csv" "$work/err" || fail "the error names no file: $(cat "$work/err")"
fi
[ -z "$(ls -A "$work/closed")" ] || fail "the failed export left files behind"
echo "export: passed"
