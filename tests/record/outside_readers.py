#!/usr/bin/env python3
"""Other programs read the record while Tarvik records into it: every step Tarvik said was
committed is in the file, after each outside read and after Tarvik is killed with SIGKILL.

A child records as the program does (tests/record/RecordingChild: a step at a time, each
committed before it answers, and the look-ups the program makes mid-game on a connection of its
own). Between its steps the record is read by another Tarvik exporting it (--export-throws), by
sqlite3, and again by the program's own export. Each of those closes its connection when it ends;
were Tarvik's locks lost, the last one to close would take Tarvik for gone, fold the write-ahead
log into the file and delete it, and Tarvik would go on committing into the deleted log.

  one board: a child recording, outside readers between its steps, then SIGKILL;
  two boards: two children recording into one file at once, each its own game, the outside
  readers between them: nothing lost or mixed.

Usage: outside_readers.py RECORDING_CHILD TARVIK [ROUNDS]"""

import csv
import os
import shutil
import signal
import subprocess
import sys
import tempfile

child_program, tarvik = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 4
sqlite3 = shutil.which("sqlite3")
if not sqlite3:
    sys.exit("FAIL: sqlite3 is not installed (scripts/setup.sh installs it)")
STEPS_A_ROUND = 3


class Child:
    """A program recording one game under its name, told what to do line by line."""

    def __init__(self, record, name):
        self.name = name
        self.confirmed = 0
        self.process = subprocess.Popen([child_program, record, name], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if not answer:
            sys.exit("FAIL: %s ended on '%s': %s" % (self.name, command, self.process.stderr.read()))
        return answer

    def step(self):
        answer = self.ask("step")
        if answer != str(self.confirmed + 1):
            sys.exit("FAIL: %s answered '%s' to step %d" % (self.name, answer, self.confirmed + 1))
        self.confirmed += 1

    def look(self):
        if self.ask("look") != "looked":
            sys.exit("FAIL: %s could not look the record up" % self.name)

    def kill(self):
        os.kill(self.process.pid, signal.SIGKILL)
        self.process.wait()


def steps_in_file(record, name):
    """The x of every step of the name's game in the file, in order, as sqlite3 reads them."""
    run = subprocess.run([sqlite3, "-bail", record,
                          "SELECT s.x FROM steps s JOIN game_teams t ON t.game_id = s.game_id"
                          " JOIN names n ON n.id = t.name_id WHERE n.name = '%s' ORDER BY s.seq" % name],
                         capture_output=True, text=True, timeout=30)
    if run.returncode != 0:
        sys.exit("FAIL: sqlite3 could not read the record: " + run.stderr)
    return [int(float(x)) for x in run.stdout.split()]


def exported_throws(record, work):
    """The rows of Tarvik's own export of the throws, by name."""
    out = os.path.join(work, "throws.csv")
    run = subprocess.run([tarvik, "--database", record, "--export-throws", out], capture_output=True, text=True,
                         timeout=30)
    if run.returncode != 0:
        sys.exit("FAIL: the export failed: " + run.stderr)
    throws = {}
    with open(out, newline="", encoding="utf-8") as table:
        for row in csv.DictReader(table):
            throws[row["name"]] = throws.get(row["name"], 0) + 1
    return throws


def check(record, children, when):
    for child in children:
        found = steps_in_file(record, child.name)
        if found[:child.confirmed] != list(range(1, child.confirmed + 1)):
            sys.exit("FAIL: %s: %s has %d steps committed, the file %s" % (when, child.name, child.confirmed,
                                                                            found))
        if len(found) > child.confirmed + 1:
            sys.exit("FAIL: %s: %s has more steps in the file than it recorded: %s" % (when, child.name, found))


def outside_reads(record, work, children, round_number):
    """An export by another Tarvik, then sqlite3, each closing its connection when done."""
    throws = exported_throws(record, work)
    for child in children:
        if throws.get(child.name, 0) < child.confirmed:
            sys.exit("FAIL: round %d: the export lists %d of %s's %d throws" %
                     (round_number, throws.get(child.name, 0), child.name, child.confirmed))
    check(record, children, "round %d, after the export" % round_number)
    run = subprocess.run([sqlite3, record, "PRAGMA quick_check"], capture_output=True, text=True, timeout=30)
    if run.stdout.strip() != "ok":
        sys.exit("FAIL: round %d: sqlite3 finds the file damaged: %s%s" % (round_number, run.stdout, run.stderr))


def play(names, work):
    record = os.path.join(work, "%s.sqlite" % "-".join(names))
    children = []
    try:
        for name in names:
            children.append(Child(record, name))
        for round_number in range(1, rounds + 1):
            for _ in range(STEPS_A_ROUND):
                for child in children:
                    child.step()
            for child in children:
                child.look()
            outside_reads(record, work, children, round_number)
            check(record, children, "round %d, after the outside reads" % round_number)
        # More steps after the last outside read: they must reach the file too.
        for _ in range(STEPS_A_ROUND):
            for child in children:
                child.step()
    finally:
        for child in children:
            child.kill()
    check(record, children, "after SIGKILL")
    for child in children:
        if len(steps_in_file(record, child.name)) != child.confirmed:
            sys.exit("FAIL: after SIGKILL %s's game does not hold its %d steps" % (child.name, child.confirmed))
    print("%s: %s steps committed, all in the file after %d outside reads and SIGKILL" %
          (" and ".join(names), "+".join(str(c.confirmed) for c in children), rounds))


with tempfile.TemporaryDirectory() as work:
    play(["Ann"], work)
    play(["Bo", "Cy"], work)
print("outside readers: passed")
