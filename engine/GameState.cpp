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
    }
    return GameFamily::Cricket;  // not reached: every kind is listed above
}

Integer StartScore(GameKind kind)
{
    return kind == GameKind::Game301 ? 301 : kind == GameKind::Game501 ? 501 : 0;
}

std::string GameName(std::optional<GameKind> kind)
{
    if (!kind)
        return {};
    switch (*kind) {
    case GameKind::Cricket: return "CRICKET";
    case GameKind::RandomCricket: return "RANDOM";
    case GameKind::Game301: return "301";
    case GameKind::Game501: return "501";
    case GameKind::TicTacToe: return "TICTACTOE";
    }
    return {};
}

}  // namespace engine
