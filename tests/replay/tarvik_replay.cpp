// tarvik-replay: runs the game engine on a script of clicks read from standard input and
// prints every window operation that the engine calls, one line per call, in call order.
//
//   new GAME TEAMS        Select Game choices and a press of Continue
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
//   dump                  print the game state, one Name=value line per variable
//
// GAME is cricket, random, 301, 501 or tictactoe; TEAMS is 2, 3 or 4. Empty lines and lines
// starting with # are ignored. A bad line gets one `error: line N: ...` on standard error and
// exit status 2 before any further command runs.

#include "engine/Caller.h"
#include "engine/Game.h"
#include "engine/RandomDraw.h"
#include "engine/Statistics.h"
#include "tests/support/RecordingWindows.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/StateDump.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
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

GameChoice ParseGameChoice(const std::string& game, const std::string& teams)
{
    static const std::map<std::string, GameKind> gameNames = {
        {"cricket", GameKind::Cricket},
        {"random", GameKind::RandomCricket},
        {"301", GameKind::Game301},
        {"501", GameKind::Game501},
        {"tictactoe", GameKind::TicTacToe},
    };
    const auto found = gameNames.find(game);
    if (found == gameNames.end())
        throw ScriptError("unknown game '" + game + "' (cricket, random, 301, 501 or tictactoe)");
    const long count = ParseWhole(teams);
    if (count < 2 || count > 4)
        throw ScriptError("teams must be 2, 3 or 4, not '" + teams + "'");
    return {found->second, static_cast<Integer>(count)};
}

// An area as S1..S20, D1..D20, T1..T20, SB or DB.
engine::Area ParseArea(const std::string& word)
{
    using engine::Ring;
    if (word == "SB")
        return {Ring::SingleBull, 0};
    if (word == "DB")
        return {Ring::DoubleBull, 0};
    const std::string digits = word.size() > 1 ? word.substr(1) : std::string();
    const bool number = !digits.empty() && digits.size() <= 2 && digits[0] != '0' &&
                        digits.find_first_not_of("0123456789") == std::string::npos;
    const int value = number ? std::stoi(digits) : 0;
    if (value >= 1 && value <= 20) {
        const Integer n = static_cast<Integer>(value);
        switch (word[0]) {
        case 'S': return {Ring::Single, n};
        case 'D': return {Ring::Double, n};
        case 'T': return {Ring::Triple, n};
        default: break;
        }
    }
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
void PrintStats(const engine::GameState& game, std::ostream& out)
{
    if (!game.Kind)
        return;
    const auto twoDecimals = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return std::string(text);
    };
    for (int t = 1; t <= game.TeamCount; ++t) {
        const engine::TeamStats& stats = game.Stats[t];
        out << "Stats team=" << t << " turns=" << stats.Turns << " darts=" << stats.Darts;
        switch (engine::FamilyOf(*game.Kind)) {
        case engine::GameFamily::Countdown:
            out << " points=" << stats.Points << " average=" << twoDecimals(engine::ThreeDartAverage(stats));
            break;
        case engine::GameFamily::Cricket:
            out << " marks=" << stats.Marks << " mpr=" << twoDecimals(engine::MarksPerRound(stats))
                << " points=" << stats.Points;
            break;
        case engine::GameFamily::TicTacToe:
            out << " marks=" << stats.Marks << " mpr=" << twoDecimals(engine::MarksPerRound(stats))
                << " squares=" << engine::SquaresTaken(game, t);
            break;
        }
        out << " best=" << stats.Best << '\n';
    }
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
    Replay()
    {
        windows_.onCall = [](const std::string& line) { std::cout << line << '\n'; };
        windows_.onPause = [this] { RunQueuedPresses(); };
    }

    // Checks the whole line first, so that a bad line runs nothing.
    void Run(const std::string& line)
    {
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;)
            words.push_back(word);
        if (words.empty() || words[0][0] == '#')
            return;

        const std::string& command = words[0];
        if (command == "new") {
            ExpectArguments(words, 2);
            const GameChoice choice = ParseGameChoice(words[1], words[2]);
            game_.continue_Click(choice.teams, choice.game);
        } else if (command == "move" || command == "click") {
            ExpectArguments(words, 2);
            const float x = ParseCoordinate(words[1]);
            const float y = ParseCoordinate(words[2]);
            if (command == "click") {
                game_.BoardClick(x, y);
            } else if (const auto text = game_.HoverText(x, y)) {
                windows_.SetBoardCaption(*text);
            }
        } else if (command == "throw") {
            ExpectArguments(words, 1);
            game_.ThrowAt(ParseArea(words[1]));
        } else if (command == "change") {
            ExpectArguments(words, 0);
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
        } else if (command == "forward") {
            ExpectArguments(words, 0);
            game_.RedoThrow();
        } else if (command == "display") {
            ExpectArguments(words, 0);
            game_.ReshowDisplay();
        } else if (command == "speech") {
            ExpectArguments(words, 1);
            if (words[1] != "on" && words[1] != "off")
                throw ScriptError("speech is on or off, not '" + words[1] + "'");
            caller_.on = words[1] == "on";
        } else if (command == "stats") {
            ExpectArguments(words, 0);
            PrintStats(game_.State(), std::cout);
        } else if (command == "dump") {
            ExpectArguments(words, 0);
            DumpState(game_.State(), std::cout);
        } else {
            throw ScriptError("unknown command '" + command + "'");
        }
    }

private:
    void RunQueuedPresses()
    {
        std::vector<QueuedPress> presses;
        presses.swap(queued_);
        for (const QueuedPress& press : presses) {
            if (press)
                game_.continue_Click(press->teams, press->game);
            else
                game_.UndoTurn();
        }
    }

    RecordingWindows windows_;
    PrintingCaller caller_;
    engine::ClockSeededRandom clock_;
    ScriptedRandom random_{"the script", &clock_};  // the draws a script asks for, then the clock's
    engine::Game game_{windows_, random_, caller_};
    std::vector<QueuedPress> queued_;
};

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    Replay replay;
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            replay.Run(line);
        } catch (const ScriptError& error) {
            std::cout.flush();
            std::cerr << "error: line " << number << ": " << error.what() << '\n';
            return 2;
        }
    }
    return 0;
}
