// tarvik-replay: runs the game engine on a script of clicks read from standard input and
// prints every window operation that the engine calls, one line per call, in call order.
//
//   new GAME TEAMS [in=straight|double] [out=straight|double|master] [legs=N] [sets=M]
//       [computer=TEAM:LEVEL[,TEAM:LEVEL]]
//                         Select Game choices and a press of Continue; the options in any
//                         order, by default straight in and out and one leg, without sets,
//                         every team people. After every command, while the team to throw is
//                         a computer (LEVEL 20 to 120) and the game is not over, it throws its
//                         turn: each dart prints what a click where it landed prints, then
//                         Player Change if its darts did not end the turn. Its darts come from
//                         a generator seeded with 1 when the tool starts. back, forward and
//                         pause undo hold the computers until an input goes on with the game:
//                         change on a computer's turn lets it throw on, a click or throw of
//                         the people's turn lets it throw when its turn comes; click and throw
//                         on a computer's turn are not taken
//   new PRACTICE TEAMS [OPTION=VALUE ...]
//                         a practice game with its options: mode=any|doubles|trebles and
//                         bull=yes|no for atc, rounds=7|20 for shanghai, trebles=no|yes for
//                         killer; the first value of each by default. `new aim TEAMS
//                         [target=AREA] [darts=N]`: the Aim practice, N darts (1 to 999, 30 by
//                         default) at one bed (T20 by default), each dart clicked, a miss too
//   killer TEAM NUMBER    Killer: the weaker hand's dart of the team to draw lands in the
//                         number (1 to 20), which is then the team's unless already taken
//   move X Y              mouse move over the board: the hover caption
//   click X Y             mouse press on the board
//   throw AREA            a throw entered by its area, as from the keyboard: S1..S20 (either
//                         single ring), D1..D20, T1..T20, SB (single bull) or DB (double bull)
//   change                the "Player Change" button
//   pause undo            queue a press of Undo for the next pause
//   pause new GAME TEAMS  queue a press of Continue, with those choices, for the next pause
//   draws N N ...         the next random draws, each 1 to 20, in order; then the clock's
//   back                  Edit > Undo Throw; nothing when there is nothing to take back
//   forward               Edit > Redo Throw; nothing when there is nothing to do again
//   display               View > Display
//   speech on|off         View > Speak Scores: from now on, what is said is printed as Say("...")
//   stats                 print the statistics of each team of the game in play, one line each
//   clickmm X Y           mouse press on the board where a dart at X, Y millimetres from the
//                         middle of the bull (x to the right, y up; two decimals at most) scores
//                         and lands; off the board on the surround, which in Aim is a miss there
//   spread TEAM           Aim: the spread of the team's darts, their offset from the bed and the
//                         best aim for that spread: `Spread team=1 darts=300 sigma=14.83
//                         offset_x=-0.52 offset_y=1.07 bed=T20 expected=21.90` (mm)
//   practice              print each player's standing in a practice game, one line each:
//                         `Practice team=1 target=D7 score=12 lives=- done=0`
//   figures               print the match-play figures of each team in 301 and 501, one line each
//   match                 print the legs and sets won, the leg in play and the team that started it
//   route SCORE DARTS OUT the checkout route: SCORE 1 to 501, DARTS 1 to 3, OUT straight, double
//                         or master, printed as `Route 170 3 double: T20 T20 DB` or `...: none`
//   checkout              the route for the team to throw in 301 and 501, on the same line
//   aim SIGMA             the best aim for a spread of SIGMA mm (0.5 to 200, one decimal at
//                         most): `Aim sigma=20.0 bed=T19 expected=17.79 t20=17.25 t19=17.60
//                         bull=15.64`, the expected points of a dart at the best aim, at the
//                         middle of T20 and T19 and at the bull
//   bot LEVEL LEGS SEED [out=straight|double|master]
//                         a computer of LEVEL (20 to 120) plays LEGS legs (1 to 100000) of
//                         501 alone, its darts from SEED: `Bot level=60 legs=1000
//                         average=59.64 darts=25.2`, its three-dart average and darts per leg
//   dump                  print the game state, one Name=value line per variable
//   names A|B|C           the teams' names for the next `new`, split at |, an empty one for none
//   resume                the game left unfinished in the record, rebuilt as the program resumes
//                         it: prints what showing it on the windows prints; its computers then
//                         throw as after any command, held ones too
//
// With --record PATH-OR-URL every game is recorded as the program records it, each command's
// steps committed, and its output flushed, before the next line is read.
//
// GAME is cricket, random, 301, 501 or tictactoe, TEAMS 2, 3 or 4; PRACTICE is atc, bobs27,
// shanghai, halveit, killer, 121 or countup, TEAMS 1 to 4 (killer 2 to 4). Empty lines and
// lines starting with # are ignored. A bad line gets one `error: line N: ...` on standard error and
// exit status 2 before any further command runs.

#include "engine/Caller.h"
#include "engine/Rebuild.h"
#include "engine/Checkout.h"
#include "engine/Computer.h"
#include "engine/Game.h"
#include "engine/Practice.h"
#include "engine/RandomDraw.h"
#include "engine/Statistics.h"
#include "engine/ThrowModel.h"
#include "engine/TypedThrow.h"
#include "tests/support/RecordingWindows.h"
#include "tests/support/ScriptedRandom.h"
#include "record/GameLog.h"
#include "record/Archive.h"
#include "record/Writer.h"
#include "tests/support/StateDump.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using engine::GameKind;
using engine::Integer;

namespace {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct GameChoice {
    GameKind game;
    Integer teams;
    engine::GameOptions options;
};

// A press queued for the next pause: Undo, or Continue with its choices.
using QueuedPress = std::optional<GameChoice>;

long ParseWhole(const std::string& word)
{
    std::size_t start = word[0] == '-' ? 1 : 0;
    if (start == word.size() || word.find_first_not_of("0123456789", start) != std::string::npos)
        throw ScriptError("not a whole number: '" + word + "'");
    if (word.size() - start > 6)
        return word[0] == '-' ? -1000000 : 1000000;  // far out of every range we accept
    return std::stol(word);
}

float ParseCoordinate(const std::string& word)
{
    const long value = ParseWhole(word);
    if (value < -32768 || value > 32767)
        throw ScriptError("coordinate out of range -32768..32767: '" + word + "'");
    return static_cast<float>(value);
}

bool IsPractice(GameKind kind)
{
    return engine::FamilyOf(kind) == engine::GameFamily::Practice;
}

GameChoice ParseGameChoice(const std::string& game, const std::string& teams)
{
    const auto kind = engine::KindFromCode(game);
    if (!kind)
        throw ScriptError("unknown game '" + game +
                          "' (cricket, random, 301, 501, tictactoe, atc, bobs27, shanghai, halveit, killer, 121, countup or aim)");
    // TicTacToe takes any number the Select Game window offers, and plays with two.
    const long fewest = IsPractice(*kind) ? engine::FewestTeams(*kind) : 2;
    const long count = ParseWhole(teams);
    if (count < fewest || count > engine::MaxTeams)
        throw ScriptError(std::string("teams must be ") + (fewest == 1 ? "1, " : "") + "2, 3 or 4, not '" + teams + "'");
    return {*kind, static_cast<Integer>(count), {}};
}

engine::OutRule ParseOutRule(const std::string& word)
{
    if (const auto rule = engine::OutRuleFromCode(word))
        return *rule;
    throw ScriptError("out is straight, double or master, not '" + word + "'");
}

// TEAM:LEVEL[,TEAM:LEVEL]
void ParseComputers(const std::string& list, engine::GameOptions& options)
{
    std::istringstream split(list);
    for (std::string item; std::getline(split, item, ',');) {
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == item.size())
            throw ScriptError("computer is TEAM:LEVEL[,TEAM:LEVEL], not '" + list + "'");
        const long team = ParseWhole(item.substr(0, colon));
        const long level = ParseWhole(item.substr(colon + 1));
        if (team < 1 || team > engine::MaxTeams)
            throw ScriptError("a computer's team must be 1 to 4, not '" + item.substr(0, colon) + "'");
        if (level < engine::MinComputerLevel || level > engine::MaxComputerLevel)
            throw ScriptError("a computer's level must be 20 to 120, not '" + item.substr(colon + 1) + "'");
        options.computers[static_cast<std::size_t>(team - 1)] = static_cast<Integer>(level);
    }
}

// A spread in millimetres with at most one decimal, from 0.5 to 200.
double ParseSigma(const std::string& word)
{
    const std::size_t point = word.find('.');
    const std::string whole = word.substr(0, point);
    const std::string tenths = point == std::string::npos ? "0" : word.substr(point + 1);
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos || tenths.size() != 1 ||
        tenths.find_first_not_of("0123456789") != std::string::npos || whole.size() > 4)
        throw ScriptError("sigma is millimetres with one decimal at most, not '" + word + "'");
    const double sigma = std::stoi(whole) + (tenths[0] - '0') / 10.0;
    if (sigma < 0.5 || sigma > 200)
        throw ScriptError("sigma must be 0.5 to 200, not '" + word + "'");
    return sigma;
}

// Aim sigma=20.0 bed=T19 expected=17.79 t20=17.25 t19=17.60 bull=15.64
void PrintAim(double sigma, std::ostream& out)
{
    const engine::ExpectedScoreMap map(sigma);
    out << std::fixed << std::setprecision(1) << "Aim sigma=" << sigma << " bed="
        << engine::AreaCode(engine::AreaAt(map.BestAim())) << std::setprecision(2) << " expected=" << map.BestExpected()
        << " t20=" << map.ExpectedAt(engine::AimPointOf({engine::Ring::Triple, 20}))
        << " t19=" << map.ExpectedAt(engine::AimPointOf({engine::Ring::Triple, 19}))
        << " bull=" << map.ExpectedAt({0, 0}) << '\n' << std::defaultfloat;
}

// The options of `new` after the game and the teams, in any order.
void ParseOptions(const std::vector<std::string>& words, std::size_t first, GameKind kind, engine::GameOptions& options)
{
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::string& word = words[i];
        const std::size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : word.substr(equals + 1);
        if (equals == std::string::npos) {
            throw ScriptError("extra argument to '" + words[0] + "': '" + word + "'");
        } else if (key == "computer") {
            ParseComputers(value, options);
        } else if (IsPractice(kind)) {
            if (engine::ReadPracticeOption(kind, word, options.practice))
                continue;
            const std::string forms = engine::PracticeOptionForms(kind);
            throw ScriptError("unknown option '" + word + "' for " + words[1] +
                              (forms.empty() ? " (none)" : " (" + forms + ")"));
        } else if (key == "in") {
            const auto rule = engine::InRuleFromCode(value);
            if (!rule)
                throw ScriptError("in is straight or double, not '" + value + "'");
            options.in = *rule;
        } else if (key == "out") {
            options.out = ParseOutRule(value);
        } else if (key == "legs") {
            const long legs = ParseWhole(value);
            if (legs < 1 || legs > 11)
                throw ScriptError("legs must be 1 to 11, not '" + value + "'");
            options.legs = static_cast<Integer>(legs);
        } else if (key == "sets") {
            const long sets = ParseWhole(value);
            if (sets < 0 || sets > 11)
                throw ScriptError("sets must be 0 (none) to 11, not '" + value + "'");
            options.sets = static_cast<Integer>(sets);
        } else {
            throw ScriptError("unknown option '" + key + "' (in, out, legs, sets or computer)");
        }
    }
}

// Millimetres from the middle of the bull, to two decimals at most, -500 to 500.
double ParseMillimetres(const std::string& word)
{
    const std::size_t start = word.rfind('-', 0) == 0 ? 1 : 0;
    const std::size_t point = word.find('.');
    const std::string whole = word.substr(start, point == std::string::npos ? std::string::npos : point - start);
    const std::string fraction = point == std::string::npos ? "" : word.substr(point + 1);
    const auto digits = [](const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; };
    if (whole.empty() || whole.size() > 3 || !digits(whole) || fraction.size() > 2 || !digits(fraction) ||
        (point != std::string::npos && fraction.empty()))
        throw ScriptError("millimetres are -500 to 500 with two decimals at most, not '" + word + "'");
    const double value = std::stod(word);
    if (value < -500 || value > 500)
        throw ScriptError("millimetres are -500 to 500 with two decimals at most, not '" + word + "'");
    return value;
}

// Spread team=1 darts=300 sigma=14.83 offset_x=-0.52 offset_y=1.07 bed=T20 expected=21.90
// bed and expected: the best aim for that spread. Fewer than two darts tell no spread.
void PrintSpread(const engine::GameState& game, int team, std::ostream& out)
{
    const engine::SpreadEstimate spread = engine::AimSpread(game, team);
    out << "Spread team=" << team << " darts=" << spread.darts;
    if (spread.darts >= 2) {
        const engine::ExpectedScoreMap map(std::max(spread.sigma, engine::ExpectedScoreMap::MinSigma));
        out << std::fixed << std::setprecision(2) << " sigma=" << spread.sigma << " offset_x=" << spread.offset.x
            << " offset_y=" << spread.offset.y << " bed=" << engine::AreaCode(engine::AreaAt(map.BestAim()))
            << " expected=" << map.BestExpected() << std::defaultfloat;
    }
    out << '\n';
}

// An area as S1..S20, D1..D20, T1..T20, SB or DB.
engine::Area ParseArea(const std::string& word)
{
    if (const auto area = engine::AreaFromCode(word))
        return *area;
    throw ScriptError("unknown area '" + word + "' (S1..S20, D1..D20, T1..T20, SB or DB)");
}

void ExpectArguments(const std::vector<std::string>& words, std::size_t count)
{
    if (words.size() < count + 1)
        throw ScriptError("missing argument to '" + words[0] + "'");
    if (words.size() > count + 1)
        throw ScriptError("extra argument to '" + words[0] + "': '" + words[count + 1] + "'");
}

// One line per team of the game in play, nothing before any game:
//   Stats team=1 turns=4 darts=12 points=240 average=60.00 best=100           301 and 501
//   Stats team=1 turns=4 darts=12 marks=11 mpr=2.75 points=40 best=5          cricket games
//   Stats team=1 turns=4 darts=12 marks=9 mpr=2.25 squares=2 best=4           TicTacToe
//   Stats team=1 turns=4 darts=12 hits=5 hitrate=41.67 score=54 best=2        practice games
void PrintStats(const engine::GameState& game, std::ostream& out)
{
    if (!game.Kind)
        return;
    const auto columns = engine::StatsColumns(engine::FamilyOf(*game.Kind));
    for (int t = 1; t <= game.TeamCount; ++t) {
        out << "Stats team=" << t;
        const auto row = engine::StatsRow(game, t);
        for (std::size_t c = 0; c < columns.size(); ++c)
            out << ' ' << columns[c].key << '=' << row[c];
        out << '\n';
    }
}

// One line per player of a practice game, nothing in another:
//   Practice team=1 target=D7 score=12 lives=- done=0
// target: what the player aims at next, "-" for nothing; score: the game's own; lives: Killer's.
void PrintPractice(const engine::GameState& game, std::ostream& out)
{
    if (!game.Kind || !IsPractice(*game.Kind))
        return;
    for (int t = 1; t <= game.TeamCount; ++t)
        out << "Practice team=" << t << ' ' << PracticeStanding(game, t) << '\n';
}

// One line per team in 301 and 501:
//   Figures team=1 legs=2 first9=81.00 finish=121 t100=3 t140=1 t180=0 atdouble=5 checkout=40.00
void PrintFigures(const engine::GameState& game, std::ostream& out)
{
    if (!game.Kind || engine::FamilyOf(*game.Kind) != engine::GameFamily::Countdown)
        return;
    const auto columns = engine::MatchColumns();
    for (int t = 1; t <= game.TeamCount; ++t) {
        out << "Figures team=" << t;
        const auto row = engine::MatchRow(game, t);
        for (std::size_t c = 0; c < columns.size(); ++c)
            out << ' ' << columns[c].key << '=' << row[c];
        out << '\n';
    }
}

// Match legs=2-1 sets=0-0 leg=4 starter=2; sets only with sets.
void PrintMatch(const engine::GameState& game, std::ostream& out)
{
    if (!game.Kind)
        return;
    const auto joined = [&game](const engine::OneBased<Integer, engine::MaxTeams>& tally) {
        std::string text;
        for (int t = 1; t <= game.TeamCount; ++t)
            text += (t > 1 ? "-" : "") + std::to_string(tally[t]);
        return text;
    };
    out << "Match legs=" << joined(game.LegsWon);
    if (game.SetsToWin > 0)
        out << " sets=" << joined(game.SetsWon);
    out << " leg=" << game.LegNo << " starter=" << game.LegStarter << '\n';
}

void PrintRoute(int score, int darts, engine::OutRule out, std::ostream& to)
{
    to << "Route " << score << ' ' << darts << ' ' << engine::OutRuleCode(out) << ": "
       << engine::RouteText(engine::CheckoutRoute(score, darts, out)) << '\n';
}

// Says nothing until speech is switched on; then prints each text where it is said.
class PrintingCaller : public engine::Caller {
public:
    bool on = false;
    void Say(const std::string& text) override
    {
        if (on)
            std::cout << "Say(\"" << text << "\")\n";
    }
};

class Replay {
public:
    // record: where to record, or empty.
    explicit Replay(const QString& record)
        : location_(record)
    {
        windows_.onCall = [](const std::string& line) { std::cout << line << '\n'; };
        windows_.onPause = [this] { RunQueuedPresses(); };
        if (record.isEmpty())
            return;
        QString error;
        if (!writer_.Open(record, &error))
            throw ScriptError(error.toStdString());
        log_ = std::make_unique<record::GameLog>(writer_);
        game_.LogStepsTo(log_.get());
    }

    ~Replay()
    {
        if (!log_)
            return;
        log_->Close(game_.State());
        QString lost;
        if (writer_.Finish(std::chrono::seconds(10), &lost) > 0)
            std::cerr << lost.toStdString() << '\n';
    }

    // What the line did is in the record, and on standard output, before the next is read.
    void Settle()
    {
        if (log_ && !writer_.WaitWritten(std::chrono::seconds(10)))
            std::cerr << "the record is not written: steps wait to be written\n";
        std::cout.flush();
    }

    // The line, then the turns of the computers it leaves to throw.
    void Run(const std::string& line)
    {
        RunCommand(line);
        computers_.Play(game_, computerDarts_);
    }

private:
    // Checks the whole line first, so that a bad line runs nothing.
    void RunCommand(const std::string& line)
    {
        std::istringstream split(line);
        std::vector<std::string> words;
        if (line.rfind("names", 0) == 0 && (line.size() == 5 || line[5] == ' ')) {
            Name(line.size() > 6 ? line.substr(6) : std::string());
            return;
        }
        for (std::string word; split >> word;)
            words.push_back(word);
        if (words.empty() || words[0][0] == '#')
            return;

        const std::string& command = words[0];
        if (command == "new") {
            if (words.size() < 3)
                throw ScriptError("missing argument to 'new'");
            GameChoice choice = ParseGameChoice(words[1], words[2]);
            ParseOptions(words, 3, choice.game, choice.options);
            choice.options.names = std::exchange(names_, {});
            computers_.LetGo();
            game_.continue_Click(choice.teams, choice.game, choice.options);
        } else if (command == "move" || command == "click") {
            ExpectArguments(words, 2);
            const float x = ParseCoordinate(words[1]);
            const float y = ParseCoordinate(words[2]);
            if (command == "click") {
                if (ScorerThrows())
                    game_.BoardClick(x, y);
            } else if (const auto text = game_.HoverText(x, y)) {
                windows_.SetBoardCaption(*text);
            }
        } else if (command == "clickmm") {
            ExpectArguments(words, 2);
            const double x = ParseMillimetres(words[1]);
            const double y = ParseMillimetres(words[2]);
            const engine::ClickPoint click = engine::LandingClick({x, y});
            game_.BoardClick(click.x, click.y);
        } else if (command == "spread") {
            ExpectArguments(words, 1);
            const engine::GameState& game = game_.State();
            if (game.Kind != GameKind::Aim)
                throw ScriptError("spread is for the Aim practice");
            const long team = ParseWhole(words[1]);
            if (team < 1 || team > game.TeamCount)
                throw ScriptError("no team '" + words[1] + "' in the game");
            PrintSpread(game, static_cast<int>(team), std::cout);
        } else if (command == "throw") {
            ExpectArguments(words, 1);
            const engine::Area area = ParseArea(words[1]);
            if (ScorerThrows())
                game_.ThrowAt(area);
        } else if (command == "change") {
            ExpectArguments(words, 0);
            if (ScorerChangesPlayer())
                game_.ChangePlayer();
        } else if (command == "pause") {
            if (words.size() < 2)
                throw ScriptError("missing argument to 'pause' (undo or new)");
            if (words[1] == "undo") {
                ExpectArguments(words, 1);
                queued_.push_back(std::nullopt);
            } else if (words[1] == "new") {
                if (words.size() < 4)
                    throw ScriptError("missing argument to 'pause new'");
                if (words.size() > 4)
                    throw ScriptError("extra argument to 'pause new': '" + words[4] + "'");
                queued_.push_back(ParseGameChoice(words[2], words[3]));
            } else {
                throw ScriptError("unknown pause press '" + words[1] + "' (undo or new)");
            }
        } else if (command == "draws") {
            if (words.size() < 2)
                throw ScriptError("missing argument to 'draws'");
            std::vector<int> draws;
            for (std::size_t i = 1; i < words.size(); ++i) {
                const long draw = ParseWhole(words[i]);
                if (draw < 1 || draw > 20)
                    throw ScriptError("draws must be 1 to 20, not '" + words[i] + "'");
                draws.push_back(static_cast<int>(draw));
            }
            for (int draw : draws)
                random_.Queue(draw);
        } else if (command == "back") {
            ExpectArguments(words, 0);
            game_.UndoThrow();
            computers_.Hold();
        } else if (command == "forward") {
            ExpectArguments(words, 0);
            game_.RedoThrow();
            computers_.Hold();
        } else if (command == "display") {
            ExpectArguments(words, 0);
            game_.ReshowDisplay();
        } else if (command == "speech") {
            ExpectArguments(words, 1);
            if (words[1] != "on" && words[1] != "off")
                throw ScriptError("speech is on or off, not '" + words[1] + "'");
            caller_.on = words[1] == "on";
        } else if (command == "killer") {
            ExpectArguments(words, 2);
            DrawKillerNumber(words[1], words[2]);
        } else if (command == "practice") {
            ExpectArguments(words, 0);
            PrintPractice(game_.State(), std::cout);
        } else if (command == "stats") {
            ExpectArguments(words, 0);
            PrintStats(game_.State(), std::cout);
        } else if (command == "figures") {
            ExpectArguments(words, 0);
            PrintFigures(game_.State(), std::cout);
        } else if (command == "match") {
            ExpectArguments(words, 0);
            PrintMatch(game_.State(), std::cout);
        } else if (command == "route") {
            ExpectArguments(words, 3);
            const long score = ParseWhole(words[1]);
            const long darts = ParseWhole(words[2]);
            if (score < 1 || score > 501)
                throw ScriptError("score must be 1 to 501, not '" + words[1] + "'");
            if (darts < 1 || darts > 3)
                throw ScriptError("darts must be 1 to 3, not '" + words[2] + "'");
            PrintRoute(static_cast<int>(score), static_cast<int>(darts), ParseOutRule(words[3]), std::cout);
        } else if (command == "checkout") {
            ExpectArguments(words, 0);
            const engine::GameState& game = game_.State();
            if (game.Kind && engine::FamilyOf(*game.Kind) == engine::GameFamily::Countdown && !game.GameOver)
                PrintRoute(game.Teams[game.CurrentTeam].Score, 3 - game.ThrowCount, game.Out, std::cout);
            if (game.Kind == GameKind::Game121 && !game.GameOver)
                PrintRoute(game.Standing.Players[game.CurrentTeam].Left, 3 - game.ThrowCount, game.Out, std::cout);
        } else if (command == "aim") {
            ExpectArguments(words, 1);
            PrintAim(ParseSigma(words[1]), std::cout);
        } else if (command == "bot") {
            if (words.size() < 4)
                throw ScriptError("missing argument to 'bot'");
            if (words.size() > 5)
                throw ScriptError("extra argument to 'bot': '" + words[5] + "'");
            const long level = ParseWhole(words[1]);
            const long legs = ParseWhole(words[2]);
            const long seed = ParseWhole(words[3]);
            if (level < engine::MinComputerLevel || level > engine::MaxComputerLevel)
                throw ScriptError("level must be 20 to 120, not '" + words[1] + "'");
            if (legs < 1 || legs > 100000)
                throw ScriptError("legs must be 1 to 100000, not '" + words[2] + "'");
            if (seed < 0)
                throw ScriptError("seed must be 0 or more, not '" + words[3] + "'");
            engine::OutRule out = engine::OutRule::Straight;
            if (words.size() == 5) {
                if (words[4].rfind("out=", 0) != 0)
                    throw ScriptError("extra argument to 'bot': '" + words[4] + "'");
                out = ParseOutRule(words[4].substr(4));
            }
            engine::FixedSeedRandom random(static_cast<std::uint64_t>(seed));
            const engine::Computer computer(static_cast<int>(level), out);
            const engine::SoloLegs played = engine::PlaySoloLegs(computer, static_cast<int>(legs), out, random);
            std::cout << "Bot level=" << level << " legs=" << legs << std::fixed << std::setprecision(2)
                      << " average=" << played.Average() << std::setprecision(1) << " darts=" << played.DartsPerLeg()
                      << '\n' << std::defaultfloat;
        } else if (command == "resume") {
            ExpectArguments(words, 0);
            Resume();
        } else if (command == "dump") {
            ExpectArguments(words, 0);
            DumpState(game_.State(), std::cout);
        } else {
            throw ScriptError("unknown command '" + command + "'");
        }
    }

    // The weaker hand's dart, for the team that is to draw its number.
    void DrawKillerNumber(const std::string& teamWord, const std::string& numberWord)
    {
        const engine::GameState& game = game_.State();
        const bool drawing = game.Kind == GameKind::Killer && game.Standing.Players[game.CurrentTeam].Number == 0;
        if (!drawing)
            throw ScriptError("no Killer number is to be drawn");
        const long team = ParseWhole(teamWord);
        if (team != game.CurrentTeam)
            throw ScriptError("team " + teamWord + " does not draw now: team " + std::to_string(game.CurrentTeam) + " does");
        const long number = ParseWhole(numberWord);
        if (number < 1 || number > 20)
            throw ScriptError("the number must be 1 to 20, not '" + numberWord + "'");
        game_.ThrowAt({engine::Ring::Single, static_cast<Integer>(number)});
    }

    // The names of the next game's teams, team 1 first.
    void Name(const std::string& list)
    {
        engine::TeamNames names;
        std::size_t team = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t bar = list.find('|', start);
            const QString name = QString::fromStdString(list.substr(start, bar - start)).trimmed();
            if (team == names.size())
                throw ScriptError("more than four names");
            if (name.size() > record::MaxNameLength)
                throw ScriptError("a name of more than 24 characters: '" + name.toStdString() + "'");
            for (std::size_t other = 0; other < team; ++other) {
                if (!name.isEmpty() && QString::fromStdString(names[other]).compare(name, Qt::CaseInsensitive) == 0)
                    throw ScriptError("two teams with the same name: '" + name.toStdString() + "'");
            }
            names[team++] = name.toStdString();
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        names_ = names;
    }

    void Resume()
    {
        if (!log_)
            throw ScriptError("resume needs a record: --record PATH-OR-URL");
        record::Archive archive;
        QString error;
        if (!archive.Open(location_, &error))
            throw ScriptError(error.toStdString());
        const std::optional<record::StoredGame> stored = archive.LastPlaying(writer_.Board());
        if (!stored)
            throw ScriptError(archive.LastError().isEmpty() ? "no game left unfinished in the record"
                                                            : archive.LastError().toStdString());
        const std::optional<engine::RecordedGame> recorded = record::RecordedOf(*stored, &error);
        if (!recorded)
            throw ScriptError("the game left unfinished was recorded by a newer Tarvik: " + error.toStdString());
        const engine::RebuiltGame rebuilt(*recorded);
        game_.Resume(rebuilt.Played());
        log_->Continue(*stored, game_.State());
        computers_.LetGo();
    }

    // A throw of the scorer's is taken only while people are to throw, as the board takes
    // none on a computer's turn; it lets held computers go on.
    bool ScorerThrows()
    {
        if (computers_.ToThrow(game_))
            return false;
        computers_.LetGo();
        return true;
    }

    // On a computer's turn Player Change only lets a held computer throw on.
    bool ScorerChangesPlayer()
    {
        const bool computerToThrow = computers_.ToThrow(game_) != nullptr;
        computers_.LetGo();
        return !computerToThrow;
    }

    void RunQueuedPresses()
    {
        std::vector<QueuedPress> presses;
        presses.swap(queued_);
        for (const QueuedPress& press : presses) {
            if (press) {
                computers_.LetGo();
                game_.continue_Click(press->teams, press->game);
            } else {
                game_.UndoTurn();
                computers_.Hold();
            }
        }
    }

    RecordingWindows windows_;
    PrintingCaller caller_;
    engine::ClockSeededRandom clock_;
    ScriptedRandom random_{"the script", &clock_};  // the draws a script asks for, then the clock's
    engine::Game game_{windows_, random_, caller_};
    engine::Computers computers_;
    engine::FixedSeedRandom computerDarts_{1};
    std::vector<QueuedPress> queued_;
    engine::TeamNames names_;
    QString location_;
    record::Writer writer_;
    std::unique_ptr<record::GameLog> log_;
};

}  // namespace

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    QCoreApplication application(argc, argv);  // Qt's SQL drivers are plugins
    QString record;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("--record")) {
        record = arguments[1];
    } else if (!arguments.isEmpty()) {
        std::cerr << "usage: tarvik-replay [--record PATH-OR-URL] < SCRIPT\n";
        return 2;
    }
    std::unique_ptr<Replay> replay;
    try {
        replay = std::make_unique<Replay>(record);
    } catch (const ScriptError& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 2;
    }
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            replay->Run(line);
            replay->Settle();
        } catch (const ScriptError& error) {
            std::cout.flush();
            std::cerr << "error: line " << number << ": " << error.what() << '\n';
            return 2;
        }
    }
    return 0;
}
