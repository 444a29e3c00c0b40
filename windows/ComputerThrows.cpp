/*
 * Paces the computer players' darts with a single-shot timer. Follow arms it a pace after each
 * change to the game, its timeout emits Due, and the owner answers with Throw or NotNow. Throw
 * takes a dart from the computer whose turn it is and records where it landed. It then marks the
 * turn's darts on the board and finally hands the landing point to the game as a board click. Hold
 * and LetGo gate throwing through the engine's Computers object, and Stop disarms the timer for
 * good.
 */
#include "windows/ComputerThrows.h"

#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/ThrowModel.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace windows {

namespace {

// The least wait before a dart that could not be thrown comes due again, whatever the pace:
// so that a menu left open costs no processor time.
constexpr ComputerThrows::Milliseconds LeastWaitAgain{250};

// [Computer] SecondsPerDart of the settings file, 0 to 10; the default without one. The
// program only reads the file: the user writes it.
ComputerThrows::Milliseconds PaceFromSettings(const QString& file)
{
    const QString path = file.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                              QStringLiteral("/tarvik/tarvik.ini")
                                        : file;
    if (!QFileInfo::exists(path))
        return ComputerThrows::DefaultPace;
    const QSettings settings(path, QSettings::IniFormat);
    bool number = false;
    const double seconds = settings.value(QStringLiteral("Computer/SecondsPerDart")).toDouble(&number);
    // The negated range test also turns away NaN, which fails every comparison. For example, 2.5
    // gives 2500 ms, while 12 or a non-number gives the default pace.
    if (!number || !(seconds >= 0 && seconds <= 10))
        return ComputerThrows::DefaultPace;
    return ComputerThrows::Milliseconds(qRound(seconds * 1000));
}

}  // namespace

ComputerThrows::ComputerThrows(engine::Game& game, engine::RandomSource& random, WindowSet& windows, QString settings)
    : game_(game), random_(random), windows_(windows), settings_(std::move(settings))
{
    // Single-shot, so each dart needs a fresh start and a timeout never repeats by itself.
    next_.setSingleShot(true);
    connect(&next_, &QTimer::timeout, this, &ComputerThrows::Due);
}

bool ComputerThrows::HasTurn()
{
    return computers_.ToThrow(game_) != nullptr;
}

ComputerThrows::Milliseconds ComputerThrows::Pace()
{
    if (!pace_)
        pace_ = PaceFromSettings(settings_);
    return *pace_;
}

void ComputerThrows::SetPace(Milliseconds pace)
{
    pace_ = pace;
}

ComputerThrows::TurnKey ComputerThrows::TurnOf(const engine::GameState& game) const
{
    return {gameNo_, game.LegNo, game.RoundNo, game.CurrentTeam};
}

void ComputerThrows::Follow()
{
    if (stopped_)
        return;
    ShowDarts();
    // Stopping first pushes a dart already scheduled back to a whole pace from now instead of
    // letting it fire early.
    next_.stop();
    if (!Held() && HasTurn())
        next_.start(Pace());
}

void ComputerThrows::NotNow()
{
    // Even at pace 0 the retry waits at least 250 ms.
    if (!stopped_)
        next_.start(std::max(Pace(), LeastWaitAgain));
}

void ComputerThrows::Throw()
{
    if (stopped_ || Held())
        return;
    const engine::Computer* computer = computers_.ToThrow(game_);
    if (!computer)
        return;
    const engine::GameState& game = game_.State();
    const TurnKey turn = TurnOf(game);
    // On a new turn the count starts from the game's own throws, so a turn reached after Undo or
    // Redo Throw begins with those darts already counted.
    if (throwing_ != turn) {
        throwing_ = turn;
        thrown_ = game.ThrowCount;
        misses_.clear();
    }
    // Its darts have not ended its turn: one or more missed the board.
    if (thrown_ >= 3) {
        game_.ChangePlayer();
        return;
    }

    // The computer is told how many darts it has left: after one thrown dart it has 2.
    const engine::ClickPoint click = computer->NextDart(game, 3 - thrown_, random_);
    ++thrown_;
    const QPointF landed(click.x, click.y);
    QString caption;
    const engine::Ring ring = engine::ClickTarget(click.x, click.y);
    if (ring == engine::Ring::None) {
        misses_ << landed;
        caption = QString::fromStdString(engine::GameName(game.Kind));
    } else {
        // Darts of this turn beyond this one were taken back by Undo Throw before it.
        auto& hits = hits_[turn];
        // The slot is the count of scoring throws before this one, so the turn's first scoring
        // dart fills slot 0.
        hits[std::size_t(game.ThrowCount)] = landed;
        for (std::size_t later = std::size_t(game.ThrowCount) + 1; later < hits.size(); ++later)
            hits[later].reset();
        // A landing point with no sector falls back to the game's hit number for the caption.
        const engine::Integer number = engine::SectorAt(click.x, click.y).value_or(game.HitNumber);
        caption = QString::fromStdString(engine::AreaName({ring, number}));
    }

    // Marked and named before it is scored: the dart that ends the turn hides the board.
    QList<QPointF> marked;
    const auto& hits = hits_[turn];
    // Slots to mark: with two earlier scoring darts and this hit, slots 0 to 2 are marked; a miss
    // adds no slot but shows through misses_.
    const int scoring = game.ThrowCount + (ring == engine::Ring::None ? 0 : 1);
    for (int k = 0; k < scoring; ++k) {
        if (hits[std::size_t(k)])
            marked << *hits[std::size_t(k)];
    }
    marked << misses_;
    Tarvik& board = windows_.Board();
    board.ShowComputerDarts(marked);
    board.SetCaption(caption);
    game_.BoardClick(click.x, click.y);
}

void ComputerThrows::ShowDarts()
{
    Tarvik* board = windows_.ExistingBoard();
    if (!board)
        return;
    QList<QPointF> darts;
    const engine::GameState& game = game_.State();
    if (game.Kind) {
        const TurnKey turn = TurnOf(game);
        if (const auto found = hits_.find(turn); found != hits_.end()) {
            // Only slots up to the game's darts thrown, capped at 3, are shown, so darts taken
            // back by Undo stay hidden.
            for (int k = 0; k < std::min<int>(game.DartsThrown, 3); ++k) {
                if (found->second[std::size_t(k)])
                    darts << *found->second[std::size_t(k)];
            }
        }
        // Misses are kept only for the turn being thrown and vanish once another turn is shown.
        if (throwing_ == turn)
            darts << misses_;
    }
    board->ShowComputerDarts(darts);
}

void ComputerThrows::NewGame()
{
    // The game number keeps turn keys of the new game apart from those of earlier games.
    ++gameNo_;
    hits_.clear();
    throwing_.reset();
    thrown_ = 0;
    misses_.clear();
    computers_.LetGo();
}

void ComputerThrows::CountFromTheGame()
{
    const engine::GameState& game = game_.State();
    throwing_ = TurnOf(game);
    thrown_ = game.ThrowCount;
    misses_.clear();
}

void ComputerThrows::Hold()
{
    computers_.Hold();
    next_.stop();
    // Recounting here makes Throw continue from the game's count when it is let go, not from darts
    // thrown before the step back.
    CountFromTheGame();
    if (!HasTurn())
        return;
    const std::string name = game_.TeamName(game_.State().CurrentTeam);
    windows_.Board().SetCaption(QString::fromStdString(name) + QStringLiteral(" waits: press Player Change"));
}

void ComputerThrows::LetGo()
{
    computers_.LetGo();
}

void ComputerThrows::Stop()
{
    stopped_ = true;
    next_.stop();
}

}  // namespace windows
