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
        setObjectName(QStringLiteral("BoardPicture"));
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
            emit window_.Hovered(WholePixel(event->position()));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!childAt(event->position().toPoint()))
            emit window_.Pressed(WholePixel(event->position()));
    }

private:
    static QPointF WholePixel(QPointF point) { return {std::floor(point.x()), std::floor(point.y())}; }

    Tarvik& window_;
    QImage picture_;
};

Tarvik::Tarvik()
{
    setObjectName(QStringLiteral("Tarvik"));
    setWindowIcon(ProgramIcon());
    CreateMenus();

    auto* central = new QWidget(this);
    auto* board = new Board(*this);
    board->setParent(central);
    setCentralWidget(central);

    roundNum_ = new PictureBox(board);
    roundNum_->setObjectName(QStringLiteral("round_num"));
    roundNum_->setGeometry(TwipsRect(0, 0, 1455, 375));
    roundNum_->SetForeColor(Colour(SystemWindowText));
    roundNum_->SetBackColor(Colour(LightGrey));
    roundNum_->SetPrintFont(LayoutFont(Face::TimesNewRoman, 13.5, true));

    teamNo_ = new PictureBox(board);
    teamNo_->setObjectName(QStringLiteral("team_no"));
    teamNo_->setGeometry(TwipsRect(4800, 0, 1575, 375));
    teamNo_->SetPrintFont(LayoutFont(Face::TimesNewRoman, 13.5, true));

    auto* playChange = new QPushButton(QStringLiteral("Player Change"), board);
    playChange->setObjectName(QStringLiteral("play_chg"));
    playChange->setGeometry(TwipsRect(5040, 5760, 1335, 495));
    playChange->setFont(LayoutFont(Face::Arial, DefaultPoints, true));
    QPalette buttonPalette = playChange->palette();
    buttonPalette.setColor(QPalette::Button, Colour(SystemWindow));
    playChange->setPalette(buttonPalette);
    playChange->setAutoDefault(false);
    connect(playChange, &QPushButton::clicked, this, &Tarvik::PlayerChangeClicked);

    resize(DesignedInside());
    move(Px(120), Px(585));
}

// The picture area keeps its size whatever the menu bar takes above it.
QSize Tarvik::DesignedInside() const
{
    return {engine::board::PictureSize, menuBar()->sizeHint().height() + engine::board::VisibleHeight};
}

void Tarvik::CreateMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    QAction* newGame = fileMenu->addAction(QStringLiteral("&New"), this, &Tarvik::NewGameChosen);
    newGame->setObjectName(QStringLiteral("NewGame"));
    QAction* exit = fileMenu->addAction(QStringLiteral("E&xit"), this, &Tarvik::ExitChosen);
    exit->setObjectName(QStringLiteral("Exit"));

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    QAction* display = viewMenu->addAction(QStringLiteral("Display"), this, &Tarvik::DisplayChosen);
    display->setObjectName(QStringLiteral("DisplaySubMenu"));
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
    emit CloseRequested();
}

}  // namespace windows
