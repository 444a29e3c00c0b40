/*
 * Turns the engine's games into record rows and back, and writes each game to the record while it
 * is played. StartOf and StepOf turn a game's start and each input into rows, and RecordedOf with
 * InputOf rebuilds an engine game from them, giving a reason when it refuses. FiguresOf and
 * WinnerOf work out the results from a game state. GameLog gets the engine's callbacks and shares
 * three pieces of state between them: the writer handle game_, whether the game was last told as
 * over (over_), and the last state (last_). GameStarted or Continue must come first, because Taken
 * and Settled do nothing without a valid handle.
 */
#include "record/GameLog.h"

#include "engine/Practice.h"
#include "engine/Statistics.h"
#include "engine/TypedThrow.h"

#include <algorithm>

namespace record {

namespace {

struct InputName {
    engine::Input::Kind kind;
    const char* name;
};
// Both StepOf and InputOf use this one table to turn an input kind into the name kept in a step's
// input column and back, so any new kind needs an entry here for both directions.
constexpr InputName InputNames[] = {
    {engine::Input::Kind::Click, "click"},       {engine::Input::Kind::Throw, "throw"},
    {engine::Input::Kind::PlayerChange, "change"}, {engine::Input::Kind::TurnBack, "turnback"},
    {engine::Input::Kind::UndoThrow, "undo"},    {engine::Input::Kind::RedoThrow, "redo"},
};

QList<int> Numbers(const std::vector<engine::Integer>& numbers)
{
    return QList<int>(numbers.begin(), numbers.end());
}

// Turns stored ints back into engine integers, one by one in the same order.
std::vector<engine::Integer> Numbers(const QList<int>& numbers)
{
    std::vector<engine::Integer> result;
    for (int n : numbers)
        result.push_back(static_cast<engine::Integer>(n));
    return result;
}

}  // namespace

GameStart StartOf(engine::GameKind kind, engine::Integer teams, const engine::GameOptions& options,
                  const std::vector<engine::Integer>& drawn)
{
    GameStart start;
    start.kind = QString::fromStdString(engine::KindCode(kind));
    start.teams = teams;
    // A practice game has no in rule: the column keeps its options ("mode=doubles bull=no").
    const std::string practice = engine::PracticeOptionsCode(kind, options.practice);
    // When PracticeOptionsCode gives an empty code, the in rule's code is stored instead;
    // RecordedOf reads this column back by the game's family.
    start.inRule = QString::fromStdString(practice.empty() ? engine::InRuleCode(options.in) : practice);
    start.outRule = QString::fromStdString(engine::OutRuleCode(options.out));
    start.legs = options.legs;
    start.sets = options.sets;
    // Names and computers are kept zero-based, one per playing team, so options must hold at least
    // teams entries.
    for (int t = 0; t < teams; ++t) {
        start.names << QString::fromStdString(options.names[static_cast<std::size_t>(t)]);
        start.computers << options.computers[static_cast<std::size_t>(t)];
    }
    // The start time is taken from the clock here, in UTC, and not from the engine.
    start.started = QDateTime::currentDateTimeUtc();
    start.numbers = Numbers(drawn);
    return start;
}

Step StepOf(const engine::Input& input)
{
    Step step;
    for (const InputName& name : InputNames) {
        if (name.kind == input.kind)
            step.input = QString::fromLatin1(name.name);
    }
    step.x = input.x;
    step.y = input.y;
    step.area = QString::fromStdString(engine::AreaCode(input.area));
    step.placed = input.placed;
    step.team = input.team;
    step.round = input.round;
    step.dart = input.dart;
    step.leg = input.leg;
    step.step = input.step;
    step.numbers = Numbers(input.drawn);
    return step;
}

namespace {

// The step as the engine takes it; none for an input or an area this program does not know.
std::optional<engine::Input> InputOf(const Step& step, QString* why)
{
    engine::Input input;
    const auto named = std::find_if(std::begin(InputNames), std::end(InputNames),
                                    [&](const InputName& name) { return step.input == QLatin1String(name.name); });
    if (named == std::end(InputNames)) {
        *why = QStringLiteral("an input “%1” is not one this Tarvik knows").arg(step.input);
        return std::nullopt;
    }
    input.kind = named->kind;
    // The record keeps coordinates as doubles, while the engine takes floats.
    input.x = static_cast<float>(step.x);
    input.y = static_cast<float>(step.y);
    // An empty area code leaves the input's area at its default, so an input without an area is
    // not refused.
    if (!step.area.isEmpty()) {
        const auto area = engine::AreaFromCode(step.area.toStdString());
        if (!area) {
            *why = QStringLiteral("an area “%1” is not one this Tarvik knows").arg(step.area);
            return std::nullopt;
        }
        input.area = *area;
    }
    input.placed = static_cast<engine::Integer>(step.placed);
    input.team = static_cast<engine::Integer>(step.team);
    input.round = static_cast<engine::Integer>(step.round);
    input.dart = static_cast<engine::Integer>(step.dart);
    input.leg = static_cast<engine::Integer>(step.leg);
    input.step = step.step;
    input.drawn = Numbers(step.numbers);
    return input;
}

}  // namespace

std::optional<engine::RecordedGame> RecordedOf(const StoredGame& game, QString* why)
{
    engine::RecordedGame recorded;
    const GameStart& start = game.start;
    // Sets the reason and returns an empty result, so every refusal below is one short line;
    // std::nullopt converts to the function's return type.
    const auto refuse = [&](const QString& what) {
        *why = what;
        return std::nullopt;
    };
    const std::optional<engine::GameKind> kind = engine::KindFromCode(start.kind.toStdString());
    if (!kind)
        return refuse(QStringLiteral("its game “%1” is not one this Tarvik knows").arg(start.kind));
    recorded.kind = *kind;
    // The team count is checked before it is cast, so a value from the record outside 1 to
    // MaxTeams cannot reach the engine.
    if (start.teams < 1 || start.teams > engine::MaxTeams)
        return refuse(QStringLiteral("it is a game of %1 teams").arg(start.teams));
    recorded.teams = static_cast<engine::Integer>(start.teams);
    // A practice game keeps its options where the others keep their in rule.
    if (engine::FamilyOf(*kind) == engine::GameFamily::Practice) {
        // Practice rules are parsed without a failure path, unlike the in and out rules, which
        // refuse codes they do not know.
        recorded.options.practice = engine::PracticeRulesFromCode(*kind, start.inRule.toStdString());
    } else {
        const std::optional<engine::InRule> in = engine::InRuleFromCode(start.inRule.toStdString());
        if (!in)
            return refuse(QStringLiteral("its rule “%1 in” is not one this Tarvik knows").arg(start.inRule));
        recorded.options.in = *in;
    }
    const std::optional<engine::OutRule> out = engine::OutRuleFromCode(start.outRule.toStdString());
    if (!out)
        return refuse(QStringLiteral("its rule “%1 out” is not one this Tarvik knows").arg(start.outRule));
    recorded.options.out = *out;
    // Legs must be 1 to MaxLegs and sets 0 or more; WinnerOf treats 0 sets as a match decided on
    // legs alone.
    if (start.legs < 1 || start.legs > engine::MaxLegs || start.sets < 0)
        return refuse(QStringLiteral("its match of %1 legs and %2 sets is not one this Tarvik plays")
                          .arg(start.legs)
                          .arg(start.sets));
    recorded.options.legs = static_cast<engine::Integer>(start.legs);
    recorded.options.sets = static_cast<engine::Integer>(start.sets);
    // Names and computers are cut to MaxTeams, and teams beyond the stored lists keep the options'
    // defaults.
    for (int t = 0; t < std::min<int>(start.names.size(), engine::MaxTeams); ++t)
        recorded.options.names[static_cast<std::size_t>(t)] = start.names[t].toStdString();
    for (int t = 0; t < std::min<int>(start.computers.size(), engine::MaxTeams); ++t)
        recorded.options.computers[static_cast<std::size_t>(t)] = static_cast<engine::Integer>(start.computers[t]);
    recorded.drawn = Numbers(start.numbers);
    // One step this program cannot read refuses the whole game, with InputOf's reason left in why.
    for (const Step& step : game.steps) {
        std::optional<engine::Input> input = InputOf(step, why);
        if (!input)
            return std::nullopt;
        recorded.inputs.push_back(std::move(*input));
    }
    return recorded;
}

int WinnerOf(const engine::GameState& game)
{
    if (!game.GameOver)
        return 0;
    // With sets, the winner is the first team, counted from 1, that has won SetsToWin sets;
    // otherwise the first that has won LegsToWin legs. For example, in a best of 3 legs, 2 legs
    // won is enough.
    const bool sets = game.SetsToWin > 0;
    for (int t = 1; t <= game.TeamCount; ++t) {
        if (sets ? game.SetsWon[t] >= game.SetsToWin : game.LegsWon[t] >= game.LegsToWin)
            return t;
    }
    return 0;  // a drawn game of TicTacToe
}

QList<TeamFigures> FiguresOf(const engine::GameState& game)
{
    QList<TeamFigures> figures;
    // A state with no kind, such as one that was never started, gives no figures at all.
    if (!game.Kind)
        return figures;
    const int winner = WinnerOf(game);
    for (int t = 1; t <= game.TeamCount; ++t) {
        const engine::TeamStats& stats = game.Stats[t];
        TeamFigures team;
        team.team = t;
        team.won = t == winner;
        team.turns = stats.Turns;
        team.darts = stats.Darts;
        team.points = stats.Points;
        team.best = stats.Best;
        team.marks = stats.Marks;
        if (engine::FamilyOf(*game.Kind) == engine::GameFamily::TicTacToe)
            team.squares = engine::SquaresTaken(game, t);
        team.t100 = stats.Tons;
        team.t140 = stats.Tons40;
        team.t180 = stats.Max180;
        team.highestFinish = stats.HighestFinish;
        team.legs = stats.Legs;
        team.sets = game.SetsWon[t];
        team.atDouble = stats.AtDouble;
        team.finishes = stats.Finishes;
        team.first9Points = stats.First9Points;
        team.first9Darts = stats.First9Darts;
        // A practice game keeps its own score in points, its hits in marks, and whether the
        // player played it to its end (in Around the Clock, went round) in finishes.
        if (engine::FamilyOf(*game.Kind) == engine::GameFamily::Practice) {
            // A practice game counts as played to its end once it is over; Around the Clock also
            // needs the player's Next to be 0, meaning they went round.
            const bool round = game.Kind != engine::GameKind::AroundTheClock || game.Standing.Players[t].Next == 0;
            team.points = engine::PracticeScore(game, t);
            team.finishes = game.GameOver && round ? 1 : 0;
        }
        figures << team;
    }
    return figures;
}

void GameLog::GameStarted(engine::GameKind kind, engine::Integer teams, const engine::GameOptions& options,
                          const std::vector<engine::Integer>& drawn)
{
    // Any game still open is first closed as unfinished, so starting again never leaves a game
    // marked as playing behind it.
    LeaveGame();
    game_ = writer_.StartGame(StartOf(kind, teams, options, drawn));
    over_ = false;
}

// An input that ends the game is its last: the game's end is known when it is told.
void GameLog::Taken(const engine::Input& input, const engine::GameState& game)
{
    // Inputs that come before any game has started, or after Close, are not recorded.
    if (!game_.IsValid())
        return;
    last_ = game;
    // Comparing the new GameOver with over_ picks the write. A finishing input writes the last
    // step with the end, winner and figures. An Undo Throw after the end writes a reopening step.
    // Any other input is a plain step.
    if (game.GameOver && !over_)
        writer_.AddLastStep(game_, StepOf(input),
                            {QDateTime::currentDateTimeUtc(), QStringLiteral("finished"), WinnerOf(game)}, FiguresOf(game));
    else if (!game.GameOver && over_)
        writer_.AddReopeningStep(game_, StepOf(input));  // Undo Throw took its end back
    else
        writer_.AddStep(game_, StepOf(input));
    // Kept after the write so the next input is compared with the state this one left.
    over_ = game.GameOver;
}

void GameLog::Settled(const engine::GameState& game)
{
    // Settled only refreshes last_, which LeaveGame uses for the figures of a game left
    // unfinished; it writes nothing.
    if (game_.IsValid())
        last_ = game;
}

void GameLog::Continue(const StoredGame& game, const engine::GameState& state)
{
    LeaveGame();
    game_ = writer_.ContinueGame(game);
    // Taken from the resumed state, so a game resumed after its end writes a reopening step when
    // Undo Throw takes that end back.
    over_ = state.GameOver;
    last_ = state;
}

void GameLog::Close(const engine::GameState& game)
{
    // Close writes figures but no end, so a game still being played stays open to be resumed.
    if (game_.IsValid())
        writer_.SetFigures(game_, FiguresOf(game));
    game_ = {};
}

void GameLog::LeaveGame()
{
    if (!game_.IsValid())
        return;
    // A game that is over already had its end and figures written by Taken; only an open game is
    // marked unfinished here, with winner 0 and the figures from last_.
    if (!over_) {
        writer_.SetFigures(game_, FiguresOf(last_));
        writer_.EndGame(game_, {QDateTime::currentDateTimeUtc(), QStringLiteral("unfinished"), 0});
    }
    game_ = {};
}

}  // namespace record
