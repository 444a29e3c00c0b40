#include "windows/Tarvik.h"

#include "engine/Board.h"
#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace windows {

// The picture area: the board drawn unscaled at its top-left corner, one unit per pixel.
class Tarvik::Board : public QWidget {
public:
    explicit Board(Tarvik& window)
        : QWidget(&window), window_(window)
    {
        setFixedSize(engine::board::PictureSize, engine::board::VisibleHeight);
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

    // A move over the button, which tracks no mouse, comes on to the picture: the boxes and
    // the button keep theirs.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!childAt(event->position().toPoint()))
            emit window_.hovered(WholePixel(event->position()));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!childAt(event->position().toPoint()))
            emit window_.pressed(WholePixel(event->position()));
    }

private:
    static QPointF WholePixel(QPointF point) { return {std::floor(point.x()), std::floor(point.y())}; }

    Tarvik& window_;
    QImage picture_;
};

Tarvik::Tarvik()
{
    setWindowIcon(ProgramIcon());
    CreateMenus();

    auto* central = new QWidget(this);
    boardArea_ = new Board(*this);
    boardArea_->setParent(central);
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
    connect(playChange_, &QPushButton::clicked, this, &Tarvik::playerChangeClicked);

    resize(DesignedInside());
    move(Px(120), Px(585));
}

// The picture area keeps its size whatever the menu bar takes above it.
QSize Tarvik::DesignedInside() const
{
    return {engine::board::PictureSize, menuBar()->sizeHint().height() + engine::board::VisibleHeight};
}

QWidget& Tarvik::BoardArea()
{
    return *boardArea_;
}

void Tarvik::CreateMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    newGame_ = fileMenu->addAction(QStringLiteral("&New"));
    newGame_->setObjectName(QStringLiteral("NewGame"));
    exit_ = fileMenu->addAction(QStringLiteral("E&xit"));
    exit_->setObjectName(QStringLiteral("Exit"));

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    display_ = viewMenu->addAction(QStringLiteral("Display"));
    display_->setObjectName(QStringLiteral("DisplaySubMenu"));

    connect(newGame_, &QAction::triggered, this, &Tarvik::newGameChosen);
    connect(exit_, &QAction::triggered, this, &Tarvik::exitChosen);
    connect(display_, &QAction::triggered, this, &Tarvik::displayChosen);
}

void Tarvik::RefreshRoundAndTeam(engine::Integer round, engine::Integer team)
{
    if (round != roundShown_) {
        roundShown_ = round;
        roundNum_->Clear();
        roundNum_->MoveToColumn(2);
        roundNum_->Print(QStringLiteral("Round "), false);
        roundNum_->PrintNumber(round, false);
    }
    if (team != teamShown_) {
        teamShown_ = team;
        teamNo_->Clear();
        teamNo_->Print(QStringLiteral("Team # "), false);
        teamNo_->PrintNumber(team, true);
    }
}

void Tarvik::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequested();
}

}  // namespace windows
