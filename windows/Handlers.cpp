#include "windows/Handlers.h"

#include "engine/Game.h"
#include "windows/AboutTarvik.h"
#include "windows/ComputerThrows.h"
#include "windows/MessageBoxes.h"
#include "windows/PChange.h"
#include "windows/QtWindowOperations.h"
#include "windows/RecordKeeping.h"
#include "windows/SelectGame.h"
#include "windows/Speech.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <utility>

namespace windows {

Handlers::Handlers(engine::Game& game, WindowSet& windows, QtWindowOperations& screen, Speech& speech,
                   RecordKeeping& record, ComputerThrows& computer, std::function<void()> endProgram)
    : game_(game), windows_(windows), screen_(screen), speech_(speech), record_(record), computer_(computer),
      endProgram_(std::move(endProgram))
{
    connect(&computer_, &ComputerThrows::Due, this, &Handlers::ComputerDart);
    connect(&record_, &RecordKeeping::RecordingChanged, this, [this] {
        if (Tarvik* board = windows_.ExistingBoard())
            board->ShowNotRecorded(record_.NotRecordedBecause());
    });
    connect(&record_, &RecordKeeping::RecentNamesRead, this, [this](const QStringList& names) {
        if (SelectGame* selection = windows_.ExistingGameSelection())
            selection->OfferNames(names);
    });
    // Offered once Select Game was up: the game resumed takes its place.
    connect(&record_, &RecordKeeping::GameResumed, this, [this] {
        if (windows_.ExistingGameSelection())
            windows_.CloseGameSelection();
        ShowAfterAction();
    });
    // A voice that fails mid-game only switches speech off, saying why; the game goes on.
    connect(&speech_, &Speech::VoiceFailed, this, [this](const QString& why) {
        speechOffBecause_ = why;
        if (Tarvik* board = windows_.ExistingBoard()) {
            board->CheckSpeakScores(false);
            board->EnableSpeakScores(true, why);
        }
    });
    connect(&speech_, &Speech::SwitchedOn, this, [this] {
        speechOffBecause_.clear();
        if (Tarvik* board = windows_.ExistingBoard())
            board->EnableSpeakScores(true, {});
    });
    connect(&windows_, &WindowSet::BoardMade, this, &Handlers::ConnectBoard);
    connect(&windows_, &WindowSet::PlayerChangeMade, this, &Handlers::ConnectPlayerChange);
    connect(&windows_, &WindowSet::GameSelectionMade, this, &Handlers::ConnectGameSelection);
    connect(&windows_, &WindowSet::AboutMade, this, &Handlers::ConnectAbout);
    // A window made before now is connected as well as those made later.
    if (Tarvik* board = windows_.ExistingBoard())
        ConnectBoard(*board);
    if (PChange* change = windows_.ExistingPlayerChange())
        ConnectPlayerChange(*change);
    if (SelectGame* selection = windows_.ExistingGameSelection())
        ConnectGameSelection(*selection);
    if (AboutTarvik* about = windows_.ExistingAbout())
        ConnectAbout(*about);

    // Closing the About window, or Select Game before any game, leaves nothing to do.
    connect(&windows_, &WindowSet::AboutClosed, this, &Handlers::EndProgram);
    connect(&windows_, &WindowSet::GameSelectionClosed, this, [this] {
        if (!game_.State().Kind)
            EndProgram();
    });
}

void Handlers::ConnectBoard(Tarvik& board)
{
    board.ShowNotRecorded(record_.NotRecordedBecause());
    connect(&board, &Tarvik::ExportChosen, this, UnlessPausing([this, &board] { record_.ChooseExport(&board); }));
    connect(&board, &Tarvik::HistoryChosen, this, UnlessPausing([this] { record_.ShowHistory(); }));
    connect(&board, &Tarvik::MyDartsChosen, this, UnlessPausing([this] { record_.ShowMyDarts(); }));
    // Asked only when the menu opens, so that a game starts without looking for a voice.
    connect(&board, &Tarvik::ViewMenuOpening, this, [this, &board] {
        QString whyNot;
        if (!speech_.IsOn()) {
            const bool available = Speech::Available(&whyNot);
            board.EnableSpeakScores(available, available ? speechOffBecause_ : whyNot);
        }
        board.CheckComputerPace(computer_.Pace());
    });

    connect(&board, &Tarvik::Hovered, this, [this](QPointF point) {
        if (const auto text = game_.HoverText(float(point.x()), float(point.y())))
            screen_.SetBoardCaption(*text);
    });
    connect(&board, &Tarvik::Pressed, this, UnlessPausing([this](QPointF point) {
        if (ScorerThrows())
            game_.BoardClick(float(point.x()), float(point.y()));
    }));
    connect(&board, &Tarvik::ThrowTyped, this, UnlessPausing([this](engine::Area area) {
        // Aim is played for where each dart landed, which a typed throw does not tell: it places
        // no dart, and beeps as a throw that names no area does.
        if (game_.State().Kind == engine::GameKind::Aim && !game_.State().GameOver)
            screen_.Beep();
        if (ScorerThrows())
            game_.ThrowAt(area);
    }));
    connect(&board, &Tarvik::PlayerChangeClicked, this, UnlessPausing([this] { PlayerChange(); }));
    connect(&board, &Tarvik::NewGameChosen, this, UnlessPausing([this] { ShowSelectGame(); }));
    connect(&board, &Tarvik::ExitChosen, this, UnlessPausing([this] { ConfirmExit(); }));
    connect(&board, &Tarvik::UndoThrowChosen, this, UnlessPausing([this] {
        game_.UndoThrow();
        computer_.Hold();
    }));
    connect(&board, &Tarvik::RedoThrowChosen, this, UnlessPausing([this] {
        game_.RedoThrow();
        computer_.Hold();
    }));
    connect(&board, &Tarvik::DisplayChosen, this, UnlessPausing([this] { game_.ReshowDisplay(); }));
    connect(&board, &Tarvik::StatisticsChosen, this, UnlessPausing([this] { screen_.ShowStatistics(game_.State()); }));
    connect(&board, &Tarvik::ScoreboardChosen, this, UnlessPausing([this] { screen_.ShowScoreboard(game_.State()); }));
    connect(&board, &Tarvik::SpeakScoresSwitched, this, UnlessPausing([this](bool on) { SwitchSpeech(on); }));
    connect(&board, &Tarvik::ComputerPaceChosen, this,
            UnlessPausing([this](std::chrono::milliseconds pace) { computer_.SetPace(pace); }));
    connect(&board, &Tarvik::KeysChosen, this, UnlessPausing([] { ShowKeys(); }));
    connect(&board, &Tarvik::CloseRequested, this, UnlessPausing([this] { ConfirmExit(); }));
}

void Handlers::ConnectPlayerChange(PChange& change)
{
    // Each press takes the turn back; the window stays up until the pause runs out.
    connect(&change, &PChange::UndoClicked, this, [this] {
        record_.BeforeInput();
        game_.UndoTurn();
        computer_.Hold();
    });
}

void Handlers::ConnectGameSelection(SelectGame& selection)
{
    record_.AskRecentNames();
    // Closes and destroys the window on the way; nothing of it is used after.
    connect(&selection, &SelectGame::ContinueClicked, this,
            [this](engine::Integer teams, engine::GameKind game, const engine::GameOptions& options) {
                record_.BeforeInput();
                game_.continue_Click(teams, game, options);
                computer_.NewGame();
                ShowAfterAction();
            });
}

void Handlers::ConnectAbout(AboutTarvik& about)
{
    // A game left unfinished is offered first; declined, a new one is chosen.
    connect(&about, &AboutTarvik::OkClicked, this, [this] {
        if (record_.OfferResume()) {
            computer_.NewGame();
            ShowAfterAction();
        } else {
            ShowSelectGame();
        }
        windows_.CloseAbout();
    });
}

void Handlers::BeforeInput()
{
    record_.BeforeInput();
}

bool Handlers::ScorerThrows()
{
    if (computer_.HasTurn()) {
        QApplication::beep();
        return false;
    }
    computer_.LetGo();
    return true;
}

// On a computer's turn Player Change lets a held computer throw on, and does nothing else:
// the computer ends its own turn.
void Handlers::PlayerChange()
{
    const bool computer = computer_.HasTurn();
    computer_.LetGo();
    if (!computer)
        game_.ChangePlayer();
}

void Handlers::ComputerDart()
{
    if (Pausing() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        computer_.NotNow();
        return;
    }
    BeforeInput();
    computer_.Throw();
    ShowAfterAction();
}

bool Handlers::Pausing() const
{
    return screen_.Pausing();
}

void Handlers::ShowAfterAction()
{
    if (Tarvik* board = windows_.ExistingBoard())
        board->ShowUndoRedo(game_.CanUndoThrow() ? QString::fromStdString(game_.UndoName()) : QString(),
                            game_.CanRedoThrow() ? QString::fromStdString(game_.RedoName()) : QString());
    screen_.RefreshStatistics(game_.State());
    screen_.RefreshScoreboard(game_.State());
    // A match's last leg adds to the tally after the figures were drawn, as the game ended.
    const engine::GameState& game = game_.State();
    if (game.GameOver && game.IsMatch())
        screen_.RedrawGame(game);
    computer_.Follow();
}

// Switching on may fail where no voice can be had: the item then stays off, saying why.
void Handlers::SwitchSpeech(bool on)
{
    Tarvik& board = windows_.Board();
    if (!on) {
        speech_.SwitchOff();
        return;
    }
    // The voice starts beside the windows; it tells later whether it came on (SwitchedOn) or
    // not (VoiceFailed).
    QString why;
    if (!speech_.SwitchOn(&why)) {
        speechOffBecause_ = why;
        board.CheckSpeakScores(false);
        board.EnableSpeakScores(false, why);
    }
}

namespace {

// Runs `then` once, after the window's first paint has been handled.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

// The record is opened once the About window is on the screen: start-up does not wait for it.
void Handlers::Start()
{
    AboutTarvik& about = windows_.About();
    new AfterFirstPaint(about, [this] { record_.Begin(); });
    about.show();
}

void Handlers::ShowSelectGame()
{
    SelectGame& selection = windows_.GameSelection();
    selection.show();
    selection.raise();
    selection.activateWindow();
}

void Handlers::ConfirmExit()
{
    if (AskToExit())
        EndProgram();
}

void Handlers::EndProgram()
{
    computer_.Stop();
    record_.Finish(game_.State());
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    endProgram_();
}

}  // namespace windows
