"""A whole 301 game for two teams without mouse or sight: every input is a key pressed into
whatever window has the keyboard, and everything the scenario knows it reads over AT-SPI,
the message box's text included. Team 1 throws T20 T20 T20 (121 left); team 2 throws 5,
takes it back with Ctrl+Z, throws it again with Ctrl+Y, then 25 and 1, and the Undo of the
player change window (Enter) gives it the turn back; it throws 5 and ends its turn with
Space; team 1 throws T20 T19 D2 and wins; Alt+F N brings Select Game for the next game. Run
by screen_reader.sh under a window manager."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402
from atspi_reader import pause, run, xdotool  # noqa: E402


def in_window(title):
    return lambda window: window.name == title


def is_board(window):
    return window.role == "frame"


def focused_name(reader):
    node = reader.focused()
    return node.name if node is not None else None


def focus_in(reader, title):
    node = reader.focused()
    return node is not None and node.window.name == title


def press(*keys):
    xdotool("key", "--delay", 80, *keys)


class BlindScorer:
    def __init__(self, reader, report):
        self.reader = reader
        self.report = report

    def board_has_keyboard(self):
        """A scorer who cannot see needs the board to take the keys as soon as it shows; where
        it does not, the scorer would press Alt+Tab, and so does this."""
        board = self.report.require("the board window is read", lambda: self.reader.window(is_board), seconds=6)
        def active():
            window = self.reader.window(is_board)
            return window is not None and window.has(pyatspi.STATE_ACTIVE)

        self.report.expect_soon("the board window has the keyboard", active)
        if not active():
            xdotool("search", "--onlyvisible", "--name", f"^{board.name}$", "windowactivate", "--sync")

    def throw(self, typed, present=(), absent=()):
        xdotool("type", "--delay", 80, typed)
        pause(0.2)
        board = self.reader.find("Dartboard")
        if board is not None:
            print(f'  while "{typed}" is typed the board\'s description reads "{board.description}"', flush=True)
        press("Return")
        if present or absent:
            self.report.expect_names(present=present, absent=absent)

    def turn_change(self, next_team, undo=False):
        """The red window comes with the next team's number and goes by itself after its
        pause; Enter in it is Undo."""
        in_change = in_window("Player Change")
        self.report.require(f'the red window reads "Team #{next_team} is next"',
                            lambda: self.reader.find(f"Team #{next_team} is next", "label", in_change), seconds=6)
        self.report.expect_soon('the red window\'s "Undo" has the keyboard', lambda: focused_name(self.reader) == "Undo")
        if undo:
            press("Return")
        # Undo takes the turn back at once; the window stays for the rest of its pause.
        self.report.require("the red window goes after its pause",
                            lambda: self.reader.find("Please Remove Your Darts") is None, seconds=6)
        self.board_has_keyboard()


def scenario(reader, report):
    scorer = BlindScorer(reader, report)

    report.require('the About window "Tarvik" is read', lambda: reader.find("Tarvik", "dialog"), seconds=20)
    report.expect_soon('"OK" has the keyboard in About', lambda: focused_name(reader) == "OK")
    press("Return")

    report.require('Select Game is read', lambda: reader.find("Select Game", "dialog"))
    report.require("Select Game has the keyboard", lambda: focus_in(reader, "Select Game"), seconds=5)
    # Tab goes from the players to the games; the arrows move among the games as they stand
    # on the window, so the scorer listens to each focused name until it is 301.
    press("Tab")
    for key in ["Down"] * 6 + ["Up"] * 6:
        if focused_name(reader) == "301":
            break
        press(key)
        pause(0.1)
    report.require('the arrows reach "301"', lambda: focused_name(reader) == "301", seconds=2)
    report.require('"301" reads as checked', lambda: reader.find("301", "radio button").has(pyatspi.STATE_CHECKED), seconds=2)
    press("Return")

    report.require('the board window "301" is read', lambda: reader.find("301", "frame"))
    scorer.board_has_keyboard()
    report.expect_names(present=["Team 1 score 301", "Team 2 score 301", "Round 1", "Team 1 to throw", "Darts left 3"])

    scorer.throw("T20", present=["Team 1 score 241", "Round total 60", "Darts left 2"])
    scorer.throw("T20", present=["Team 1 score 181", "Round total 120", "Darts left 1"])
    scorer.throw("T20")
    scorer.turn_change(next_team=2)
    report.expect_names(present=["Team 1 score 121", "Team 2 to throw", "Round 1", "Darts left 3"])

    scorer.throw("5", present=["Team 2 score 296", "Darts left 2"])
    press("ctrl+z")
    report.expect_names(present=["Team 2 score 301", "Darts left 3"], absent=["Team 2 score 296"])
    press("ctrl+y")
    report.expect_names(present=["Team 2 score 296", "Darts left 2"], absent=["Team 2 score 301"])
    scorer.throw("25", present=["Team 2 score 271", "Darts left 1"])
    scorer.throw("1")
    # Undo gives team 2 its turn back, with the score it began the turn with.
    scorer.turn_change(next_team=1, undo=True)
    report.expect_names(present=["Team 2 to throw", "Team 2 score 301", "Darts left 3"], absent=["Team 2 score 271"])

    scorer.throw("5", present=["Team 2 score 296", "Darts left 2"])
    press("space")
    scorer.turn_change(next_team=1)
    report.expect_names(present=["Round 2", "Team 1 to throw", "Team 1 score 121", "Team 2 score 296", "Darts left 3"])

    scorer.throw("T20", present=["Team 1 score 61", "Round total 60", "Darts left 2"])
    scorer.throw("T19", present=["Team 1 score 4", "Round total 117", "Darts left 1"])
    scorer.throw("D2")
    report.require('a message box "TARVIK" reads "Team #1 Wins!!"',
                   lambda: reader.find("Team #1 Wins!!", window=in_window("TARVIK")), seconds=6)
    report.expect_soon('"OK" has the keyboard in the message box', lambda: focused_name(reader) == "OK")
    press("Return")
    report.require("the message box goes at Enter", lambda: reader.find("Team #1 Wins!!") is None, seconds=5)

    # A new game by the menu's access keys, as the scorer starts the next one.
    report.require("the board window is read after the game", lambda: reader.window(is_board), seconds=5)
    press("alt+f")
    report.expect_soon('Alt+F opens "File" on "New"', lambda: focused_name(reader) == "New")
    press("n")
    report.require("File > New brings Select Game with the keyboard", lambda: focus_in(reader, "Select Game"), seconds=5)
    print("\nAfter the game:\n" + reader.dump(), flush=True)


if __name__ == "__main__":
    sys.exit(run(scenario, seconds=130))
