#include "windows/Handlers.h"

#include "engine/Game.h"
#include "windows/AboutTarvik.h"
#include "windows/MessageBoxes.h"
#include "windows/PChange.h"
#include "windows/QtWindowOperations.h"
#include "windows/SelectGame.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QApplication>
#include <QPushButton>


namespace windows {

Handlers::Handlers(engine::Game& game, WindowSet& windows, QtWindowOperations& screen)
    : endProcess([] { QCoreApplication::exit(0); }), game_(game), windows_(windows), screen_(screen)
{
    connect(&windows_, &WindowSet::boardMade, this, &Handlers::ConnectBoard);
    connect(&windows_, &WindowSet::playerChangeMade, this, [this](PChange& change) {
        // Each press takes the turn back; the window stays up until the pause runs out.
        connect(&change.Undo(), &QPushButton::clicked, this, [this] { game_.UndoTurn(); });
    });
    connect(&windows_, &WindowSet::gameSelectionMade, this, [this](SelectGame& selection) {
        // Closes and destroys the window on the way; nothing of it is used after.
        connect(&selection.continueButton(), &QPushButton::clicked, this, [this, &selection] {
            game_.continue_Click(selection.ChosenTeams(), selection.ChosenGame());
        });
    });
    connect(&windows_, &WindowSet::aboutMade, this, [this](AboutTarvik& about) {
        connect(&about.About_OK(), &QPushButton::clicked, this, [this] {
            ShowSelectGame();
            windows_.CloseAbout();
        });
    });

    // Closing the About window, or Select Game before any game, leaves nothing to do.
    connect(&windows_, &WindowSet::aboutClosed, this, &Handlers::EndProgram);
    connect(&windows_, &WindowSet::gameSelectionClosed, this, [this] {
        if (!game_.State().Kind)
            EndProgram();
    });
}

void Handlers::ConnectBoard(Tarvik& board)
{
    connect(&board, &Tarvik::hovered, this, [this](QPointF point) {
        if (const auto text = game_.HoverText(float(point.x()), float(point.y())))
            screen_.SetBoardCaption(*text);
    });
    connect(&board, &Tarvik::pressed, this, UnlessPausing([this](QPointF point) {
        game_.BoardClick(float(point.x()), float(point.y()));
    }));
    connect(&board, &Tarvik::playerChangeClicked, this, UnlessPausing([this] { game_.ChangePlayer(); }));
    connect(&board, &Tarvik::newGameChosen, this, UnlessPausing([this] { ShowSelectGame(); }));
    connect(&board, &Tarvik::exitChosen, this, UnlessPausing([this] { ConfirmExit(); }));
    connect(&board, &Tarvik::displayChosen, this, UnlessPausing([this] { ReshowDisplay(); }));
    connect(&board, &Tarvik::closeRequested, this, UnlessPausing([this] { ConfirmExit(); }));
}

bool Handlers::Pausing() const
{
    return screen_.BetweenTurns().Running();
}

void Handlers::Start()
{
    windows_.About().show();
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

void Handlers::ReshowDisplay()
{
    const engine::GameState& game = game_.State();
    screen_.SetScoreFont();
    screen_.ShowDisplay();
    if (game.Kind) {
        switch (engine::FamilyOf(*game.Kind)) {
        case engine::GameFamily::Cricket:
            screen_.ArrangeCricket(game.TeamCount);
            screen_.PrintTargets(game);
            break;
        case engine::GameFamily::Countdown:
            screen_.ArrangeX01(game.TeamCount);
            break;
        case engine::GameFamily::TicTacToe:
            break;  // the display shows what an earlier game left on it
        }
    }
    for (int i = 0; i < game.ThrowCount; ++i)
        screen_.HideDartIcon(game, static_cast<engine::Integer>(i));
    screen_.RefreshDisplay(game);
}

void Handlers::EndProgram()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    endProcess();
}

}  // namespace windows
