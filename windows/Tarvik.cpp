#include "windows/Tarvik.h"

#include "engine/GameState.h"
#include "engine/HitTest.h"
#include "engine/Scoring.h"
#include "engine/TurnChange.h"
#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"
#include "windows/QtWindows.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace windows {

// The picture area: the board drawn unscaled at its top-left corner, one unit per pixel.
class Tarvik::Board : public QWidget {
public:
    Board(QtWindows& windows, QWidget* parent)
        : QWidget(parent), windows_(windows)
    {
        setFixedSize(PictureWidth, PictureHeight);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatioF())
            picture_ = BoardPicture(devicePixelRatioF());
        QPainter(this).drawImage(0, 0, picture_);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPointF point = event->position();
        if (childAt(point.toPoint()))
            return;  // over the round and team boxes or the button
        if (const auto text = engine::HoverText(Whole(point.x()), Whole(point.y())))
            windows_.SetBoardCaption(*text);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPointF point = event->position();
        if (childAt(point.toPoint()) || windows_.Pausing())
            return;
        engine::BoardClick(Whole(point.x()), Whole(point.y()));
    }

private:
    static float Whole(qreal coordinate) { return static_cast<float>(std::floor(coordinate)); }

    QtWindows& windows_;
    QImage picture_;
};

Tarvik::Tarvik(QtWindows& windows)
    : windows_(windows)
{
    setWindowIcon(ProgramIcon());
    CreateMenus();

    auto* central = new QWidget(this);
    boardArea_ = new Board(windows, central);
    setCentralWidget(central);

    roundNum_ = new PictureBox(boardArea_);
    roundNum_->setGeometry(TwipsRect(0, 0, 1455, 375));
    roundNum_->SetForeColor(Colour(SystemWindowText));
    roundNum_->SetBackColor(Colour(LightGrey));
    roundNum_->SetPrintFont(LayoutFont(Face::TimesNewRoman, 13.5, true));

    teamNo_ = new PictureBox(boardArea_);
    teamNo_->setGeometry(TwipsRect(4800, 0, 1575, 375));
    teamNo_->SetPrintFont(LayoutFont(Face::TimesNewRoman, 13.5, true));

    playChange_ = new QPushButton(QStringLiteral("Player Change"), boardArea_);
    playChange_->setGeometry(TwipsRect(5040, 5760, 1335, 495));
    playChange_->setFont(LayoutFont(Face::Arial, DefaultPoints, true));
    QPalette buttonPalette = playChange_->palette();
    buttonPalette.setColor(QPalette::Button, Colour(SystemWindow));
    playChange_->setPalette(buttonPalette);
    playChange_->setAutoDefault(false);
    connect(playChange_, &QPushButton::clicked, this, UnlessPausing([] { engine::ChangePlayer(); }));

    // The picture area keeps its size whatever the menu bar takes above it.
    resize(PictureWidth, menuBar()->sizeHint().height() + PictureHeight);
    move(Px(120), Px(585));
}

QWidget& Tarvik::BoardArea()
{
    return *boardArea_;
}

std::function<void()> Tarvik::UnlessPausing(std::function<void()> action)
{
    return [this, action] {
        if (!windows_.Pausing())
            action();
    };
}

void Tarvik::CreateMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    QAction* newGame = fileMenu->addAction(QStringLiteral("&New"));
    newGame->setObjectName(QStringLiteral("NewGame"));
    QAction* exit = fileMenu->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit"));

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    QAction* display = viewMenu->addAction(QStringLiteral("Display"));
    display->setObjectName(QStringLiteral("DisplaySubMenu"));

    connect(newGame, &QAction::triggered, this, UnlessPausing([this] { windows_.ShowSelectGame(); }));
    connect(exit, &QAction::triggered, this, UnlessPausing([this] { windows_.ConfirmExit(); }));
    connect(display, &QAction::triggered, this, UnlessPausing([this] { windows_.ReshowDisplay(); }));
}

void Tarvik::RefreshRoundAndTeam()
{
    roundNum_->Clear();
    roundNum_->MoveToColumn(2);
    roundNum_->Print(QStringLiteral("Round "), false);
    roundNum_->PrintNumber(engine::Game.RoundNo, false);

    teamNo_->Clear();
    teamNo_->Print(QStringLiteral("Team # "), false);
    teamNo_->PrintNumber(engine::Game.CurrentTeam, true);
}

void Tarvik::closeEvent(QCloseEvent* event)
{
    // Only Yes ends the program, and it does so without coming back here.
    event->ignore();
    windows_.ConfirmExit();
}

}  // namespace windows
