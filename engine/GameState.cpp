/*
 * Answers the fixed facts of each game kind from the kind alone: the family whose scoring and
 * windows it uses, the fewest and most teams, the score 301 and 501 count down from, and the board
 * caption. Game setup clamps the chosen team count between FewestTeams and MostTeams.
 */
#include "engine/GameState.h"

namespace engine {

GameFamily FamilyOf(GameKind kind)
{
    switch (kind) {
    case GameKind::Cricket:
    case GameKind::RandomCricket:
        return GameFamily::Cricket;
    case GameKind::Game301:
    case GameKind::Game501:
        return GameFamily::Countdown;
    case GameKind::TicTacToe:
        return GameFamily::TicTacToe;
    case GameKind::AroundTheClock:
    case GameKind::Bobs27:
    case GameKind::Shanghai:
    case GameKind::HalveIt:
    case GameKind::Killer:
    case GameKind::Game121:
    case GameKind::CountUp:
    case GameKind::Aim:
        return GameFamily::Practice;
    }
    return GameFamily::Cricket;  // not reached: every kind is listed above
}

Integer FewestTeams(GameKind kind)
{
    // Killer needs two or more, so one team chosen for Killer is clamped up to 2.
    return kind == GameKind::TicTacToe || kind == GameKind::Killer ? 2 : 1;
}

Integer MostTeams(GameKind kind)
{
    // TicTacToe is the only kind capped below MaxTeams.
    return kind == GameKind::TicTacToe ? 2 : MaxTeams;
}

Integer StartScore(GameKind kind)
{
    // 0 for every other kind; ResetLeg reads it only for 301 and 501.
    return kind == GameKind::Game301 ? 301 : kind == GameKind::Game501 ? 501 : 0;
}

std::string GameName(std::optional<GameKind> kind)
{
    // No game has been set up yet, so there is no caption.
    if (!kind)
        return {};
    switch (*kind) {
    case GameKind::Cricket: return "CRICKET";
    case GameKind::RandomCricket: return "RANDOM";
    case GameKind::Game301: return "301";
    case GameKind::Game501: return "501";
    case GameKind::TicTacToe: return "TICTACTOE";
    case GameKind::AroundTheClock: return "AROUND THE CLOCK";
    case GameKind::Bobs27: return "BOB'S 27";
    case GameKind::Shanghai: return "SHANGHAI";
    case GameKind::HalveIt: return "HALVE-IT";
    case GameKind::Killer: return "KILLER";
    case GameKind::Game121: return "121";
    case GameKind::CountUp: return "COUNT-UP";
    case GameKind::Aim: return "AIM";
    }
    return {};
}

}  // namespace engine
