#pragma once

#include "engine/StepLog.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace record {

// The longest name of a player or a pair, in characters (Unicode code points): the engine's.
using engine::MaxNameLength;

// A game as it began. kind: cricket, random, 301, 501 or tictactoe; inRule straight or
// double; outRule straight, double or master; legs 1 to 11 (first to that many legs); sets 0
// (none) or first to that many sets. names: one a team, team 1 first, an empty one for a team
// without a name (missing ones count as empty). computers: each team's computer by its level,
// team 1 first, 0 for people (missing ones count as people). started: when it began (an
// invalid time means now). numbers: what the game drew as it began (Random Cricket's targets,
// TicTacToe's grid). board: where it is played, so that boards sharing a record each resume
// their own (Board); empty: the writer's own.
struct GameStart {
    QString board;
    QString kind;
    int teams = 0;
    QString inRule, outRule;
    int legs = 1, sets = 0;
    QStringList names;
    QList<int> computers;
    QDateTime started;
    QList<int> numbers;
};

// One input of the scorer, as the engine takes it again to rebuild the game. input: click (a
// press on the board at x, y in the board's scale), throw (typed by its area), change (Player
// Change), turnback (the red window's Undo), undo (Undo Throw) or redo (Redo Throw). area:
// what the throw scored as (T20, D16, S5, SB, DB), empty for none. placed: the number the
// mouse had placed before the input. team, round, dart (1 to 3 in its turn) and leg: a scoring
// throw's; for turnback the turn it took back; 0 for other inputs. step: the input is a step
// that Undo Throw can take back. numbers: what the input drew (a new leg's targets), in order.
struct Step {
    QString input;
    double x = 0, y = 0;
    QString area;
    int placed = 0, team = 0, round = 0, dart = 0, leg = 0;
    bool step = false;
    QList<int> numbers;

    bool operator==(const Step&) const = default;
};

// How a game stopped being played. status: finished (won or drawn) or unfinished (given up,
// or replaced by another game); winner: the team that won, 0 for a draw or none.
struct GameEnd {
    QDateTime ended;  // an invalid time means now
    QString status;
    int winner = 0;
};

// A team's figures over one game, as the statistics count them. best: the best turn, in
// points (301, 501) or marks (cricket games, TicTacToe). t100, t140, t180: turns of 100 to 139,
// 140 to 179, and 180 points. atDouble: darts thrown at a finishing double; finishes: those
// that finished. first9Points, first9Darts: the points of the first nine darts of each leg.
struct TeamFigures {
    int team = 0;
    bool won = false;
    int turns = 0, darts = 0, points = 0, best = 0, marks = 0, squares = 0;
    int t100 = 0, t140 = 0, t180 = 0, highestFinish = 0;
    int legs = 0, sets = 0, atDouble = 0, finishes = 0, first9Points = 0, first9Darts = 0;

    bool operator==(const TeamFigures&) const = default;
};

// A game as the record keeps it: its start and every step in order, which the engine runs
// again to rebuild it. status: playing, finished or unfinished. start.names are the teams'
// names as they are now (a renamed player's new name, empty for a team without one).
struct StoredGame {
    qint64 id = 0;
    GameStart start;
    QString status;
    std::optional<QDateTime> ended;
    int winner = 0;
    QList<Step> steps;
};

}  // namespace record
