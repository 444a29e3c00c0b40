#!/usr/bin/env python3
"""A long random game recorded by the replay tool, killed with SIGKILL at random moments, many
times: every line it answered for is in the record, and `resume` rebuilds the game exactly as a
run that was never stopped leaves it, its statistics and match too. Killed while it handled a
line, the record holds the game before that line or after it, never anything between.

Usage: killed_replay.py PATH_TO_TARVIK_REPLAY [RUNS] [SEED]"""

import os
import random
import re
import signal
import subprocess
import sys
import tempfile

replay = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1612)

# A command that prints one known line: once it is read, the line before it is committed.
MARK = "route 2 1 double"
MARK_OUT = "Route 2 1 double: D1"
WINDOW_CALL = re.compile(r"^[A-Z][A-Za-z]*\(")
# Points in the scoring rings, so that every click is a step: T20, the bulls, S19, T18.
POINTS = ["216 127", "212 212", "220 194", "194 259", "265 146", "213 210"]
AREAS = ["T20", "D20", "S20", "T19", "D16", "S5", "D1", "S1", "DB", "SB", "T1", "D8", "S19"]


def script(rng):
    kind = rng.choice(["cricket", "random", "301", "501", "tictactoe"])
    options = []
    if kind in ("301", "501"):
        options += ["in=" + rng.choice(["straight", "double"]), "out=" + rng.choice(["straight", "double", "master"])]
    options.append("legs=%d" % rng.randint(1, 3))
    if rng.random() < 0.3:
        options.append("sets=2")
    lines = ["draws " + " ".join(str(rng.randint(1, 20)) for _ in range(300)),
             "names " + "|".join(rng.choice(["Ann", "", "Bo Lee", "Çağla"]) + str(t) for t in range(4)),
             "new %s %d %s" % (kind, rng.randint(2, 4), " ".join(options))]
    for _ in range(rng.randint(40, 160)):
        r = rng.random()
        if r < 0.45:
            lines.append("throw " + rng.choice(AREAS))
        elif r < 0.60:
            lines.append("click " + rng.choice(POINTS))
        elif r < 0.72:
            lines.append("change")
        elif r < 0.82:
            lines.append("back")
        elif r < 0.90:
            lines.append("forward")
        else:
            lines.append("pause undo")
    return lines


def state(output):
    """What a run ends with: the lines of dump, stats, figures and match, not the window calls."""
    return [line for line in output.splitlines() if not WINDOW_CALL.match(line) and line != MARK_OUT]


def uninterrupted(lines):
    run = subprocess.run([replay], input="\n".join(lines + ["dump", "stats", "figures", "match"]) + "\n",
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        sys.exit("FAIL: the uninterrupted run failed: " + run.stderr)
    return state(run.stdout)


failures = 0
resumes = 0
answered_in_all = 0
with tempfile.TemporaryDirectory() as work:
    for n in range(runs):
        record = os.path.join(work, "record%d.sqlite" % n)
        lines = script(rng)
        kill_after = rng.randint(3, len(lines))  # lines answered for before the kill
        mid_line = rng.random() < 0.5  # killed while it handles the next line
        child = subprocess.Popen([replay, "--record", record], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True, bufsize=1)
        answered = 0
        try:
            for line in lines[:kill_after]:
                child.stdin.write(line + "\n" + MARK + "\n")
                child.stdin.flush()
                while True:
                    out = child.stdout.readline()
                    if out == "":
                        sys.exit("FAIL: run %d: the replay tool ended early" % n)
                    if out.rstrip("\n") == MARK_OUT:
                        break
                answered += 1
            if mid_line and kill_after < len(lines):
                child.stdin.write(lines[kill_after] + "\n")
                child.stdin.flush()
        finally:
            os.kill(child.pid, signal.SIGKILL)
            child.wait()

        resumed = subprocess.run([replay, "--record", record], input="resume\ndump\nstats\nfigures\nmatch\n",
                                 capture_output=True, text=True, timeout=60)
        if resumed.returncode != 0:
            # Nothing to resume only when the game was over: the run must have ended it.
            print("run %d: resume said: %s" % (n, resumed.stderr.strip()))
        got = state(resumed.stdout)
        resumes += resumed.returncode == 0
        answered_in_all += answered
        candidates = [lines[:answered]] + ([lines[:answered + 1]] if mid_line and answered < len(lines) else [])
        expected = [uninterrupted(c) for c in candidates]
        over = any("GameOver=-1" in e for e in expected)
        if resumed.returncode != 0 and over:
            continue
        if got not in expected:
            failures += 1
            print("FAIL: run %d (%d lines answered%s): the resumed game differs" %
                  (n, answered, ", killed mid-line" if mid_line else ""))
            for a, b in zip(expected[0], got):
                if a != b:
                    print("  expected %s, resumed %s" % (a, b))
print("%d runs, %d lines answered before the kills, %d games resumed, %d failed" %
      (runs, answered_in_all, resumes, failures))
if resumes < runs // 2:
    sys.exit("FAIL: too few games were resumed to mean something")
sys.exit(1 if failures else 0)
