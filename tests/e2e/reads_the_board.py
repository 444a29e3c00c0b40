"""Starts 301 for two teams with the mouse, as real_program.sh does, and reads over AT-SPI
what a screen reader user hears: the score, round, team and dart names before and after a
triple 20, the board's description under the mouse, the player change window's text and
its Undo button, and the names once the next team is up. Run by screen_reader.sh; prints
the tree of every window at the end."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402
from atspi_reader import inside_of, pause, run, x_window, xdotool  # noqa: E402

PICTURE_HEIGHT = 414  # the picture area below the board window's menu bar
TRIPLE_20 = (216, 127)


def in_window(title):
    return lambda window: window.name == title


def is_board(window):
    return window.role == "frame"


def scenario(reader, report):
    ok = report.require('the About window "Tarvik" shows its button "OK"',
                        lambda: reader.find("OK", "push button", in_window("Tarvik")), seconds=20)
    # Pressed where AT-SPI says it stands: the extents a screen reader's mouse review uses.
    xdotool("mousemove", *ok.centre(), "click", 1)

    choice = report.require('Select Game shows the radio button "301"',
                            lambda: reader.find("301", "radio button", in_window("Select Game")))
    report.require('Select Game shows the button "Continue"',
                   lambda: reader.find("Continue", "push button", in_window("Select Game")))
    xdotool("mousemove", *choice.centre(), "click", 1)
    report.require('the radio button "301" reads as checked',
                   lambda: reader.find("301", "radio button").has(pyatspi.STATE_CHECKED), seconds=5)
    xdotool("key", "Return")  # the pointer stands in Select Game, whose default button is Continue

    report.require('the board window is a frame named "301"', lambda: reader.find("301", "frame"))
    report.require('the board window shows the button "Player Change"',
                   lambda: reader.find("Player Change", "push button", is_board))
    report.require("the score display shows", lambda: len(reader.windows()) >= 2)
    report.expect_names(present=["Dartboard", "Team 1 score 301", "Team 2 score 301", "Team 3 not playing",
                                 "Team 4 not playing", "Round 1", "Team 1 to throw", "Darts left 3"])

    board = x_window("301")
    _, _, _, height = inside_of(board)
    menu_bar = height - PICTURE_HEIGHT
    x, y = TRIPLE_20
    xdotool("mousemove", "--window", board, x, y + menu_bar)
    report.require('the board window\'s caption reads "Triple 20" under the mouse',
                   lambda: reader.find("Triple 20", "frame"), seconds=5)
    report.expect_description("Dartboard", "Triple 20")

    xdotool("click", 1)
    report.expect_names(present=["Team 1 score 241", "Round total 60", "Darts left 2"],
                        absent=["Team 1 score 301", "Darts left 3"])

    for _ in range(2):
        pause(0.1)
        xdotool("click", 1)
    in_change = in_window("Player Change")
    report.require('the red window "Player Change" reads "Please Remove Your Darts"',
                   lambda: reader.find("Please Remove Your Darts", "label", in_change))
    report.require('the red window reads "Team #2 is next"', lambda: reader.find("Team #2 is next", "label", in_change))
    report.require('the red window shows the button "Undo"', lambda: reader.find("Undo", "push button", in_change))
    report.require("the board window is not read while the red window shows",
                   lambda: reader.window(is_board) is None, seconds=2)

    report.require("the red window goes after its pause",
                   lambda: reader.find("Please Remove Your Darts") is None, seconds=6)
    report.require("the board window is read again", lambda: reader.window(is_board), seconds=5)
    report.expect_names(present=["Team 1 score 121", "Team 2 score 301", "Round 1", "Team 2 to throw",
                                 "Darts left 3"],
                        absent=["Team 1 to throw"])

    print("\nThe program's windows over AT-SPI (showing objects, role \"name\"):\n" + reader.dump(), flush=True)


if __name__ == "__main__":
    sys.exit(run(scenario, seconds=70))
