"""What a screen reader hears of the program, read over AT-SPI, and the scorer's hands on the
X server through xdotool: the shared part of the scenarios that screen_reader.sh runs.

Names are looked for in the windows as they show: a hidden widget, and everything in it,
is what a screen reader skips, so it counts as absent."""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402


class Failure(Exception):
    """What ends the scenario."""


class NotYet(Failure):
    """A wait that ran out of time; a check that counts and goes on catches it."""


class OutOfTime(Failure):
    """The whole scenario ran out of time; nothing catches it but run."""


def program_running():
    """Whether the program that screen_reader.sh started (PROGRAM_PID) still runs; a program
    that ended stays a zombie until the script collects it."""
    try:
        with open(f"/proc/{os.environ['PROGRAM_PID']}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] != "Z"
    except (KeyError, FileNotFoundError):
        return "PROGRAM_PID" not in os.environ


def give_up_after(seconds):
    """Ends the scenario with a message before ctest's timeout kills it silently."""
    def expired(_signal, _frame):
        raise OutOfTime(f"the scenario took more than {seconds} s")
    signal.signal(signal.SIGALRM, expired)
    signal.alarm(seconds)


def pause(seconds):
    """Sleeps while the AT-SPI connection takes what the buses sent."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        for _ in range(100):
            if not context.iteration(False):
                break
        left = deadline - time.monotonic()
        if left <= 0:
            return
        time.sleep(min(left, 0.02))


def wait_until(what, probe, seconds):
    """The first true answer of probe within the time, else a Failure naming what."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            answer = probe()
        except GLib.Error:  # an object went away while it was read; read again
            answer = None
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise NotYet(f"{what} (waited {seconds} s)")
        pause(0.05)


class Node:
    """One showing accessible object as read at one moment."""

    def __init__(self, accessible, role, name, description, depth, window):
        self.accessible = accessible
        self.role = role
        self.name = name
        self.description = description
        self.depth = depth
        self.window = window  # the top-level node it stands in

    def has(self, state):
        return self.accessible.getState().contains(state)

    def centre(self):
        """The middle of the object on the screen, from its AT-SPI extents."""
        box = self.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2

    def __str__(self):
        text = f'{self.role} "{self.name}"'
        if self.description:
            text += f' description "{self.description}"'
        return text

    def extents(self):
        box = self.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return f"{box.width}x{box.height} at {box.x},{box.y}"


class Reader:
    """The program's application object on the AT-SPI desktop, read afresh at every call."""

    def __init__(self, application, seconds=20):
        # Calls to a program that answers no more fail after two seconds, not twenty-five.
        Atspi.set_timeout(2000, 15000)
        desktop = pyatspi.Registry.getDesktop(0)

        def registered():
            if not program_running():
                raise Failure("the program ended before it showed on the AT-SPI desktop")
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is not None and child.name == application:
                    return child
            return None

        self.application = wait_until(f'no application "{application}" on the AT-SPI desktop', registered, seconds)
        # Names change under the program's own hand; a cache would answer with old ones.
        self.application.setCacheMask(Atspi.Cache.NONE)

    def nodes(self):
        """Every showing object of every showing window, depth first, windows first."""
        for attempt in range(3):
            try:
                return self._walk()
            except GLib.Error:  # an object went away while it was read; read again
                if attempt == 2:
                    raise

    def _walk(self):
        found = []

        def visit(accessible, depth, window):
            if accessible is None or not accessible.getState().contains(pyatspi.STATE_SHOWING):
                return
            node = Node(accessible, accessible.getRoleName(), accessible.name or "", accessible.description or "", depth, window)
            found.append(node)
            for i in range(accessible.childCount):
                visit(accessible.getChildAtIndex(i), depth + 1, window or node)

        for i in range(self.application.childCount):
            visit(self.application.getChildAtIndex(i), 0, None)
        return found

    def windows(self):
        return [node for node in self.nodes() if node.depth == 0]

    def window(self, probe):
        """The first showing window that the probe accepts, or None."""
        return next((window for window in self.windows() if probe(window)), None)

    def focused(self):
        """The object with the keyboard focus in the active window, where a screen reader's
        attention goes, or None. A window keeps its focused object while another is active,
        and a focused object's containers read as focused too: the innermost one counts."""
        nodes = self.nodes()
        active = next((n for n in nodes if n.depth == 0 and n.has(pyatspi.STATE_ACTIVE)), None)
        focused = [n for n in nodes if active is not None and n.window is active and n.has(pyatspi.STATE_FOCUSED)]
        return focused[-1] if focused else None

    def find(self, name, role=None, window=None):
        """The first showing object of that name (and role), or None; window is a probe on
        the window node, such as lambda w: w.role == "frame"."""
        for node in self.nodes():
            home = node.window or node
            if node.name == name and (role is None or node.role == role) and (window is None or window(home)):
                return node
        return None

    def names(self):
        return {node.name for node in self.nodes() if node.name}

    def dump(self):
        """The showing tree, one object a line, indented by depth, with the states a screen
        reader tells and where the object stands on the screen."""
        told = ((pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_ACTIVE, "active"), (pyatspi.STATE_CHECKED, "checked"))
        lines = []
        for node in self.nodes():
            flags = "".join(f" [{label}]" for state, label in told if node.has(state))
            lines.append("  " * node.depth + f"{node}{flags}  ({node.extents()})")
        return "\n".join(lines)


class Report:
    """Checks that are counted and told at the end, so that one missing name does not hide
    what the others show."""

    def __init__(self, reader):
        self.reader = reader
        self.results = []
        self.seen = set()  # every name read so far

    def expect(self, label, passed, detail=""):
        self.results.append((label, passed, detail))
        print(f"{'PASS' if passed else 'FAIL'}: {label}{'' if passed or not detail else ' -- ' + detail}", flush=True)

    def expect_soon(self, label, probe, seconds=2):
        """A check that may take a moment to come true, counted either way."""
        try:
            wait_until(label, probe, seconds)
            self.expect(label, True)
        except NotYet:
            self.expect(label, False)

    def require(self, label, probe, seconds=10):
        """A step the scenario needs: counted as passed, or the end of the scenario."""
        try:
            answer = wait_until(label, probe, seconds)
        except NotYet:
            self.expect(label, False)
            raise
        self.expect(label, True)
        return answer

    def expect_names(self, present=(), absent=(), seconds=4):
        """Waits, once for the whole group, until every name of present shows and none of
        absent does, then counts each name. A name counts as gone only if it was read before."""
        def settled():
            names = self.reader.names()
            return all(n in names for n in present) and not any(n in names for n in absent)

        try:
            wait_until("", settled, seconds)
        except NotYet:
            pass
        names = self.reader.names()
        self.seen |= names
        for name in present:
            self.expect(f'"{name}" is read', name in names)
        for name in absent:
            was_read = name in self.seen
            self.expect(f'"{name}" is no more read', was_read and name not in names,
                        "" if was_read else "it was never read")
        if not all(n in names for n in present):
            print("  the names read now: " + ", ".join(sorted(f'"{n}"' for n in names)), flush=True)

    def expect_description(self, name, wanted, seconds=4):
        def read():
            node = self.reader.find(name)
            return node is not None and node.description == wanted

        try:
            wait_until("", read, seconds)
            passed = True
        except NotYet:
            passed = False
        node = self.reader.find(name)
        detail = f'no object named "{name}"' if node is None else f'its description is "{node.description}"'
        self.expect(f'the description of "{name}" is "{wanted}"', passed, detail)

    def finish(self):
        failed = [label for label, passed, _ in self.results if not passed]
        print(f"{len(self.results) - len(failed)} passed, {len(failed)} failed", flush=True)
        return 1 if failed else 0


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], check=True, capture_output=True, text=True, timeout=10).stdout


def x_window(title, seconds=20):
    """The X window of that exact title, once it is visible."""
    def search():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               capture_output=True, text=True, timeout=10).stdout.split()
        return found[0] if found else None
    return wait_until(f'no visible X window titled "{title}"', search, seconds)


def inside_of(window):
    """Where the window's inside stands on the screen: x, y, width, height."""
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True, timeout=10).stdout
    fields = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def run(scenario, seconds):
    """Runs the scenario with a reader and a report; tells what stopped it, if anything, and
    what the program showed then."""
    give_up_after(seconds)
    reader = None
    report = None
    try:
        reader = Reader("tarvik")
        report = Report(reader)
        scenario(reader, report)
    except Failure as failure:
        print(f"The scenario stops: {failure}", flush=True)
        # A program out of time may answer no more: its tree would take two seconds a call.
        if reader is not None and not isinstance(failure, OutOfTime):
            signal.alarm(10)
            try:
                print("What the program shows over AT-SPI now:\n" + reader.dump(), flush=True)
            except (GLib.Error, OutOfTime):  # the program may be gone; the failure is told already
                pass
        if report is not None:
            report.finish()
        return 1
    finally:
        signal.alarm(0)
    return report.finish()
