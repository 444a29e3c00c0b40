#pragma once

#include "engine/Rebuild.h"
#include "engine/StepLog.h"
#include "record/Rows.h"
#include "record/Writer.h"

#include <QList>
#include <QString>

#include <optional>

namespace record {

// The engine's games as the record keeps them, and back.
GameStart StartOf(engine::GameKind kind, engine::Integer teams, const engine::GameOptions& options,
                  const std::vector<engine::Integer>& drawn);
Step StepOf(const engine::Input& input);
// The game as the engine plays it again; none for a game this program cannot rebuild, which
// only a newer Tarvik records (a game, a rule or an input it does not know), with why in the
// user's words: "its game “darts golf” is not one this Tarvik knows".
std::optional<engine::RecordedGame> RecordedOf(const StoredGame& game, QString* why);
// Each team's figures as the game stands; won only once it is over. In a practice game, points
// are the game's own score, marks the darts on the target, and finishes 1 once the player has
// played it to its end (in Around the Clock, gone round).
QList<TeamFigures> FiguresOf(const engine::GameState& game);
// The team that won the match, or 0 (a draw, or not over).
int WinnerOf(const engine::GameState& game);

// Writes every game the engine plays to the record as it is played: its start, each input
// before the next is taken, with the input that ends the game its end and figures (or, with
// the Undo Throw that takes the end back, the game open again).
class GameLog : public engine::StepLog {
public:
    explicit GameLog(Writer& writer) : writer_(writer) {}

    void GameStarted(engine::GameKind kind, engine::Integer teams, const engine::GameOptions& options,
                     const std::vector<engine::Integer>& drawn) override;
    void Taken(const engine::Input& input, const engine::GameState& game) override;
    void Settled(const engine::GameState& game) override;

    // The game resumed from the record, as it stands: its inputs go on after those it has.
    void Continue(const StoredGame& game, const engine::GameState& state);
    // The program ends with the game as it stands: its figures so far are written, and it
    // stays to be resumed unless it is over.
    void Close(const engine::GameState& game);

private:
    // The game given up for another: unfinished, with its figures.
    void LeaveGame();

    Writer& writer_;
    Writer::Handle game_;
    bool over_ = false;
    engine::GameState last_;  // the game as it stood after the last input told
};

}  // namespace record
