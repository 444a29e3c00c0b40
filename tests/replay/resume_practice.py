#!/usr/bin/env python3
"""Each practice game, with its options, recorded by the replay tool part way and resumed from
the record: the resumed game is the game as it was left, its options, standing and statistics,
and Undo Throw takes back what it would have.

Usage: resume_practice.py PATH_TO_TARVIK_REPLAY"""

import os
import re
import subprocess
import sys
import tempfile

replay = sys.argv[1]
WINDOW_CALL = re.compile(r"^[A-Z][A-Za-z]*\(")
AFTER = ["practice", "dump", "stats", "back", "practice"]

GAMES = {
    "atc mode=doubles bull=no": ["throw D1", "throw S2", "throw D2", "change", "throw D1", "pause undo",
                                 "throw T1", "change", "throw D1", "throw D2"],
    "bobs27": ["throw D1", "throw S1", "change", "change", "throw D2", "throw D2", "back"],
    "shanghai rounds=20": ["throw S1", "throw T1", "change", "throw D1", "change", "throw S2"],
    "halveit": ["throw S12", "change", "change", "throw S13", "throw D13"],
    "killer trebles=yes": ["killer 1 7", "throw S7", "throw SB", "killer 2 9", "killer 3 11", "throw T7",
                           "throw T9", "change", "pause undo", "throw D9"],
    "121": ["throw T20", "throw T20", "throw S20", "throw S1", "throw S1", "pause undo", "throw T20", "throw S11"],
    "countup": ["throw T20", "throw T19", "throw DB", "change", "throw S1"],
}


def kept(output):
    return [line for line in output.splitlines() if not WINDOW_CALL.match(line)]


def run(arguments, lines):
    return subprocess.run([replay] + arguments, input="\n".join(lines) + "\n", capture_output=True, text=True,
                          timeout=60)


failures = 0
with tempfile.TemporaryDirectory() as work:
    for n, (game, lines) in enumerate(GAMES.items()):
        kind, *options = game.split()
        teams = 3 if kind in ("killer", "shanghai") else 1 if kind == "121" else 2
        record = os.path.join(work, "record%d.sqlite" % n)
        script = ["names " + "|".join(["Ann", "", "Cy"][:teams]), "new %s %d %s" % (kind, teams, " ".join(options))]
        script += lines
        recorded = run(["--record", record], script)
        resumed = run(["--record", record], ["resume"] + AFTER)
        played = run([], script + AFTER)
        if recorded.returncode != 0 or resumed.returncode != 0 or played.returncode != 0:
            failures += 1
            print("FAIL: %s: %s%s%s" % (game, recorded.stderr, resumed.stderr, played.stderr))
            continue
        got = kept(resumed.stdout)
        expected = kept(played.stdout)[-len(got):]
        if got != expected or "Options=" + " ".join(options) not in got:
            failures += 1
            print("FAIL: %s: the resumed game differs" % game)
            for a, b in zip(expected, got):
                if a != b:
                    print("  played %s, resumed %s" % (a, b))
print("%d practice games recorded and resumed, %d failed" % (len(GAMES), failures))
sys.exit(1 if failures else 0)
