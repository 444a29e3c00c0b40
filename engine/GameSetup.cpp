// The start of a game: the windows laid out for it, its numbers fixed or drawn, its state
// reset. The same sequence starts the first game and replaces any game in play. A match
// starts each further leg by itself, with its numbers drawn again. A practice game is always
// one leg.

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "engine/Statistics.h"
#include "engine/TeamName.h"
#include "engine/WindowOperations.h"

#include <algorithm>
#include <utility>

namespace engine {

Game::Game(WindowOperations& windows, RandomSource& random, Caller& caller, const GameState& start)
    : GameState(start), windows_(windows), random_(random), caller_(caller)
{
}

std::string Game::TeamName(Integer team) const
{
    return DisplayName(names_[static_cast<std::size_t>(team - 1)], team);
}

GameOptions Game::Options() const
{
    GameOptions options;
    options.in = In;
    options.out = Out;
    options.legs = LegsToWin;
    options.sets = SetsToWin;
    options.names = names_;
    options.computers = computers_;
    options.practice = Practice;
    return options;
}

void Game::continue_Click(Integer teams, GameKind game, const GameOptions& options)
{
    const Action action(*this, Input::Kind::Click);
    gameStarted_ = true;  // also when it happens inside a step: the step belongs to the game replaced
    drawn_.clear();
    Kind = game;
    names_ = options.names;
    computers_ = options.computers;
    windows_.SetTeamNames(names_);
    const GameFamily family = FamilyOf(game);
    const bool practice = family == GameFamily::Practice;
    TeamCount = std::clamp(teams, FewestTeams(game), MostTeams(game));
    In = family == GameFamily::Countdown ? options.in : InRule::Straight;
    Out = family == GameFamily::Countdown ? options.out : game == GameKind::Game121 ? OutRule::Double : OutRule::Straight;
    LegsToWin = practice ? Integer(1) : std::clamp<Integer>(options.legs, 1, MaxLegs);
    SetsToWin = practice ? Integer(0) : std::max<Integer>(options.sets, 0);
    Practice = practice ? options.practice : PracticeRules{};

    switch (family) {
    case GameFamily::Cricket:
        windows_.ClearMarkBoxes();
        SetupCricket(game, TeamCount);
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    case GameFamily::TicTacToe:
        windows_.ShowBoard();
        SetupTicTacToe();
        break;
    case GameFamily::Countdown:
        windows_.ArrangeX01(TeamCount);
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    case GameFamily::Practice:
        windows_.ArrangePractice(State());
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    }

    windows_.CloseSelectGame();
    windows_.SetBoardCaption(GameName(Kind));
    StartGame();
    if (log_)
        log_->GameStarted(game, TeamCount, Options(), drawn_);
}

// The score display's cricket layout and the targets: 20 to 15 in Cricket, six different
// random numbers in descending order in Random Cricket; the bull last in both.
void Game::SetupCricket(GameKind game, Integer teams)
{
    if (FamilyOf(game) != GameFamily::Cricket)
        return;
    windows_.ArrangeCricket(teams);
    DrawTargets();
    windows_.PrintTargets(State());
    Targets[7] = Bull;
}

void Game::DrawTargets()
{
    if (Kind == GameKind::RandomCricket) {
        random_.SeedFromClock();
        for (int i = 1; i <= 6; ++i)
            Targets[i] = 0;
        for (int i = 1; i <= 6; ++i)
            Targets[i] = DrawNewNumber();
        for (int j = 1; j <= 6; ++j) {
            for (int k = j; k <= 6; ++k) {
                if (Targets[j] < Targets[k])
                    std::swap(Targets[j], Targets[k]);
            }
        }
    } else {
        for (int i = 1; i <= 6; ++i)
            Targets[i] = static_cast<Integer>(21 - i);
    }
}

// Clears both players' records and draws eight different numbers for the outer squares; the
// centre is the bull.
void Game::SetupTicTacToe()
{
    windows_.ClearTicTacToe();
    DrawSquares();
    windows_.ArrangeTicTacToe(State());
}

void Game::DrawSquares()
{
    random_.SeedFromClock();
    for (TttRecord& player : TttPlayers) {
        player.Numbers.fill(0);
        player.Hits.fill(0);
        player.Owned.fill(false);
    }
    for (int square = 1; square <= 8; ++square) {
        const Integer n = DrawNewNumber();
        TttPlayers[1].Numbers[square] = n;
        TttPlayers[2].Numbers[square] = n;
    }
    TttPlayers[1].Numbers[9] = Bull;
    TttPlayers[2].Numbers[9] = Bull;
}

// A whole number from 1 to 20, the integer part of 20 x r + 1, drawn again until it is not
// yet in the game's number table.
Integer Game::DrawNewNumber()
{
    const auto draw = [this] { return static_cast<Integer>(20 * random_.Next() + 1); };
    Integer n = draw();
    while (!IsNewNumber(n))
        n = draw();
    drawn_.push_back(n);
    return n;
}

bool Game::IsNewNumber(Integer n) const
{
    // Seven entries are enough: six targets are drawn, and the eighth square's number is
    // compared with the seven drawn before it. Zeros and the bull never match a draw.
    const bool ticTacToe = Kind && FamilyOf(*Kind) == GameFamily::TicTacToe;
    for (int i = 1; i <= 7; ++i) {
        const Integer entry = ticTacToe ? TttPlayers[1].Numbers[i] : Targets[i];
        if (entry == n)
            return false;
    }
    return true;
}

void Game::ReshowDisplay()
{
    windows_.SetScoreFont();
    windows_.ShowDisplay();
    if (Kind) {
        switch (FamilyOf(*Kind)) {
        case GameFamily::Cricket:
            windows_.ArrangeCricket(TeamCount);
            windows_.PrintTargets(State());
            break;
        case GameFamily::Countdown:
            windows_.ArrangeX01(TeamCount);
            break;
        case GameFamily::Practice:
            windows_.ArrangePractice(State());
            break;
        case GameFamily::TicTacToe:
            break;
        }
    }
    for (Integer i = 0; i < ThrowCount; ++i)
        windows_.HideDartIcon(State(), i);
    windows_.RefreshDisplay(State());
}

// Resets the turn state and the records of the game in play and shows its first turn.
// TurnStartScore, PrevTeam and PrevRound are written again before they are next read.
void Game::StartGame()
{
    windows_.ArrangeWindows();

    HighScore = 0;
    UndoDone = false;
    TurnUndoable = false;  // a turn paused for now belongs to the game just replaced
    Stats.fill({});
    StatsBeforeLastTurn = {};
    LegNo = 1;
    SetNo = 1;
    LegStarter = 1;
    SetStarter = 1;
    LegsWon.fill(0);
    SetsWon.fill(0);
    ResetLeg();

    windows_.ShowDartIcons(State());
    if (FamilyOf(*Kind) != GameFamily::TicTacToe)
        windows_.SetScoreFont();
    windows_.RefreshDisplay(State());
}

// The state of a leg as it begins: the starter's first turn, every team's score and marks set
// up again. TicTacToe's squares are set up with their numbers.
void Game::ResetLeg()
{
    GameOver = false;
    HighScore = 0;
    ThrowCount = 0;
    DartsThrown = 0;
    TurnTotal = 0;
    TurnMarks = 0;
    TurnAtDouble = 0;
    RoundNo = 1;
    CurrentTeam = LegStarter;
    for (TeamStats& stats : Stats)
        stats.LegTurns = 0;

    const auto startCountdown = [this](Integer from) {
        for (int t = 1; t <= TeamCount; ++t) {
            Teams[t].Score = from;
            Teams[t].SavedScore = from;
        }
    };
    switch (*Kind) {
    case GameKind::Cricket:
    case GameKind::RandomCricket:
        for (TeamRecord& team : Teams) {
            team.Score = 0;
            team.SavedScore = 0;
            team.Marks.fill(0);
            team.SavedMarks.fill(0);
            team.Closed.fill(false);
        }
        // Teams that do not play count as closed on every target, so points on a target
        // stop once every playing team has thrown beyond three marks there.
        for (int t = TeamCount + 1; t <= MaxTeams; ++t) {
            Teams[t].Marks.fill(3);
            Teams[t].Closed.fill(true);
        }
        break;
    case GameKind::Game301:
    case GameKind::Game501:
        startCountdown(StartScore(*Kind));
        break;
    case GameKind::TicTacToe:
        break;  // the squares are set up with their numbers
    case GameKind::AroundTheClock:
    case GameKind::Bobs27:
    case GameKind::Shanghai:
    case GameKind::HalveIt:
    case GameKind::Killer:
    case GameKind::Game121:
    case GameKind::CountUp:
    case GameKind::Aim:
        StartPractice();
        break;
    }
}

// The next leg of a match, after the message of the one just ended: the next team starts it,
// and with sets, a new set starts with the team after the one that started the last.
void Game::StartLeg()
{
    const bool setOver = SetsToWin > 0 && std::any_of(LegsWon.begin(), LegsWon.end(),
                                                       [this](Integer won) { return won >= LegsToWin; });
    if (setOver) {
        ++SetNo;
        SetStarter = static_cast<Integer>(SetStarter % TeamCount + 1);
        LegStarter = SetStarter;
        LegsWon.fill(0);
    } else {
        LegStarter = static_cast<Integer>(LegStarter % TeamCount + 1);
    }
    ++LegNo;

    switch (FamilyOf(*Kind)) {
    case GameFamily::Cricket:
        windows_.ClearMarkBoxes();
        SetupCricket(*Kind, TeamCount);
        break;
    case GameFamily::TicTacToe:
        SetupTicTacToe();
        break;
    case GameFamily::Countdown:
    case GameFamily::Practice:
        break;
    }
    ResetLeg();
    windows_.ShowDartIcons(State());
    windows_.RefreshDisplay(State());
    SayToThrow(CurrentTeam);
}

void Game::Resume(const Game& rebuilt)
{
    static_cast<GameState&>(*this) = rebuilt.State();
    names_ = rebuilt.names_;
    computers_ = rebuilt.computers_;
    windows_.SetTeamNames(names_);
    history_ = rebuilt.history_;
    if (!Kind)
        return;
    switch (FamilyOf(*Kind)) {
    case GameFamily::Cricket:
        windows_.ClearMarkBoxes();
        windows_.ArrangeCricket(TeamCount);
        windows_.PrintTargets(State());
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    case GameFamily::TicTacToe:
        windows_.ShowBoard();
        windows_.ClearTicTacToe();
        windows_.ArrangeTicTacToe(State());
        break;
    case GameFamily::Countdown:
        windows_.ArrangeX01(TeamCount);
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    case GameFamily::Practice:
        windows_.ArrangePractice(State());
        windows_.ShowBoard();
        windows_.ShowDisplay();
        break;
    }
    windows_.SetBoardCaption(GameName(Kind));
    windows_.ArrangeWindows();
    if (FamilyOf(*Kind) != GameFamily::TicTacToe)
        windows_.SetScoreFont();
    windows_.RedrawGame(State());
}

}  // namespace engine
