#pragma once

#include "engine/Computer.h"
#include "engine/GameState.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <tuple>

namespace engine {
class Game;
class RandomSource;
}  // namespace engine

namespace windows {

class WindowSet;

// The computers' turns as the room sees them: one dart at a time, a pace apart, each marked on
// the board where it landed and scored as a click there, then Player Change when its darts
// have not ended the turn. Its owner says when the game has moved on (Follow) and decides
// whether a dart that has come Due may be thrown now.
class ComputerThrows : public QObject {
    Q_OBJECT

public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds DefaultPace{1000};

    // settings: the file the pace is read from, [Computer] SecondsPerDart (0 to 10); empty:
    // the user's, tarvik/tarvik.ini in the configuration folder ($XDG_CONFIG_HOME).
    ComputerThrows(engine::Game& game, engine::RandomSource& random, WindowSet& windows, QString settings);

    // A computer is to throw in a game not over, held or not.
    bool HasTurn();
    bool Held() const { return computers_.Held(); }

    // The time from one dart of a computer to its next: the settings file's, read when first
    // needed, until SetPace gives another for the rest of the session.
    Milliseconds Pace();
    void SetPace(Milliseconds pace);

    // After anything that may have moved the game on: the board marks the computer's darts of
    // the turn in play, and the next dart comes Due a whole pace from now if a computer is to
    // throw and is not held. A dart that was due earlier is not thrown.
    void Follow();
    // A dart came Due while it could not be thrown: it comes due again later.
    void NotNow();
    // Throws the computer's next dart, or presses Player Change once it has thrown three.
    void Throw();

    // A game started or resumed: the darts of the last one are forgotten.
    void NewGame();
    // Undo Throw, Redo Throw and the red window's Undo: no computer throws until LetGo. On a
    // computer's turn the board's caption says so.
    void Hold();
    void LetGo();
    // The program ends: nothing comes due any more.
    void Stop();

signals:
    void Due();

private:
    // A turn of the games played: which game, leg, round and team.
    using TurnKey = std::tuple<int, int, int, int>;
    TurnKey TurnOf(const engine::GameState& game) const;
    // Counts the darts of the turn in play afresh from the game's, its misses forgotten, as
    // after a step was taken back or done again: a miss is no step of the game.
    void CountFromTheGame();
    void ShowDarts();

    engine::Game& game_;
    engine::RandomSource& random_;
    WindowSet& windows_;
    QString settings_;
    std::optional<Milliseconds> pace_;
    engine::Computers computers_;
    QTimer next_;
    bool stopped_ = false;

    int gameNo_ = 0;
    // Where the computers' scoring darts landed, by turn and by the turn's count of scoring
    // throws, so that Undo and Redo Throw show those of the turn they come back to.
    std::map<TurnKey, std::array<std::optional<QPointF>, 3>> hits_;
    // The turn a computer is throwing, its darts thrown in it, misses of the board included,
    // and where those misses landed.
    std::optional<TurnKey> throwing_;
    int thrown_ = 0;
    QList<QPointF> misses_;
};

}  // namespace windows
