#include "record/GameLog.h"

#include "engine/Statistics.h"
#include "engine/TypedThrow.h"

#include <algorithm>

namespace record {

namespace {

struct InputName {
    engine::Input::Kind kind;
    const char* name;
};
constexpr InputName InputNames[] = {
    {engine::Input::Kind::Click, "click"},       {engine::Input::Kind::Throw, "throw"},
    {engine::Input::Kind::PlayerChange, "change"}, {engine::Input::Kind::TurnBack, "turnback"},
    {engine::Input::Kind::UndoThrow, "undo"},    {engine::Input::Kind::RedoThrow, "redo"},
};

QList<int> Numbers(const std::vector<engine::Integer>& numbers)
{
    return QList<int>(numbers.begin(), numbers.end());
}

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
    start.inRule = QString::fromStdString(engine::InRuleCode(options.in));
    start.outRule = QString::fromStdString(engine::OutRuleCode(options.out));
    start.legs = options.legs;
    start.sets = options.sets;
    for (int t = 0; t < teams; ++t) {
        start.names << QString::fromStdString(options.names[static_cast<std::size_t>(t)]);
        start.computers << options.computers[static_cast<std::size_t>(t)];
    }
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

engine::Input InputOf(const Step& step)
{
    engine::Input input;
    for (const InputName& name : InputNames) {
        if (step.input == QLatin1String(name.name))
            input.kind = name.kind;
    }
    input.x = static_cast<float>(step.x);
    input.y = static_cast<float>(step.y);
    if (const auto area = engine::AreaFromCode(step.area.toStdString()))
        input.area = *area;
    input.placed = static_cast<engine::Integer>(step.placed);
    input.team = static_cast<engine::Integer>(step.team);
    input.round = static_cast<engine::Integer>(step.round);
    input.dart = static_cast<engine::Integer>(step.dart);
    input.leg = static_cast<engine::Integer>(step.leg);
    input.step = step.step;
    input.drawn = Numbers(step.numbers);
    return input;
}

engine::RecordedGame RecordedOf(const StoredGame& game)
{
    engine::RecordedGame recorded;
    const GameStart& start = game.start;
    recorded.kind = engine::KindFromCode(start.kind.toStdString()).value_or(engine::GameKind::Cricket);
    recorded.teams = static_cast<engine::Integer>(start.teams);
    recorded.options.in = engine::InRuleFromCode(start.inRule.toStdString()).value_or(engine::InRule::Straight);
    recorded.options.out = engine::OutRuleFromCode(start.outRule.toStdString()).value_or(engine::OutRule::Straight);
    recorded.options.legs = static_cast<engine::Integer>(start.legs);
    recorded.options.sets = static_cast<engine::Integer>(start.sets);
    for (int t = 0; t < std::min<int>(start.names.size(), engine::MaxTeams); ++t)
        recorded.options.names[static_cast<std::size_t>(t)] = start.names[t].toStdString();
    for (int t = 0; t < std::min<int>(start.computers.size(), engine::MaxTeams); ++t)
        recorded.options.computers[static_cast<std::size_t>(t)] = static_cast<engine::Integer>(start.computers[t]);
    recorded.drawn = Numbers(start.numbers);
    for (const Step& step : game.steps)
        recorded.inputs.push_back(InputOf(step));
    return recorded;
}

int WinnerOf(const engine::GameState& game)
{
    if (!game.GameOver)
        return 0;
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
        figures << team;
    }
    return figures;
}

void GameLog::GameStarted(engine::GameKind kind, engine::Integer teams, const engine::GameOptions& options,
                          const std::vector<engine::Integer>& drawn)
{
    LeaveGame();
    game_ = writer_.StartGame(StartOf(kind, teams, options, drawn));
    over_ = false;
}

void GameLog::Taken(const engine::Input& input, const engine::GameState& game)
{
    if (!game_.IsValid())
        return;
    writer_.AddStep(game_, StepOf(input));
    last_ = game;
}

void GameLog::Settled(const engine::GameState& game)
{
    if (!game_.IsValid())
        return;
    last_ = game;
    if (game.GameOver == over_)
        return;
    over_ = game.GameOver;
    if (over_) {
        writer_.EndGame(game_, {QDateTime::currentDateTimeUtc(), QStringLiteral("finished"), WinnerOf(game)});
        writer_.SetFigures(game_, FiguresOf(game));
    } else {
        writer_.SetStatus(game_, QStringLiteral("playing"));  // Undo Throw took its end back
    }
}

void GameLog::Continue(const StoredGame& game, const engine::GameState& state)
{
    LeaveGame();
    game_ = writer_.ContinueGame(game);
    over_ = state.GameOver;
    last_ = state;
}

void GameLog::Close(const engine::GameState& game)
{
    if (game_.IsValid())
        writer_.SetFigures(game_, FiguresOf(game));
    game_ = {};
}

void GameLog::LeaveGame()
{
    if (!game_.IsValid())
        return;
    if (!over_) {
        writer_.SetFigures(game_, FiguresOf(last_));
        writer_.EndGame(game_, {QDateTime::currentDateTimeUtc(), QStringLiteral("unfinished"), 0});
    }
    game_ = {};
}

}  // namespace record
